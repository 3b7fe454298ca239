/*
 * Draws tiles from a grid cut from one texture and places or outlines their colliders. A tile
 * index selects a top-left origin in the texture and, optionally, a collider entry. A row of
 * indexes is laid out left to right from rowStart, one tile width per element; a negative index
 * leaves its cell empty but still takes up that cell. Collider placement goes through
 * Object::GetPlacedShape with a swept area, outlines go through the renderer, and both handle only
 * rectangle, circle and line segment shapes.
 */
#include "engine/resources/graphics/tile_set.hpp"

namespace Movra::Resources {

namespace {

/// Whether tile colliders of this shape are placed and outlined: the tile operations know
/// rectangles, circles and line segments only.
bool TileShapeSupported(const Colliders::ColliderDefinition& shape) {
    return std::holds_alternative<Rectangle>(shape) || std::holds_alternative<Circle>(shape) ||
           std::holds_alternative<LineSegment>(shape);
}

Position Plus(const Position& a, const Position& b) {
    return {a.x + b.x, a.y + b.y};
}

}  // namespace

TileSet::TileSet(Id id, const SDL2::TextureScope& texture, const SDL2::Rect& cellRect,
                 const std::vector<Position>& tileOrigins,
                 const std::unordered_map<int, TileCollider>& tileColliders)
    : Object(id, Type::TileSet, std::nullopt),
      texture_(&texture),
      cellRect_(cellRect),
      tileOrigins_(tileOrigins),
      tileColliders_(tileColliders) {}

// The pointer refers into tileColliders_ and stays valid only while the map is not changed; an
// index with no entry gives nullptr.
const TileCollider* TileSet::ColliderOf(int index) const {
    const auto it = tileColliders_.find(index);
    return it == tileColliders_.end() ? nullptr : &it->second;
}

void TileSet::DrawTile(const SDL2::RendererScope& renderer, const Position& point, const Flip& flip,
                       int index) const {
    // A negative index turns into a huge one here, which at() refuses as well.
    const Position& origin = tileOrigins_.at(static_cast<std::size_t>(index));
    // The destination is the cell at point, at the tile size; the flip is passed to the copy, so
    // the tile is mirrored inside that cell without the cell moving.
    const SDL2::Rect destination(point.x, point.y, cellRect_.w, cellRect_.h);
    // The source size also comes from cellRect_ rather than from the origin, so every tile is cut
    // at the same size.
    const SDL2::Rect source(origin.x, origin.y, cellRect_.w, cellRect_.h);
    texture_->CopyTo(renderer, source, destination, flip);
}

void TileSet::DrawTilesRow(const SDL2::RendererScope& renderer, const Position& rowStart,
                           const Flip& flip, RowIterator begin, RowIterator end) const {
    int column = 0;
    for (auto it = begin; it != end; ++it, ++column) {
        // Negative indexes are skipped but the column still advances, so later tiles keep their
        // places: the row {3, -1, 5} with 16-pixel tiles draws at x offsets 0 and 32.
        if (*it >= 0) {
            DrawTile(renderer, {rowStart.x + column * cellRect_.w, rowStart.y}, flip, *it);
        }
    }
}

void TileSet::DrawTilesRow(const SDL2::RendererScope& renderer, const Position& rowStart,
                           const Flip& flip, const Row& row) const {
    DrawTilesRow(renderer, rowStart, flip, row.begin(), row.end());
}

std::vector<Colliders::PositionedCollider> TileSet::GetTilesPlacedColliders(
    const Position& rowStart, const Rectangle& area, const Flip& flip, RowIterator begin,
    RowIterator end, std::optional<Position> previous) const {
    std::vector<Colliders::PositionedCollider> placed;
    Colliders::ColliderListSink sink(placed);
    GetTilesPlacedColliders(rowStart, area, flip, begin, end, previous, sink);
    return placed;
}

void TileSet::GetTilesPlacedColliders(const Position& rowStart, const Rectangle& area,
                                      const Flip& flip, RowIterator begin, RowIterator end,
                                      const std::optional<Position>& previous,
                                      Colliders::ColliderSink& sink) const {
    int column = 0;
    for (auto it = begin; it != end; ++it, ++column) {
        // Negative indexes are ruled out first, so empty cells cause no map lookup.
        const TileCollider* tile = *it >= 0 ? ColliderOf(*it) : nullptr;
        // A tile whose shape is not a rectangle, circle or line segment is passed over without
        // error.
        if (tile != nullptr && TileShapeSupported(tile->shape)) {
            // The shape is placed at the tile's top-left corner, because tile shapes are relative
            // to that corner; GetPlacedShape widens area by previous before it tests.
            GetPlacedShape({rowStart.x + column * cellRect_.w, rowStart.y}, area, flip, previous,
                           tile->name, tile->shape, sink);
        }
    }
}

std::vector<Colliders::PositionedCollider> TileSet::GetTilesPlacedColliders(
    const Position& rowStart, const Rectangle& area, const Flip& flip, const Row& row,
    std::optional<Position> previous) const {
    return GetTilesPlacedColliders(rowStart, area, flip, row.begin(), row.end(), previous);
}

void TileSet::DrawTilesColliders(const SDL2::RendererScope& renderer, const Position& rowStart,
                                 const Flip& flip, RowIterator begin, RowIterator end) const {
    int column = 0;
    for (auto it = begin; it != end; ++it, ++column) {
        // Shape support is not checked here; DrawTileCollider checks it itself and draws nothing
        // for other shapes.
        if (const TileCollider* tile = *it >= 0 ? ColliderOf(*it) : nullptr) {
            DrawTileCollider(renderer, *tile, {rowStart.x + column * cellRect_.w, rowStart.y},
                             flip);
        }
    }
}

void TileSet::DrawTilesColliders(const SDL2::RendererScope& renderer, const Position& rowStart,
                                 const Flip& flip, const Row& row) const {
    DrawTilesColliders(renderer, rowStart, flip, row.begin(), row.end());
}

void TileSet::DrawTileCollider(const SDL2::RendererScope& renderer, const TileCollider& collider,
                               const Position& cellOrigin, const Flip& flip) const {
    if (!TileShapeSupported(collider.shape)) {
        return;
    }
    // The collider is built with the flip so that GetShape returns the shape as mirrored for that
    // flip, which is then offset by the cell corner.
    const Colliders::Collider mirrored(collider.name, collider.shape, flip);
    const Colliders::ColliderDefinition& shape = mirrored.GetShape();
    if (const auto* rectangle = std::get_if<Rectangle>(&shape)) {
        // Each supported shape is drawn by adding cellOrigin to its points: a rectangle at (2, 3)
        // in a cell at (32, 16) is outlined from (34, 19).
        renderer.DrawRect(Rectangle(Plus(cellOrigin, {rectangle->x, rectangle->y}),
                                    Size(rectangle->width, rectangle->height)));
    } else if (const auto* circle = std::get_if<Circle>(&shape)) {
        renderer.DrawCircle(Circle(Plus(cellOrigin, circle->centre), circle->radius));
    } else if (const auto* segment = std::get_if<LineSegment>(&shape)) {
        renderer.DrawLine(Plus(cellOrigin, segment->p1), Plus(cellOrigin, segment->p2));
    }
}

std::optional<Colliders::PositionedCollider> TileSet::GetTileCollider(const Position& point,
                                                                      const Rectangle& area,
                                                                      const Flip& flip,
                                                                      int index) const {
    // A missing entry or an unsupported shape yields no collider at all.
    const TileCollider* tile = ColliderOf(index);
    if (tile == nullptr || !TileShapeSupported(tile->shape)) {
        return std::nullopt;
    }
    Colliders::Collider mirrored(tile->name, tile->shape, flip);
    // The test uses area as given, with no sweep from a previous position.
    if (!mirrored.Intersects(point, area)) {
        return std::nullopt;
    }
    // The shape stays relative to the tile's corner, so the corner is where it is placed.
    return Colliders::PositionedCollider{point, std::move(mirrored)};
}

}  // namespace Movra::Resources
