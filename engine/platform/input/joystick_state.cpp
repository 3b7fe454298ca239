#include "engine/platform/input/joystick_state.hpp"

namespace Movra::Input {

void JoystickState::Update(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYAXISMOTION:
            if (event.jaxis.axis == 0) {
                axisX = event.jaxis.value;
            } else if (event.jaxis.axis == 1) {
                axisY = event.jaxis.value;
            }
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (event.jbutton.button < buttons.size()) {
                buttons[event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
            }
            break;
        case SDL_JOYHATMOTION:
            // The flags mirror the hat's position, so a move from up to right without passing
            // the centre does not leave up held.
            hatUp = (event.jhat.value & SDL_HAT_UP) != 0;
            hatRight = (event.jhat.value & SDL_HAT_RIGHT) != 0;
            hatDown = (event.jhat.value & SDL_HAT_DOWN) != 0;
            hatLeft = (event.jhat.value & SDL_HAT_LEFT) != 0;
            break;
        default:
            break;
    }
}

void JoystickState::Reset() {
    *this = JoystickState{};
}

}  // namespace Movra::Input
