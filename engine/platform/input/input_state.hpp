#pragma once

#include <SDL.h>

#include "engine/platform/input/game_controller_state.hpp"
#include "engine/platform/input/joystick_state.hpp"
#include "engine/platform/input/keyboard_state.hpp"
#include "engine/platform/input/mouse_state.hpp"

namespace Movra::Input {

/// The hidden hot key that switches the debug mode; the controls screen does not show it.
inline constexpr KeyIndex kDebugToggleKey = F12;

/// The state of every input device, built from events, and the questions screens ask of it.
/// Every query reports a held state; a screen that acts once per press keeps its own latch.
class InputState {
  public:
    /// Feeds one event to the device states it concerns.
    void Update(const SDL_Event& event);
    /// Clears quit and every device state.
    void Reset();

    bool IsUp() const;
    bool IsDown() const;
    bool IsLeft() const;
    bool IsRight() const;
    bool IsButtonA() const;
    bool IsButtonB() const;
    bool IsButtonX() const;
    bool IsButtonY() const;
    bool IsAnyButton() const;
    bool IsEscape() const;
    /// Return without Alt, any of the first four joystick buttons, or controller X, Y or Start.
    bool IsConfirm() const;
    bool IsPause() const;
    bool IsSpace() const;
    /// F11, or Return with either Alt held.
    bool IsFullscreenToggle() const;
    bool IsDebugToggle() const;

    /// Set by a quit event and cleared only by Reset.
    bool quit = false;
    KeyboardState keyboard;
    JoystickState joystick;
    GameControllerState controller;
    MouseState mouse;

  private:
    bool IsAltHeld() const;
};

}  // namespace Movra::Input
