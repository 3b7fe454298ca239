#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/color/color.hpp"
#include "engine/platform/render/renderer_scope.hpp"

namespace SDL2 {

/// Sets the renderer's draw colour for the scope's lifetime; a colour that is not opaque also
/// switches the draw blend mode to blending, and only then is the blend mode restored.
class DrawColorScope {
  public:
    DrawColorScope(const RendererScope& renderer, const Movra::ColorRGBA& color);
    ~DrawColorScope();
    DrawColorScope(const DrawColorScope&) = delete;
    DrawColorScope& operator=(const DrawColorScope&) = delete;

  private:
    const RendererScope& renderer_;
    std::uint8_t r_ = 0;
    std::uint8_t g_ = 0;
    std::uint8_t b_ = 0;
    std::uint8_t a_ = 0;
    SDL_BlendMode blendMode_ = SDL_BLENDMODE_NONE;
    bool blendChanged_ = false;
};

}  // namespace SDL2
