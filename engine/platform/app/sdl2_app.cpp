#include "engine/platform/app/sdl2_app.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <string>

#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/release_order.hpp"

namespace {

void ShutDown() {
    Movra::Platform::ReleaseOrder::RunAll();
    AppContext::Release();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
}

void Start(bool audio) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(
            std::string("SDL2App::SDL2App(bool) SDL_Init(SDL_INIT_VIDEO) failed, SDL error: ") +
            SDL_GetError());
    }
    if (audio) {
        // Audio that cannot start is the mixer's to report: it says so once and goes on silently.
        SDL_Init(SDL_INIT_AUDIO);
    }
    // The game runs without controllers when these cannot start.
    SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    if (SDL_NumJoysticks() > 0) {
        // Stays open for the whole run; SDL_Quit closes it.
        SDL_JoystickOpen(0);
    }
    AppContext::Instance();
}

}  // namespace

SDL2App::SDL2App(bool audio) {
    try {
        Start(audio);
    } catch (...) {
        // No destructor runs for a constructor that throws: leave nothing of SDL behind.
        ShutDown();
        throw;
    }
}

SDL2App::~SDL2App() {
    ShutDown();
}
