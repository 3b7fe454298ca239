#pragma once

#include <SDL.h>

namespace SDL2 {

/// Makes a cursor the current one for the scope's lifetime.
class SetCursorScope {
  public:
    explicit SetCursorScope(SDL_Cursor* cursor);
    ~SetCursorScope();
    SetCursorScope(const SetCursorScope&) = delete;
    SetCursorScope& operator=(const SetCursorScope&) = delete;

  private:
    SDL_Cursor* previous_;
};

}  // namespace SDL2
