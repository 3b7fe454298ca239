/*
 * Sets a draw colour for a scope, then on destruction puts back the renderer's previous colour,
 * and its blend mode if it changed it; nested scopes restore in reverse order.
 */
#include "engine/platform/render/draw_color_scope.hpp"

namespace SDL2 {

DrawColorScope::DrawColorScope(const RendererScope& renderer, const Movra::ColorRGBA& color)
    : renderer_(renderer) {
    SDL_GetRenderDrawColor(renderer_.renderer, &r_, &g_, &b_, &a_);
    // An opaque colour leaves the blend mode as it is; alpha 128, say, switches to blending until
    // the scope ends.
    if (color.a != 255) {
        SDL_GetRenderDrawBlendMode(renderer_.renderer, &blendMode_);
        SDL_SetRenderDrawBlendMode(renderer_.renderer, SDL_BLENDMODE_BLEND);
        blendChanged_ = true;
    }
    SDL_SetRenderDrawColor(renderer_.renderer, color.r, color.g, color.b, color.a);
}

DrawColorScope::~DrawColorScope() {
    SDL_SetRenderDrawColor(renderer_.renderer, r_, g_, b_, a_);
    if (blendChanged_) {
        SDL_SetRenderDrawBlendMode(renderer_.renderer, blendMode_);
    }
}

}  // namespace SDL2
