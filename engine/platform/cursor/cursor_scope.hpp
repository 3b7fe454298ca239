#pragma once

#include <SDL.h>

namespace SDL2 {

/// Owns a colour mouse cursor made from a picture; the cursor is null when SDL refused it.
class CursorScope {
  public:
    CursorScope(SDL_Surface* picture, int hotX, int hotY);
    ~CursorScope();
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;

    SDL_Cursor* cursor;
};

}  // namespace SDL2
