/*
 * Keeps the held state of a controller's face buttons, Start, d-pad and left stick, built from SDL
 * controller events that InputState feeds in. Nothing checks which controller sent an event, so
 * every attached controller writes into the same fields.
 */
#include "engine/platform/input/game_controller_state.hpp"

namespace Movra::Input {

void GameControllerState::Update(const SDL_Event& event) {
    // Axis events end here; any axis other than the left stick's two, such as a trigger, is
    // dropped.
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            leftStickX = event.caxis.value;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            leftStickY = event.caxis.value;
        }
        return;
    }
    if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP) {
        return;
    }
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    // Down sets and up clears the same flag, so a button counts as held between its two events;
    // buttons not listed are ignored.
    switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            a = down;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            b = down;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            x = down;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            y = down;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            start = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            dpadUp = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            dpadDown = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            dpadLeft = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            dpadRight = down;
            break;
        default:
            break;
    }
}

void GameControllerState::Reset() {
    *this = GameControllerState{};
}

}  // namespace Movra::Input
