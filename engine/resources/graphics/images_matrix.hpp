#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/resources/colliders/collider_sink.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/resources/object.hpp"

namespace Movra::Resources {

/// A compound picture: loaded images, each at an offset inside a common box with one anchor.
class ImagesMatrix : public Object {
  public:
    using ImageList = std::vector<std::reference_wrapper<const Image>>;

    /// Offsets and bounding size of images laid out row by row.
    struct Layout {
        std::vector<Position> positions;
        Size size;
    };

    ImagesMatrix(Id id, const ImageList& images, const std::vector<Position>& positions,
                 const Position& anchor, const Size& size,
                 const std::optional<Colliders::Collider>& collider);

    int GetWidth() const override { return size_.width; }
    int GetHeight() const override { return size_.height; }
    Position GetAnchor() const override { return anchor_; }
    const ImageList& GetImages() const { return images_; }
    const std::vector<Position>& GetPositions() const { return positions_; }

    /// Lays images out columns to a row (one row for 0 or less): each at the widths before it in
    /// its row and the heights of the rows above, a row as high as its tallest image.
    static Layout LayOut(const ImageList& images, int columns);

    /// Draws every image at position + anchor + its offset, each mirrored about its own anchor.
    void Draw(const SDL2::RendererScope& renderer, const Position& position,
              const Flip& flip) const;
    /// Outlines the matrix's own collider, or else every image's.
    void DrawColliders(const SDL2::RendererScope& renderer, const Position& position,
                       const Flip& flip) const;
    /// The matrix's own collider, or else the images' colliders, that meet the area.
    std::vector<Colliders::PositionedCollider> GetPlacedColliders(
        const Position& worldPosition, const Rectangle& area, const Flip& flip,
        const std::optional<Position>& previous) const;
    /// The same colliders handed to sink, with no copy of the others.
    void GetPlacedColliders(const Position& worldPosition, const Rectangle& area, const Flip& flip,
                            const std::optional<Position>& previous,
                            Colliders::ColliderSink& sink) const;

  private:
    Position At(const Position& position, std::size_t index) const;

    ImageList images_;
    std::vector<Position> positions_;
    Position anchor_;
    Size size_;
};

}  // namespace Movra::Resources
