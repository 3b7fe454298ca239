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
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    int frameTop = 0;
    int frameLeft = 0;
    if (SDL_GetWindowBordersSize(window, &frameTop, &frameLeft, nullptr, nullptr) != 0) {
        frameTop = 0;
        frameLeft = 0;
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::cerr << "bool SDL2::WindowScope::SetFullscreen(bool) SDL_SetWindowFullscreen(..) "
                     "failed, error: "
                  << SDL_GetError() << std::endl;
        return false;
    }
    if (on && !fullscreen) {
        windowedPlace_ = Movra::Position(x, y);
        hadFrame_ = frameTop > 0 || frameLeft > 0;
    }
    fullscreen = on;
    return true;
}

void WindowScope::SetSize(const Movra::Size& size, bool centre) {
    SDL_SetWindowSize(window, size.width, size.height);
    if (centre) {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void WindowScope::ReturnToWindowedPlace() {
    // Said explicitly: SDL's own idea of the place may still be the full screen's just after
    // the switch, and a resize moves the window there.
    if (windowedPlace_) {
        WaitForFrame();
        SDL_SetWindowPosition(window, windowedPlace_->x, windowedPlace_->y);
    } else {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void WindowScope::WaitForFrame() const {
    // SDL places the frame's corner, not the window's, by subtracting the frame's size; out of
    // full screen the window manager gives the frame back a moment later, and a move said before
    // that lands one frame's width and title bar off.
    if (!hadFrame_) {
        return;
    }
    const Uint32 giveUp = SDL_GetTicks() + 500;
    int top = 0;
    int left = 0;
    while (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0 && top == 0 &&
           left == 0 && !SDL_TICKS_PASSED(SDL_GetTicks(), giveUp)) {
        SDL_Delay(5);
        SDL_PumpEvents();
    }
}

}  // namespace SDL2
