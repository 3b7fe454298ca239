#include "engine/platform/render/window_scope.hpp"

#include <iostream>
#include <stdexcept>

namespace SDL2 {

WindowScope::WindowScope(const std::string& title, const Movra::Size& size, bool fullscreen)
    : window(nullptr), fullscreen(fullscreen) {
    window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         size.width, size.height, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (window == nullptr) {
        throw std::runtime_error(
            std::string("SDL2::WindowScope::WindowScope(const string&, const Movra::Size&, bool) "
                        "SDL_CreateWindow(..) failed, error: ") +
            SDL_GetError());
    }
}

WindowScope::~WindowScope() {
    SDL_DestroyWindow(window);
}

bool WindowScope::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::cerr << "bool SDL2::WindowScope::SetFullscreen(bool) SDL_SetWindowFullscreen(..) "
                     "failed, error: "
                  << SDL_GetError() << std::endl;
        return false;
    }
    fullscreen = on;
    return true;
}

bool WindowScope::ToggleFullscreen() {
    return SetFullscreen(!fullscreen);
}

void WindowScope::SetSize(const Movra::Size& size, bool centre) {
    SDL_SetWindowSize(window, size.width, size.height);
    if (centre) {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

}  // namespace SDL2
