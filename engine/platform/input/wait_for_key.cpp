#include "engine/platform/input/wait_for_key.hpp"

#include <SDL.h>

namespace Movra::Input {

namespace {

void WaitForKeyDown(SDL_Keycode key) {
    SDL_Event event;
    for (;;) {
        if (SDL_WaitEvent(&event) != 1) {
            // Without a queue to wait on nothing can ever arrive.
            return;
        }
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == key)) {
            return;
        }
    }
}

}  // namespace

void WaitForEscape() {
    WaitForKeyDown(SDLK_ESCAPE);
}

void WaitForSpace() {
    WaitForKeyDown(SDLK_SPACE);
}

}  // namespace Movra::Input
