#pragma once

#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/platform/render/window_scope.hpp"

namespace SDL2 {

/// The logical-size picture that every screen draws into, attached to the renderer as its
/// frame target for the scope's life. Drawing at one logical pixel per pixel and scaling the
/// finished frame once is far cheaper than letting SDL scale every draw into a large window,
/// and gives the same pixels at whole scales.
class FrameScope {
  public:
    /// A target texture of the renderer's logical size in the window's pixel format, so that
    /// drawing and blending into it behave as into the window; a refusal throws.
    FrameScope(const WindowScope& window, RendererScope& renderer);
    /// Detaches the frame: the renderer draws straight into the window again.
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    TextureScope texture;

  private:
    RendererScope& renderer_;
};

}  // namespace SDL2
