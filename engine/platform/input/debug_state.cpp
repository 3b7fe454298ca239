#include "engine/platform/input/debug_state.hpp"

#include <iostream>

#include "engine/core/global_context.hpp"

namespace Movra::Input {

DebugState::DebugState(InputManager& inputManager) : manager(inputManager) {
    manager.RegisterInputHandler(this);
}

DebugState::~DebugState() {
    try {
        manager.UnRegisterInputHandler(this);
    } catch (...) {
        // Nothing throws out of a destructor; being unregistered already is the goal anyway.
    }
}

void DebugState::HandleEvent(const SDL_Event& event, bool /*first*/) {
    if (event.type != SDL_KEYUP || event.key.keysym.sym != kGodModeKey) {
        return;
    }
    if (armingCountdown > 0) {
        --armingCountdown;
        return;
    }
    if (Movra::GlobalContext::Instance().debugMode) {
        godMode = !godMode;
        std::cout << "God Mode: " << (godMode ? 1 : 0) << std::endl;
    }
}

}  // namespace Movra::Input
