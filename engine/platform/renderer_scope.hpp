#pragma once

#include <SDL.h>

#include "engine/core/geometry.hpp"
#include "engine/platform/window_scope.hpp"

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

    SDL_Renderer* renderer;
    Movra::Size logicalSize;
};

}  // namespace SDL2
