/*
 * Builds a tile map from rows of tile indices and rejects, at load, any map that is not
 * rectangular or that names a tile its set lacks. Draw, DrawColliders and CollectColliders share
 * one path. CellsIn turns a rectangle into the range of cells it can meet, and each row's run of
 * columns in that range goes to the tile set in one call, starting at CellCorner. The range stays
 * inside the grid, so indexing rows and iterators in the loops stays in bounds.
 */
#include "engine/scenes/objects/tiles_matrix_object.hpp"

#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Scenes {

namespace {

constexpr const char* kConstructor =
    "Movra::Scenes::TilesMatrixObject::TilesMatrixObject(Movra::Resources::Id, const "
    "Movra::Position&, const std::vector<std::vector<int> >&, const "
    "std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";

/// Throws unless every row is as long as the first and every index names a tile of the set.
void CheckTiles(const TilesMatrixObject::Tiles& tiles, const Resources::TileSet& tileSet) {
    // Every row is compared with the first. The loop body runs only when there are rows, so an
    // empty map never reaches front().
    for (const auto& row : tiles) {
        if (row.size() != tiles.front().size()) {
            throw std::runtime_error(std::string(kConstructor) +
                                     ": all rows must have the same number of columns");
        }
    }
    const std::size_t tileCount = tileSet.GetTileOrigins().size();
    for (std::size_t r = 0; r < tiles.size(); ++r) {
        for (std::size_t c = 0; c < tiles[r].size(); ++c) {
            const int index = tiles[r][c];
            // Negative indexes are empty cells and pass. For example, with 10 tiles, index 10 at
            // row 0, column 4 throws, while 9 and -1 pass.
            if (index >= 0 && static_cast<std::size_t>(index) >= tileCount) {
                throw std::runtime_error(std::string(kConstructor) + " invalid tile index (" +
                                         std::to_string(index) + ") at row " + std::to_string(r) +
                                         ", column " + std::to_string(c) + ", required < " +
                                         std::to_string(tileCount));
            }
        }
    }
}

}  // namespace

TilesMatrixObject::TilesMatrixObject(Resources::Id id, const Position& position, const Tiles& tiles,
                                     const ModifierList& modifiers)
    : Object(ObjectType::TilesMatrix, id, position, std::nullopt, modifiers),
      tileSet_(&Resources::ResourceManager::Instance().GetResource(id).tileSet()),
      tiles_(tiles),
      rows_(static_cast<unsigned>(tiles_.size())),
      columns_(tiles_.empty() ? 0u : static_cast<unsigned>(tiles_.front().size())) {
    CheckTiles(tiles_, *tileSet_);
}

TileCellRange TilesMatrixObject::CellsIn(const Rectangle& area, const Position& world) const {
    // An empty map gives counts of 0, and a tile set without size gives an empty range; either way
    // the loops below run no times.
    return CellRangeOf(area, world, Size(tileSet_->GetWidth(), tileSet_->GetHeight()),
                       static_cast<int>(rows_), static_cast<int>(columns_));
}

Position TilesMatrixObject::CellCorner(const Position& world, int row, int column) const {
    // For example, world (100, 50) with 16 by 16 tiles puts row 2, column 3 at (148, 82).
    return {world.x + column * tileSet_->GetWidth(), world.y + row * tileSet_->GetHeight()};
}

void TilesMatrixObject::Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                             const std::optional<Position>& offset) {
    // Only the check of PrepareDraw is used here; tiles are placed from the world position and
    // each row's own corner.
    if (!PrepareDraw(view, offset).has_value()) {
        return;
    }
    const Position world = WorldPosition(offset);
    const TileCellRange cells = CellsIn(view, world);
    for (int r = cells.firstRow; r < cells.endRow; ++r) {
        const auto& row = tiles_[r];
        // One call per row draws the columns from firstColumn up to endColumn side by side,
        // starting at the run's corner.
        tileSet_->DrawTilesRow(renderer, ToScreen(CellCorner(world, r, cells.firstColumn), view),
                               GetFlip(), row.begin() + cells.firstColumn,
                               row.begin() + cells.endColumn);
    }
}

void TilesMatrixObject::DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                                      const std::optional<Position>& offset) const {
    if (!IsCollidable()) {
        return;
    }
    const Position world = WorldPosition(offset);
    const TileCellRange cells = CellsIn(view, world);
    for (int r = cells.firstRow; r < cells.endRow; ++r) {
        const auto& row = tiles_[r];
        tileSet_->DrawTilesColliders(
            renderer, ToScreen(CellCorner(world, r, cells.firstColumn), view), GetFlip(),
            row.begin() + cells.firstColumn, row.begin() + cells.endColumn);
    }
}

void TilesMatrixObject::CollectColliders(const Rectangle& query,
                                         const std::optional<Position>& from,
                                         const std::optional<Position>& offset,
                                         Colliders::ColliderSink& sink) const {
    if (!IsCollidable()) {
        return;
    }
    // The search area covers both where the body was and where it is, so cells it passed over are
    // not skipped. For example, query (200, 0, 16, 16) from (100, 0) searches (100, 0, 116, 16).
    const Rectangle swept =
        from.has_value()
            ? GeometryUtils::Union(query, Rectangle(*from, Size(query.width, query.height)))
            : query;
    const Position world = WorldPosition(offset);
    const TileCellRange cells = CellsIn(swept, world);
    for (int r = cells.firstRow; r < cells.endRow; ++r) {
        const auto& row = tiles_[r];
        // Each cell is still tested against the query itself, together with from, and not against
        // the swept area.
        tileSet_->GetTilesPlacedColliders(CellCorner(world, r, cells.firstColumn), query, GetFlip(),
                                          row.begin() + cells.firstColumn,
                                          row.begin() + cells.endColumn, from, sink);
    }
}

}  // namespace Movra::Scenes
