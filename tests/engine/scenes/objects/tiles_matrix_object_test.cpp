/*
 * Tests a tile map object: where its cells land on the screen for any map position, view and group
 * offset, which cells give colliders for a still or swept body, and how empty or malformed grids
 * behave. Maps are built from the fixture's "tiles" set, whose cells are 16 pixels square, and
 * pixels are read back after drawing. Collider queries return each hit cell's top-left corner in
 * world pixels, group offset included. Construction checks that rows are even and indexes fit the
 * set, and treats negative indexes as empty cells.
 */
#include "engine/scenes/objects/tiles_matrix_object.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::TilesMatrixObject;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kYellow;
using TestSupport::Rect;

// Function signature that the constructor's error messages start with, compared in
// BrokenMapsFailWhenTheyAreMade.
const std::string kConstructor =
    "Movra::Scenes::TilesMatrixObject::TilesMatrixObject(Movra::Resources::Id, const "
    "Movra::Position&, const std::vector<std::vector<int> >&, const "
    "std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";

class TilesMatrixObjectTest : public TestSupport::SceneObjectsTest {
  protected:
    /// A rows by columns map of tile 0 at the origin.
    TilesMatrixObject Filled(int rows, int columns) {
        // Every cell holds tile 0, so the whole map draws red and every cell gives a collider
        // named "wall".
        return TilesMatrixObject(IdOf("tiles"), {0, 0},
                                 TilesMatrixObject::Tiles(rows, std::vector<int>(columns, 0)), {});
    }
};

TEST_F(TilesMatrixObjectTest, DrawsItsCellsWhereverMapAndViewLie) {
    // Tiles 0 to 3 are red, green, blue and yellow; -1 is an empty cell.
    const TilesMatrixObject::Tiles tiles = {{0, 1}, {2, -1}};
    struct Row {
        const char* what;
        Position position;
        Movra::Rectangle view;
        std::optional<Position> offset;
        Position corner;  // where the red cell's top-left corner lands on the screen
    };
    // Expected corner = map position + group offset - view origin; e.g. a view at (-40, -8) puts
    // the map's (0, 0) at screen (40, 8), and a view at (8, 4) pushes it to (-8, -4).
    const Row rows[] = {
        {"at the origin", {0, 0}, Rect(0, 0, 320, 200), std::nullopt, {0, 0}},
        {"map at (64, 0)", {64, 0}, Rect(0, 0, 320, 200), std::nullopt, {64, 0}},
        {"map and view at (64, 0)", {64, 0}, Rect(64, 0, 320, 200), std::nullopt, {0, 0}},
        {"in a group at (100, 50)", {0, 0}, Rect(0, 0, 320, 200), Position(100, 50), {100, 50}},
        {"view left of and above the origin",
         {0, 0},
         Rect(-40, -8, 320, 200),
         std::nullopt,
         {40, 8}},
        {"view cutting the first cells", {0, 0}, Rect(8, 4, 320, 200), std::nullopt, {-8, -4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearFrame();
        TilesMatrixObject map(IdOf("tiles"), row.position, tiles, {});
        map.Draw(*renderer, row.view, row.offset);
        const Position c = row.corner;
        // Cells are 16 pixels: +15 is the red cell's last pixel, +16 steps into the green or blue
        // cell, the diagonal cell holds -1 and stays black, and +32 lies past the map's two
        // columns.
        EXPECT_EQ(PixelAt(c.x + 15, c.y + 15), kRed);
        EXPECT_EQ(PixelAt(c.x + 16, c.y + 15), kGreen);
        EXPECT_EQ(PixelAt(c.x + 15, c.y + 16), kBlue);
        EXPECT_EQ(PixelAt(c.x + 16, c.y + 16), kBlack);
        EXPECT_EQ(PixelAt(c.x + 32, c.y + 15), kBlack);
    }
}

TEST_F(TilesMatrixObjectTest, AMapLargerThanTheViewFillsEveryPixelOfIt) {
    TilesMatrixObject map = Filled(30, 40);
    // Views off the 16-pixel grid, and one deep inside the map, check that cells cut at either
    // edge still cover all four corners of the screen.
    for (const Movra::Rectangle& view : {Rect(0, 0, 320, 200), Rect(8, 8, 320, 200),
                                         Rect(15, 15, 320, 200), Rect(320, 280, 320, 200)}) {
        SCOPED_TRACE(view.ToString());
        ClearFrame();
        map.Draw(*renderer, view, std::nullopt);
        EXPECT_EQ(PixelAt(0, 0), kRed);
        EXPECT_EQ(PixelAt(319, 199), kRed);
        EXPECT_EQ(PixelAt(319, 0), kRed);
        EXPECT_EQ(PixelAt(0, 199), kRed);
    }
}

TEST_F(TilesMatrixObjectTest, CollidersComeFromTheCellsTheBodySweptOver) {
    TilesMatrixObject map = Filled(30, 40);
    struct Row {
        const char* what;
        std::optional<Position> from;
        std::vector<Position> cells;
    };
    // The query covers column 2 of rows 2 and 3.
    const Row rows[] = {
        {"standing", std::nullopt, {{32, 32}, {32, 48}}},
        {"come down from (40, 24)", Position(40, 24), {{32, 16}, {32, 32}, {32, 48}}},
        {"come up and right from (24, 56)",
         Position(24, 56),
         {{16, 32}, {32, 32}, {16, 48}, {32, 48}, {16, 64}, {32, 64}}},
    };
    // The from position is the body's earlier top-left corner with the same 8 by 16 size: from
    // (24, 56) the swept box spans x 24 to 47 and y 40 to 71, which is columns 1 and 2 of rows 2
    // to 4.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<Position> cells;
        for (const auto& placed : map.GetColliders(Rect(40, 40, 8, 16), row.from, std::nullopt)) {
            EXPECT_EQ(placed.collider.GetName(), "wall");
            cells.push_back(placed.position);
        }
        // Cells come back row by row, left to right within a row, as their top-left corners.
        EXPECT_EQ(cells, row.cells);
    }
}

TEST_F(TilesMatrixObjectTest, CollidersAreFoundFromTheMapsOwnCorner) {
    const TilesMatrixObject::Tiles tiles = {{0, -1, 3}};
    TilesMatrixObject map(IdOf("tiles"), {64, 0}, tiles, {});
    // The query's x 70 to 129 reaches all three cells from 64 to 111; the -1 cell in the middle
    // yields no collider.
    const auto atMap = map.GetColliders(Rect(70, 4, 60, 4), std::nullopt, std::nullopt);
    ASSERT_EQ(atMap.size(), 2u);
    EXPECT_EQ(atMap[0].position, Position(64, 0));
    EXPECT_EQ(atMap[1].position, Position(96, 0));

    // Under a group offset of (100, 50) the map's first cell sits at (164, 50), and the reported
    // position includes the offset.
    const auto inGroup = map.GetColliders(Rect(170, 54, 4, 4), std::nullopt, {{100, 50}});
    ASSERT_EQ(inGroup.size(), 1u);
    EXPECT_EQ(inGroup[0].position, Position(164, 50));
    // This query ends at x 59, left of the map's corner at 64, so nothing is hit although it
    // covers world cells 0 to 3.
    EXPECT_TRUE(map.GetColliders(Rect(0, 0, 60, 16), std::nullopt, std::nullopt).empty());
}

TEST_F(TilesMatrixObjectTest, EmptyMapsDrawAndCollideWithNothing) {
    // No rows at all, and two rows of no columns: GetRows keeps the outer count while GetColumns
    // gives 0 for both.
    for (const auto& tiles : {TilesMatrixObject::Tiles{}, TilesMatrixObject::Tiles{{}, {}}}) {
        TilesMatrixObject map(IdOf("tiles"), {0, 0}, tiles, {});
        EXPECT_EQ(map.GetColumns(), 0u);
        EXPECT_EQ(map.GetRows(), tiles.size());
        map.Draw(*renderer, Rect(0, 0, 320, 200), std::nullopt);
        EXPECT_EQ(PixelAt(0, 0), kBlack);
        // Even a sweep from (0, 0) over the whole view finds nothing.
        EXPECT_TRUE(map.GetColliders(Rect(0, 0, 320, 200), {{0, 0}}, std::nullopt).empty());
    }
}

TEST_F(TilesMatrixObjectTest, BrokenMapsFailWhenTheyAreMade) {
    struct Row {
        const char* what;
        TilesMatrixObject::Tiles tiles;
        std::string message;
    };
    const std::string uneven = kConstructor + ": all rows must have the same number of columns";
    // The set holds 4 tiles, so indexes 0 to 3 are valid; the message counts row and column from
    // 0, and any negative index, not just -1, is accepted as empty.
    const Row rows[] = {
        {"a shorter row", {{0, 1}, {0}}, uneven},
        {"a longer row", {{0}, {0, 1}}, uneven},
        {"a tile the set lacks",
         {{0, 1}, {-1, 4}},
         kConstructor + " invalid tile index (4) at row 1, column 1, required < 4"},
        {"negative indices are empty cells", {{-1, -7}, {3, 0}}, "no throw"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(TestSupport::MessageOrNoThrow<std::runtime_error>([&] {
                      TilesMatrixObject(IdOf("tiles"), {0, 0}, row.tiles, {});
                  }),
                  row.message);
    }
    // A resource that is not a tile set, the image "red", fails with std::bad_cast rather than
    // runtime_error.
    EXPECT_THROW(TilesMatrixObject(IdOf("red"), {0, 0}, {{0}}, {}), std::bad_cast);
}

TEST_F(TilesMatrixObjectTest, TheGridIsReadable) {
    const TilesMatrixObject::Tiles tiles = {{0, 1, 2}, {3, -1, 0}};
    TilesMatrixObject map(IdOf("tiles"), {0, 0}, tiles, {});
    EXPECT_EQ(map.GetTiles(), tiles);
    EXPECT_EQ(map.GetRows(), 2u);
    EXPECT_EQ(map.GetColumns(), 3u);
    // Compared by address: the map hands back the fixture's own tile set, not a separate one.
    EXPECT_EQ(&map.GetTileSet(), &Named("tiles").tileSet());
}

}  // namespace
