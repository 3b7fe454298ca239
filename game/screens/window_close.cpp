/*
 * Re-queues an SDL_QUIT event when the given input recorded a window close.
 */
#include "game/screens/window_close.hpp"

#include <SDL.h>

namespace Screens {

void PassOnWindowClose(const Movra::Input::InputState& input) {
    if (!input.quit) {
        return;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace Screens
