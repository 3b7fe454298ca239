/*
 * Remembers the current cursor, switches to another, and restores the remembered one unless none
 * existed.
 */
#include "engine/platform/cursor/set_cursor_scope.hpp"

namespace SDL2 {

SetCursorScope::SetCursorScope(SDL_Cursor* cursor) : previous_(SDL_GetCursor()) {
    SDL_SetCursor(cursor);
}

SetCursorScope::~SetCursorScope() {
    if (previous_ != nullptr) {
        SDL_SetCursor(previous_);
    }
}

}  // namespace SDL2
