#pragma once

#include <SDL.h>

namespace Movra::Input {

/// The d-pad, the A, B, X, Y and Start buttons and the left stick of a game controller.
class GameControllerState {
  public:
    /// Takes axis and button events; every other event changes nothing.
    void Update(const SDL_Event& event);
    /// Clears every flag and centres the stick.
    void Reset();

    bool dpadUp = false;
    bool dpadRight = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool a = false;
    bool b = false;
    bool x = false;
    bool y = false;
    bool start = false;
    /// SDL axis values of the left stick, -32768 to 32767.
    int leftStickX = 0;
    int leftStickY = 0;
};

}  // namespace Movra::Input
