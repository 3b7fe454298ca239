/*
 * Tracks the three main mouse buttons and the pointer position from SDL motion and button events,
 * for InputState to read.
 */
#include "engine/platform/input/mouse_state.hpp"

namespace Movra::Input {

void MouseState::Update(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        x = event.motion.x;
        y = event.motion.y;
        return;
    }
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            left = down;
            break;
        case SDL_BUTTON_RIGHT:
            right = down;
            break;
        case SDL_BUTTON_MIDDLE:
            middle = down;
            break;
        default:
            break;
    }
    // Button events carry a position too, so a click updates x and y without a motion event, even
    // for a button not tracked above.
    x = event.button.x;
    y = event.button.y;
}

void MouseState::Reset() {
    *this = MouseState{};
}

}  // namespace Movra::Input
