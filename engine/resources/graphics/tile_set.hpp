#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/collision/collider_definition.hpp"
#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/resources/colliders/collider.hpp"
#include "engine/resources/colliders/collider_sink.hpp"
#include "engine/resources/object.hpp"

namespace Movra::Resources {

/// The collider of one tile: its name and its shape in pixels relative to the tile's top-left
/// corner.
struct TileCollider {
    std::string name;
    Colliders::ColliderDefinition shape;
};

/// A grid of equal tiles cut from one texture, numbered row by row, with an optional collider
/// for any tile. A negative index in a row is an empty cell. A copy shares the texture.
class TileSet : public Object {
  public:
    using Row = std::vector<int>;
    using RowIterator = Row::const_iterator;

    /// Copies the tile origins (each tile's top-left corner in the texture, by index) and the
    /// tile colliders; only the width and height of cellRect count.
    TileSet(Id id, const SDL2::TextureScope& texture, const SDL2::Rect& cellRect,
            const std::vector<Position>& tileOrigins,
            const std::unordered_map<int, TileCollider>& tileColliders);
    TileSet(const TileSet&) = default;

    /// The tile width.
    int GetWidth() const override { return cellRect_.w; }
    /// The tile height.
    int GetHeight() const override { return cellRect_.h; }
    Position GetAnchor() const override { return {0, 0}; }

    /// Draws tile index with its top-left corner at point, mirrored inside its cell; an index
    /// outside the tiles throws std::out_of_range.
    void DrawTile(const SDL2::RendererScope& renderer, const Position& point, const Flip& flip,
                  int index) const;
    /// Draws a row of tiles from rowStart, one cell per element; the tiles before a bad index
    /// stay drawn.
    void DrawTilesRow(const SDL2::RendererScope& renderer, const Position& rowStart,
                      const Flip& flip, RowIterator begin, RowIterator end) const;
    void DrawTilesRow(const SDL2::RendererScope& renderer, const Position& rowStart,
                      const Flip& flip, const Row& row) const;
    /// The colliders of the row's tiles that meet area (swept from previous), in row order.
    /// Only rectangles, circles and line segments are placed.
    std::vector<Colliders::PositionedCollider> GetTilesPlacedColliders(
        const Position& rowStart, const Rectangle& area, const Flip& flip, RowIterator begin,
        RowIterator end, std::optional<Position> previous) const;
    std::vector<Colliders::PositionedCollider> GetTilesPlacedColliders(
        const Position& rowStart, const Rectangle& area, const Flip& flip, const Row& row,
        std::optional<Position> previous) const;
    /// The same colliders handed to sink, in row order, with no copy of the others.
    void GetTilesPlacedColliders(const Position& rowStart, const Rectangle& area, const Flip& flip,
                                 RowIterator begin, RowIterator end,
                                 const std::optional<Position>& previous,
                                 Colliders::ColliderSink& sink) const;
    /// Outlines the colliders of the row's tiles.
    void DrawTilesColliders(const SDL2::RendererScope& renderer, const Position& rowStart,
                            const Flip& flip, RowIterator begin, RowIterator end) const;
    void DrawTilesColliders(const SDL2::RendererScope& renderer, const Position& rowStart,
                            const Flip& flip, const Row& row) const;
    /// Outlines one tile collider, mirrored about the tile's corner at cellOrigin.
    void DrawTileCollider(const SDL2::RendererScope& renderer, const TileCollider& collider,
                          const Position& cellOrigin, const Flip& flip) const;
    /// The collider of tile index with the tile's corner at point, when it meets area.
    std::optional<Colliders::PositionedCollider> GetTileCollider(const Position& point,
                                                                 const Rectangle& area,
                                                                 const Flip& flip, int index) const;

    const std::vector<Position>& GetTileOrigins() const { return tileOrigins_; }
    const std::unordered_map<int, TileCollider>& GetTileColliders() const { return tileColliders_; }

  private:
    /// The collider entry of tile index, if it has one.
    const TileCollider* ColliderOf(int index) const;

    const SDL2::TextureScope* texture_;
    SDL2::Rect cellRect_;
    std::vector<Position> tileOrigins_;
    std::unordered_map<int, TileCollider> tileColliders_;
};

}  // namespace Movra::Resources
