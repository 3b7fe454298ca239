/*
 * Owns an SDL colour cursor; the destructor frees it only when creation succeeded.
 */
#include "engine/platform/cursor/cursor_scope.hpp"

namespace SDL2 {

CursorScope::CursorScope(SDL_Surface* picture, int hotX, int hotY)
    : cursor(SDL_CreateColorCursor(picture, hotX, hotY)) {}

CursorScope::~CursorScope() {
    if (cursor != nullptr) {
        SDL_FreeCursor(cursor);
    }
}

}  // namespace SDL2
