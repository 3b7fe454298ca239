/*
 * Combines already loaded images into one picture in which each image sits at an offset from a
 * shared anchor. LayOut computes the offsets and the bounding size row by row, and a caller can
 * pass these with the images to the constructor, which needs exactly one offset per image. Drawing
 * and collider queries then visit the images in list order. A collider on the matrix itself
 * replaces every image's collider rather than adding to them.
 */
#include "engine/resources/graphics/images_matrix.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Movra::Resources {

namespace {

// Fixed prefix of the constructor's error message.
constexpr const char* kImagesMatrix =
    "Movra::Resources::ImagesMatrix::ImagesMatrix(Movra::Resources::Id, const "
    "std::vector<std::reference_wrapper<const Movra::Resources::Image> >&, const "
    "std::vector<Movra::Position, std::allocator<Movra::Position> >&, const Movra::Position&, "
    "const Movra::Size&, const std::optional<Movra::Colliders::Collider>&)";
constexpr const char* kLayOut =
    "static Movra::Resources::ImagesMatrix::Layout Movra::Resources::ImagesMatrix::LayOut(const "
    "ImageList&, int)";

}  // namespace

ImagesMatrix::ImagesMatrix(Id id, const ImageList& images, const std::vector<Position>& positions,
                           const Position& anchor, const Size& size,
                           const std::optional<Colliders::Collider>& collider)
    : Object(id, Type::ImagesMatrix, collider),
      images_(images),
      positions_(positions),
      anchor_(anchor),
      size_(size) {
    // At indexes positions_ with any index that is valid for images_, and this holds only because
    // the two lists are required to have the same length here.
    if (images_.size() != positions_.size()) {
        throw std::runtime_error(std::string(kImagesMatrix) +
                                 " different size for images and positions");
    }
}

ImagesMatrix::Layout ImagesMatrix::LayOut(const ImageList& images, int columns) {
    // Summed in 64 bits: enough wide images overflow an int long before they exhaust memory.
    std::vector<std::pair<std::int64_t, std::int64_t>> places;
    places.reserve(images.size());
    std::int64_t x = 0;
    std::int64_t rowTop = 0;
    std::int64_t rowHeight = 0;
    std::int64_t width = 0;
    int column = 0;
    // Closing a row offers its width as a candidate for the total width and moves the next row
    // down by the height of the tallest image in the closed row.
    const auto closeRow = [&] {
        width = std::max(width, x);
        rowTop += rowHeight;
        x = 0;
        rowHeight = 0;
        column = 0;
    };
    // Widths 10, 20, 15 with heights 5, 8, 6 and two columns place the images at (0, 0), (10, 0)
    // and (0, 8); the first row closes at width 30 and height 8, the last adds height 6, giving a
    // 30 by 14 layout.
    for (const Image& image : images) {
        places.emplace_back(x, rowTop);
        x += image.GetWidth();
        rowHeight = std::max<std::int64_t>(rowHeight, image.GetHeight());
        // Column is compared only after it has been incremented to 1 or more, so with columns of 0
        // or less the test never matches and every image stays in one row.
        if (++column == columns) {
            closeRow();
        }
    }
    // A last row shorter than columns is closed here; an empty image list skips this step and
    // yields no positions and a 0 by 0 size.
    if (column != 0) {
        closeRow();
    }
    // Every offset lies inside the extent, so an extent that fits makes every offset fit.
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    if (width > kLargest || rowTop > kLargest) {
        throw std::invalid_argument(std::string(kLayOut) + " matrix too large (" +
                                    std::to_string(width) + "x" + std::to_string(rowTop) +
                                    "), required width and height <= " + std::to_string(kLargest));
    }
    Layout layout{{}, Size(static_cast<int>(width), static_cast<int>(rowTop))};
    layout.positions.reserve(places.size());
    for (const auto& [left, top] : places) {
        layout.positions.emplace_back(static_cast<int>(left), static_cast<int>(top));
    }
    return layout;
}

// The index is not bounds-checked; each caller here loops only over indexes below images_.size().
Position ImagesMatrix::At(const Position& position, std::size_t index) const {
    return Position{position.x + anchor_.x + positions_[index].x,
                    position.y + anchor_.y + positions_[index].y};
}

void ImagesMatrix::Draw(const SDL2::RendererScope& renderer, const Position& position,
                        const Flip& flip) const {
    // The matrix's anchor is added, not subtracted; each image then places itself by its own.
    for (std::size_t index = 0; index < images_.size(); ++index) {
        // Images are drawn in list order, so a later image covers an earlier one where they
        // overlap, and no alpha or colour modulation is applied.
        images_[index].get().Draw(renderer, At(position, index), flip, std::nullopt, std::nullopt);
    }
}

void ImagesMatrix::DrawColliders(const SDL2::RendererScope& renderer, const Position& position,
                                 const Flip& flip) const {
    // The matrix collider is outlined at position plus anchor, and the images' colliders are not
    // drawn at all.
    if (GetCollider().has_value()) {
        DrawCollider(renderer, Position{position.x + anchor_.x, position.y + anchor_.y}, flip);
        return;
    }
    for (std::size_t index = 0; index < images_.size(); ++index) {
        images_[index].get().DrawCollider(renderer, At(position, index), flip);
    }
}

std::vector<Colliders::PositionedCollider> ImagesMatrix::GetPlacedColliders(
    const Position& worldPosition, const Rectangle& area, const Flip& flip,
    const std::optional<Position>& previous) const {
    std::vector<Colliders::PositionedCollider> placed;
    // The sink overload fills placed through a list sink built on it, so both overloads produce
    // the same colliders in the same order.
    Colliders::ColliderListSink sink(placed);
    GetPlacedColliders(worldPosition, area, flip, previous, sink);
    return placed;
}

void ImagesMatrix::GetPlacedColliders(const Position& worldPosition, const Rectangle& area,
                                      const Flip& flip, const std::optional<Position>& previous,
                                      Colliders::ColliderSink& sink) const {
    if (GetCollider().has_value()) {
        // The matrix collider is placed at position plus anchor, the same point from which the
        // image offsets start.
        GetPlacedCollider(Position{worldPosition.x + anchor_.x, worldPosition.y + anchor_.y}, area,
                          flip, previous, sink);
        return;
    }
    for (std::size_t index = 0; index < images_.size(); ++index) {
        // Each image tests its own collider at its drawn position, so images without a collider
        // contribute nothing.
        images_[index].get().GetPlacedCollider(At(worldPosition, index), area, flip, previous,
                                               sink);
    }
}

}  // namespace Movra::Resources
