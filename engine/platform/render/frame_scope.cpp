#include "engine/platform/render/frame_scope.hpp"

#include "engine/core/color/color.hpp"
#include "engine/platform/render/draw_color_scope.hpp"

namespace SDL2 {

namespace {

/// The window's own format; a format with an alpha channel would keep alpha that a window
/// drops, and would change what a read-back of the frame gives.
Uint32 FrameFormat(const WindowScope& window) {
    const Uint32 format = SDL_GetWindowPixelFormat(window.window);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(format)) {
        return SDL_PIXELFORMAT_RGB888;
    }
    return format;
}

}  // namespace

FrameScope::FrameScope(const WindowScope& window, RendererScope& renderer)
    : texture(renderer, renderer.logicalSize.width, renderer.logicalSize.height,
              FrameFormat(window), SDL_TEXTUREACCESS_TARGET),
      renderer_(renderer) {
    // Copied over the window as it is: nothing behind the frame shows through.
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    renderer_.SetFrameTarget(texture.texture);
    // A new target's pixels are undefined on some renderers: start from black as a window does.
    const DrawColorScope black(renderer_, Movra::ColorRGBA(Movra::Color(0, 0, 0), 255));
    renderer_.Clear();
}

FrameScope::~FrameScope() {
    renderer_.SetFrameTarget(nullptr);
}

}  // namespace SDL2
