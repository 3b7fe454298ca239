#pragma once

#include <SDL.h>

#include "engine/platform/input/event_handler_interface.hpp"
#include "engine/platform/input/input_manager.hpp"

namespace Movra::Input {

/// The hidden key that switches god mode while the debug mode is on; it is not a tracked key.
inline constexpr SDL_Keycode kGodModeKey = SDLK_g;
/// Releases of the god-mode key that only arm it before it takes effect.
inline constexpr int kGodModeArmingCount = 3;

/// Arms and switches the god mode on releases of its hidden key.
class DebugState final : public EventHandlerInterface {
  public:
    /// Registers itself with manager until it is destroyed.
    explicit DebugState(InputManager& manager);
    ~DebugState();
    DebugState(const DebugState&) = delete;
    DebugState& operator=(const DebugState&) = delete;

    void HandleEvent(const SDL_Event& event, bool first) override;

    InputManager& manager;
    /// Read by the game every frame.
    bool godMode = false;
    /// Releases still needed before the key takes effect; never rises again.
    int armingCountdown = kGodModeArmingCount;
};

}  // namespace Movra::Input
