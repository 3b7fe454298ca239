#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"

namespace SDL2 {

/// Owns a texture of the renderer: loaded from a picture, taken from the rendered frame,
/// composed from pieces of another texture, or made empty.
class TextureScope {
  public:
    /// The picture at path.
    TextureScope(const RendererScope& renderer, const std::string& path);
    /// A picture of what the renderer has drawn so far, at its output size.
    explicit TextureScope(const RendererScope& renderer);
    /// The rectangles of source laid out in rows of columns pieces; pixels that no piece covers
    /// are transparent.
    TextureScope(const RendererScope& renderer, const TextureScope& source, int columns,
                 const std::vector<SDL2::Rect>& rects);
    /// An empty texture; width and height must be at least 1.
    TextureScope(const RendererScope& renderer, int width, int height, Uint32 format,
                 SDL_TextureAccess access);
    ~TextureScope();
    TextureScope(const TextureScope&) = delete;
    TextureScope& operator=(const TextureScope&) = delete;

    /// Copies the whole texture stretched onto the whole current render target.
    void Render(const RendererScope& renderer) const;
    /// Copies the source rectangle of the texture onto destination, mirrored as flip says.
    void CopyTo(const RendererScope& renderer, const Rect& source, const Rect& destination,
                const Movra::Flip& flip) const;
    /// Makes the texture the renderer's target; a refusal throws.
    void SetAsRenderTarget(const RendererScope& renderer) const;

    SDL_Texture* texture = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

}  // namespace SDL2
