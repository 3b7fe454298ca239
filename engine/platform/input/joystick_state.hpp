#pragma once

#include <SDL.h>

#include <array>

namespace Movra::Input {

/// The hat, the first four buttons and the first two axes of any joystick.
class JoystickState {
  public:
    /// Takes axis, hat and button events; every other event changes nothing.
    void Update(const SDL_Event& event);
    /// Clears every flag and centres the axes.
    void Reset();

    bool hatUp = false;
    bool hatRight = false;
    bool hatDown = false;
    bool hatLeft = false;
    std::array<bool, 4> buttons{};
    /// SDL axis values, -32768 to 32767.
    int axisX = 0;
    int axisY = 0;
};

}  // namespace Movra::Input
