#pragma once

#include <optional>

#include "engine/resources/graphics/graphics_media_base.hpp"

namespace Movra::Resources {

/// One source rectangle of a texture with an anchor point, drawn so that the anchor point lands
/// on the given position. Copies refer to the same texture.
class Image : public GraphicsMediaBase {
  public:
    Image(Id id, const SDL2::TextureScope& texture, const SDL2::Rect& rect, const Position& anchor,
          const std::optional<Colliders::Collider>& collider);

    int GetWidth() const override { return rect_.w; }
    int GetHeight() const override { return rect_.h; }
    Position GetAnchor() const override { return anchor_; }
    const SDL2::Rect& GetRect() const { return rect_; }

    /// Draws the image with its anchor point on position, mirrored about it by flip, with the
    /// low eight bits of alpha and the colour as modulation for this draw only.
    void Draw(const SDL2::RendererScope& renderer, const Position& position, const Flip& flip,
              std::optional<int> alpha, std::optional<Color> colour) const;

  private:
    SDL2::Rect rect_;
    Position anchor_;
};

}  // namespace Movra::Resources
