#pragma once

#include <vector>

#include "engine/resources/graphics/tile_set.hpp"
#include "engine/scenes/objects/object.hpp"
#include "engine/scenes/objects/tile_cell_range.hpp"

namespace Movra::Scenes {

/// A tile map: a grid of tile indices into one tile set of the catalogue, its cell (0, 0) at the
/// object's position. It draws and tests only the cells that the view or the asking body can
/// meet, so its cost does not grow with the map. A negative index is an empty cell.
class TilesMatrixObject : public Object {
  public:
    using Tiles = std::vector<std::vector<int>>;

    /// Looks the tile set up by id (an unknown id throws std::out_of_range, another kind of
    /// resource std::bad_cast) and copies the rows of tiles, top row first. Rows of different
    /// lengths, and an index that the set has no tile for, throw std::runtime_error, so a broken
    /// map fails when it is read rather than during play. No rows make an empty map.
    TilesMatrixObject(Resources::Id id, const Position& position, const Tiles& tiles,
                      const ModifierList& modifiers);

    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                       const std::optional<Position>& offset) const override;
    /// Tests the cells that the query swept over since from against the query itself.
    void CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                          const std::optional<Position>& offset,
                          Colliders::ColliderSink& sink) const override;

    const Resources::TileSet& GetTileSet() const { return *tileSet_; }
    const Tiles& GetTiles() const { return tiles_; }
    unsigned GetRows() const { return rows_; }
    unsigned GetColumns() const { return columns_; }

  private:
    /// The cells that area can meet with the map's cell (0, 0) at world.
    TileCellRange CellsIn(const Rectangle& area, const Position& world) const;
    /// The world position of the first cell of row's run from column.
    Position CellCorner(const Position& world, int row, int column) const;

    const Resources::TileSet* tileSet_;
    Tiles tiles_;
    unsigned rows_;
    unsigned columns_;
};

}  // namespace Movra::Scenes
