#include "engine/platform/renderer_scope.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace SDL2 {

namespace {

/// Headless runs on the dummy video driver have only the software renderer, which does not
/// claim acceleration: name it so that the renderer can be made there too. A hint or variable
/// that someone set still wins.
void PreferSoftwareRendererWhenHeadless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "dummy") {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    }
}

}  // namespace

RendererScope::RendererScope(const WindowScope& window, const Movra::Size& logical)
    : renderer(nullptr), logicalSize(logical) {
    PreferSoftwareRendererWhenHeadless();
    renderer = SDL_CreateRenderer(
        window.window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        throw std::runtime_error(
            std::string("SDL2::RendererScope::RendererScope(const SDL2::WindowScope&, const "
                        "Movra::Size&) SDL_CreateRenderer(..) failed, error: ") +
            SDL_GetError());
    }
    SDL_RenderSetLogicalSize(renderer, logical.width, logical.height);
}

RendererScope::~RendererScope() {
    SDL_DestroyRenderer(renderer);
}

void RendererScope::Clear() const {
    SDL_RenderClear(renderer);
}

void RendererScope::Present() const {
    SDL_RenderPresent(renderer);
}

void RendererScope::ResetRenderTarget() const {
    SDL_SetRenderTarget(renderer, nullptr);
}

}  // namespace SDL2
