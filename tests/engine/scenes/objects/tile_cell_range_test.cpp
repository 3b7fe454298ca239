/*
 * Checks CellRangeOf, which maps an area, a map origin, a tile size and a grid's rows and columns
 * to the half-open row and column range of cells to visit. A table covers areas at, inside, around
 * and past the grid, maps placed away from the origin and queries that extend in any direction.
 * Each case checks both the range and that IsEmpty agrees with equality to a default-made range.
 */
#include "engine/scenes/objects/tile_cell_range.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/shapes.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::CellRangeOf;
using Movra::Scenes::TileCellRange;
using TestSupport::Rect;

TEST(TileCellRangeTest, ReachesOneCellBeyondTheAreaAndStaysInTheGrid) {
    struct Row {
        const char* what;
        Movra::Rectangle area;
        Position origin;
        int rows;
        int columns;
        TileCellRange expected;  // rows [first, end), columns [first, end)
    };
    const Movra::Size tile(16, 16);
    // Every expected range fits first = floor((area start - origin) / 16) and end = first +
    // ceil(area size / 16) + 1, then cut to [0, grid count); e.g. map at (100, 50) with the view
    // at the origin: columns floor(-100 / 16) = -7, then -7 + 20 + 1 = 14.
    const Row table[] = {
        // 200 / 16 = 12 rest 8: 12 + 1 + 1 rows; 320 / 16 = 20: 20 + 1 columns.
        {"view at the origin", Rect(0, 0, 320, 200), {0, 0}, 30, 40, {0, 14, 0, 21}},
        {"view inside the first cell", Rect(8, 8, 320, 200), {0, 0}, 30, 40, {0, 14, 0, 21}},
        {"exact multiples", Rect(0, 0, 32, 32), {0, 0}, 30, 40, {0, 3, 0, 3}},
        {"narrow map right of it", Rect(80, 0, 320, 200), {0, 0}, 30, 3, {}},
        {"query swept upwards", Rect(40, 24, 8, 32), {0, 0}, 30, 40, {1, 4, 2, 4}},
        {"query swept left and down", Rect(24, 40, 24, 32), {0, 0}, 30, 40, {2, 5, 1, 4}},
        {"view at the far corner", Rect(560, 400, 320, 200), {0, 0}, 30, 40, {25, 30, 35, 40}},
        {"view past the map", Rect(700, 0, 320, 200), {0, 0}, 30, 40, {}},
        // Measured from the map's own corner, with floor division left of and above it.
        {"map and view at (64, 0)", Rect(64, 0, 320, 200), {64, 0}, 30, 40, {0, 14, 0, 21}},
        {"map at (64, 0), view at the origin",
         Rect(0, 0, 320, 200),
         {64, 0},
         30,
         40,
         {0, 14, 0, 17}},
        {"view left of and above the origin",
         Rect(-40, -8, 320, 200),
         {0, 0},
         30,
         40,
         {0, 13, 0, 18}},
        {"map under a group offset", Rect(0, 0, 320, 200), {100, 50}, 30, 40, {0, 10, 0, 14}},
        {"view wholly left of the map", Rect(-400, 0, 320, 200), {0, 0}, 30, 40, {}},
        {"empty map", Rect(0, 0, 320, 200), {0, 0}, 0, 0, {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        const TileCellRange range = CellRangeOf(row.area, row.origin, tile, row.rows, row.columns);
        EXPECT_EQ(range, row.expected);
        EXPECT_EQ(range.IsEmpty(), row.expected == TileCellRange{});
    }
    // A tile of width 0 must give an empty range even over a full grid.
    EXPECT_TRUE(CellRangeOf(Rect(0, 0, 320, 200), {0, 0}, Movra::Size(0, 16), 30, 40).IsEmpty());
}

}  // namespace
