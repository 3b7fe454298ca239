#pragma once

#include <SDL.h>

#include "engine/platform/render/renderer_scope.hpp"

namespace SDL2 {

/// Puts the renderer's current target (a texture or the window) back when the scope ends.
class RenderTargetScope {
  public:
    explicit RenderTargetScope(const RendererScope& renderer);
    ~RenderTargetScope();
    RenderTargetScope(const RenderTargetScope&) = delete;
    RenderTargetScope& operator=(const RenderTargetScope&) = delete;

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* target_;
};

}  // namespace SDL2
