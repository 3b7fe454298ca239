#include "engine/platform/render/renderer_scope.hpp"

#include "engine/platform/render/drawing_primitives.hpp"

#include <cstdint>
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
    if (frame_ == nullptr) {
        SDL_RenderPresent(renderer);
        return;
    }
    SDL_Texture* const drawingInto = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    // The window keeps the logical size, so SDL places the copy exactly where it used to place
    // each draw, letterboxed when the window's shape differs; only then are there bars to
    // clear (every time, since a GPU renderer's back buffer is undefined after a present).
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (std::int64_t{width} * logicalSize.height != std::int64_t{height} * logicalSize.width) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
    }
    SDL_RenderCopy(renderer, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, drawingInto != nullptr ? drawingInto : frame_);
}

void RendererScope::ResetRenderTarget() const {
    SDL_SetRenderTarget(renderer, frame_);
}

void RendererScope::SetFrameTarget(SDL_Texture* frame) {
    frame_ = frame;
    SDL_SetRenderTarget(renderer, frame_);
}

void RendererScope::DrawLine(const Movra::Position& a, const Movra::Position& b) const {
    Primitives::DrawLine(renderer, a, b);
}

void RendererScope::DrawLine(const Movra::LineSegment& segment) const {
    Primitives::DrawLine(renderer, segment);
}

void RendererScope::DrawRect(const Movra::Rectangle& rect) const {
    Primitives::DrawRect(renderer, rect);
}

void RendererScope::FillRect(const Movra::Rectangle& rect) const {
    Primitives::FillRect(renderer, rect);
}

void RendererScope::DrawFrame(const Movra::Rectangle& rect, int thickness) const {
    Primitives::DrawFrame(renderer, rect, thickness);
}

void RendererScope::DrawCircle(const Movra::Circle& circle) const {
    Primitives::DrawCircle(renderer, circle);
}

void RendererScope::DrawPolygon(const Movra::Polygon& polygon) const {
    Primitives::DrawPolygon(renderer, polygon);
}

void RendererScope::DrawPoint(const Movra::Position& point) const {
    Primitives::DrawPoint(renderer, point);
}

}  // namespace SDL2
