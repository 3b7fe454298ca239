#pragma once

#include <SDL.h>

#include "engine/core/geometry/rectangle.hpp"
#include "engine/platform/input/game_controller_state.hpp"
#include "engine/platform/input/joystick_state.hpp"
#include "engine/platform/input/keyboard_state.hpp"
#include "engine/screens/screen_base.hpp"

/// A diagnostic screen of the engine: a diagram of boxes for the keys, the joystick and the
/// game controller, each filled red while its input is held. It reads SDL's queue itself, so
/// the hot keys do not act here; no screen of the game runs it.
class InputTestView : public Movra::Screens::ScreenBase {
  public:
    /// Draws and reads events until the window is closed.
    void Run();
    /// Hands the event to the keyboard, joystick and controller states.
    void Update(const SDL_Event& event);
    /// The keyboard, joystick and controller boxes, in this order.
    void Draw() const;
    void DrawKeyboard() const;
    void DrawJoystick() const;
    void DrawController() const;
    /// The box's white outline, filled red over it when held.
    void DrawKey(const Movra::Rectangle& box, bool held) const;

    Movra::Input::KeyboardState keyboard;
    Movra::Input::JoystickState joystick;
    Movra::Input::GameControllerState controller;
};
