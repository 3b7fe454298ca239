/*
 * Records the renderer's current target on construction and sets it back on destruction.
 */
#include "engine/platform/render/render_target_scope.hpp"

namespace SDL2 {

RenderTargetScope::RenderTargetScope(const RendererScope& renderer)
    : renderer_(renderer.renderer), target_(SDL_GetRenderTarget(renderer_)) {}

RenderTargetScope::~RenderTargetScope() {
    SDL_SetRenderTarget(renderer_, target_);
}

}  // namespace SDL2
