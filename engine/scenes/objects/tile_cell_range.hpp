#pragma once

#include "engine/core/geometry/geometry.hpp"

namespace Movra::Scenes {

/// The cells of a tile grid that an area can meet: rows [firstRow, endRow) and columns
/// [firstColumn, endColumn), always inside the grid.
struct TileCellRange {
    int firstRow = 0;
    int endRow = 0;
    int firstColumn = 0;
    int endColumn = 0;

    bool IsEmpty() const { return firstRow >= endRow || firstColumn >= endColumn; }
    friend bool operator==(const TileCellRange&, const TileCellRange&) = default;
};

/// The cells of a grid of rows by columns cells of tile pixels, whose cell (0, 0) has its
/// top-left corner at origin, that area can meet. The range reaches one cell beyond the area on
/// each axis, so that cells the area cuts at both ends are in; it is empty for tiles without
/// size.
TileCellRange CellRangeOf(const Rectangle& area, const Position& origin, const Size& tile, int rows,
                          int columns);

}  // namespace Movra::Scenes
