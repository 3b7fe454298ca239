/*
 * SDL_QUERY reads visibility without changing it; the destructor restores that reading.
 */
#include "engine/platform/cursor/show_cursor_scope.hpp"

#include <SDL.h>

namespace SDL2 {

ShowCursorScope::ShowCursorScope(int toggle) : previous_(SDL_ShowCursor(SDL_QUERY)) {
    SDL_ShowCursor(toggle);
}

ShowCursorScope::~ShowCursorScope() {
    SDL_ShowCursor(previous_);
}

}  // namespace SDL2
