#pragma once

#include <SDL.h>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/window_scope.hpp"

namespace Movra {
class Polygon;
}

namespace SDL2 {

/// Owns the window's renderer, which draws in logical pixels. With a frame target attached
/// (the application's FrameScope) every draw lands in that logical-size texture, and Present
/// scales it into the window in one copy; without one SDL scales each draw into the window.
class RendererScope {
  public:
    /// Creates the renderer for window with the logical size; a refusal throws.
    RendererScope(const WindowScope& window, const Movra::Size& logical);
    ~RendererScope();
    RendererScope(const RendererScope&) = delete;
    RendererScope& operator=(const RendererScope&) = delete;

    /// Fills the current target with the current draw colour.
    void Clear() const;
    /// Shows what was drawn: the frame target, when there is one, scaled into the window (black
    /// bars where the window's shape differs from the logical size); drawing then goes on into
    /// the target that was current.
    void Present() const;
    /// Draws to the frame target (the window when there is none) again after drawing into a
    /// texture.
    void ResetRenderTarget() const;
    /// Makes frame the logical-size target texture that drawing goes to and Present shows, and
    /// makes it the current target; null goes back to drawing straight into the window.
    void SetFrameTarget(SDL_Texture* frame);
    /// The frame target, null when drawing goes straight into the window.
    SDL_Texture* GetFrameTarget() const { return frame_; }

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

  private:
    SDL_Texture* frame_ = nullptr;
};

}  // namespace SDL2
