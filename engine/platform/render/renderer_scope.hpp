#pragma once

#include <SDL.h>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/window_scope.hpp"

namespace Movra {
class Polygon;
}

namespace SDL2 {

/// Owns the window's renderer, which draws in logical pixels that SDL scales into the window.
class RendererScope {
  public:
    /// Creates the renderer for window with the logical size; a refusal throws.
    RendererScope(const WindowScope& window, const Movra::Size& logical);
    ~RendererScope();
    RendererScope(const RendererScope&) = delete;
    RendererScope& operator=(const RendererScope&) = delete;

    /// Fills the current target with the current draw colour.
    void Clear() const;
    /// Shows what was drawn.
    void Present() const;
    /// Draws to the window again after drawing into a texture.
    void ResetRenderTarget() const;

    // Geometry in logical pixels, in the current draw colour and blend mode.
    void DrawLine(const Movra::Position& a, const Movra::Position& b) const;
    void DrawLine(const Movra::LineSegment& segment) const;
    void DrawRect(const Movra::Rectangle& rect) const;
    void FillRect(const Movra::Rectangle& rect) const;
    /// Four filled strips of the given thickness along the inside of rect.
    void DrawFrame(const Movra::Rectangle& rect, int thickness) const;
    void DrawCircle(const Movra::Circle& circle) const;
    void DrawPolygon(const Movra::Polygon& polygon) const;
    void DrawPoint(const Movra::Position& point) const;

    SDL_Renderer* renderer;
    Movra::Size logicalSize;
};

}  // namespace SDL2
