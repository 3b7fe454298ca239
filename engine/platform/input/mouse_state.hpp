#pragma once

#include <SDL.h>

namespace Movra::Input {

/// The left, right and middle buttons and the last reported pointer position.
class MouseState {
  public:
    /// Takes motion and button events; wheel and other events change nothing.
    void Update(const SDL_Event& event);
    /// Releases the buttons and moves the position to 0, 0.
    void Reset();

    bool left = false;
    bool right = false;
    bool middle = false;
    int x = 0;
    int y = 0;
};

}  // namespace Movra::Input
