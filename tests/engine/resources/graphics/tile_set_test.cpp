/*
 * Checks a tile set cut from a generated texture. The fixture paints an 8 by 4 grid of 16-pixel
 * cells whose colours encode each cell's column and row, lists the top-left origins of 12 tiles,
 * and builds tile sets over them with optional per-tile colliders. Drawing tests read the rendered
 * pixels back through CellAt to tell which texture cell landed where, and collider tests compare
 * the shapes that are placed or outlined. Tile indices count row by row across the origins, -1
 * marks an empty cell in a row, and a DrawnArea of (-1, -1) with size zero means nothing was
 * drawn.
 */
#include "engine/resources/graphics/tile_set.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/resources/catalogue/entry.hpp"
#include "tests/support/render_fixture.hpp"

namespace {

using Movra::Circle;
using Movra::Flip;
using Movra::LineSegment;
using Movra::Position;
using Movra::Rectangle;
using Movra::Size;
using Movra::Resources::TileCollider;
using Movra::Resources::TileSet;

constexpr int kTile = 16;
// The marker's low byte is 0xFF, never the 0x80 tag, so CellAt cannot read a marker pixel as a
// cell colour.
constexpr std::uint32_t kMarker = 0xFFFFFFFF;

/// The colour of the 16 by 16 texture cell at column cx, row cy.
std::uint32_t CellColour(int cx, int cy) {
    // The red byte carries the column, the green byte the row and the blue byte a fixed 0x80 tag;
    // cell (3, 1) becomes 0xFF030180, which CellAt decodes back to (3, 1).
    return 0xFF000000u | (static_cast<std::uint32_t>(cx) << 16) |
           (static_cast<std::uint32_t>(cy) << 8) | 0x80u;
}

/// A tile set of 16 by 16 tiles from the region at (32, 0) of a texture of 8 by 4 cells, 4
/// columns and 3 rows of tiles, numbered row by row as the catalogue numbers them. Every
/// texture cell has a colour of its own and a white marker pixel in its top-left corner.
class TileSetTest : public ResourceTests::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Each pixel whose coordinates are both multiples of 16 becomes the marker, so a flip
        // shows up in where that single white pixel lands.
        texture = &MakeTexture(8 * kTile, 4 * kTile, [](int x, int y) {
            if (x % kTile == 0 && y % kTile == 0) {
                return kMarker;
            }
            return CellColour(x / kTile, y / kTile);
        });
        // Origins are pushed row by row, so tile i sits at column i % 4 and row i / 4; tile 7 is
        // row 1, column 3, with origin (80, 16) over texture cell (5, 1).
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                origins.push_back({32 + column * kTile, row * kTile});
            }
        }
    }

    TileSet MakeTileSet(const std::unordered_map<int, TileCollider>& colliders = {}) const {
        // Tile set id 6 with 16 by 16 tiles; the tests read back an anchor of (0, 0).
        return TileSet(6, *texture, SDL2::Rect(0, 0, kTile, kTile), origins, colliders);
    }

    /// The texture cell drawn with its top-left corner at (x, y) as (column, row), or (-1, -1).
    Position CellAt(int x, int y) const {
        // Samples the cell's centre, 8 pixels in, so the marker in the corner never decides the
        // result.
        const std::uint32_t pixel = PixelAt(x + 8, y + 8);
        // Only a pixel carrying the 0x80 tag in its low byte counts as a texture cell; anything
        // else, drawn or blank, gives (-1, -1).
        if ((pixel & 0xFF) != 0x80) {
            return {-1, -1};
        }
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF)};
    }

    const SDL2::TextureScope* texture = nullptr;
    std::vector<Position> origins;
};

TEST_F(TileSetTest, DrawsTilesCutFromTheirOrigins) {
    const TileSet tiles = MakeTileSet();
    EXPECT_EQ(tiles.GetType(), Movra::Resources::Type::TileSet);
    EXPECT_FALSE(tiles.GetCollider());
    EXPECT_EQ(tiles.GetWidth(), kTile);
    EXPECT_EQ(tiles.GetHeight(), kTile);
    EXPECT_EQ(tiles.GetAnchor(), Position(0, 0));
    // The entry must hold this same tile set object, checked by address, and asking it for another
    // resource kind throws std::bad_cast.
    const Movra::Resources::Entry entry(tiles);
    EXPECT_EQ(&entry.tileSet(), &tiles);
    EXPECT_THROW(entry.font(), std::bad_cast);
    // Tile 5 is row 1, column 1 of the region: the texture cell at (48, 16).
    tiles.DrawTile(*renderer, {10, 20}, Flip{}, 5);
    EXPECT_EQ(DrawnArea(), Rectangle({10, 20}, Size(kTile, kTile)));
    EXPECT_EQ(CellAt(10, 20), Position(3, 1));
    EXPECT_EQ(PixelAt(10, 20), kMarker);
}

TEST_F(TileSetTest, AFlippedTileIsMirroredInsideItsCell) {
    const TileSet tiles = MakeTileSet();
    tiles.DrawTile(*renderer, {10, 20}, Flip{true, false}, 0);
    EXPECT_EQ(DrawnArea(), Rectangle({10, 20}, Size(kTile, kTile)));
    // A horizontal flip moves the corner marker from column 10 to column 25, the last of the 16
    // columns 10 to 25; adding the vertical flip also moves it from row 20 to row 35.
    EXPECT_EQ(PixelAt(25, 20), kMarker);
    Clear();
    tiles.DrawTile(*renderer, {10, 20}, Flip{true, true}, 0);
    EXPECT_EQ(PixelAt(25, 35), kMarker);
}

TEST_F(TileSetTest, DrawsARowLeavingEmptyCellsEmpty) {
    const TileSet tiles = MakeTileSet();
    // Each index advances by one tile width whether it is drawn or not: 3 lands at x 0 as cell (5,
    // 0), -1 leaves x 16 blank, and 7 lands at x 32 as cell (5, 1), so the drawn area spans 48
    // pixels.
    tiles.DrawTilesRow(*renderer, {0, 100}, Flip{}, std::vector<int>{3, -1, 7});
    EXPECT_EQ(CellAt(0, 100), Position(5, 0));
    EXPECT_EQ(CellAt(16, 100), Position(-1, -1));
    EXPECT_EQ(CellAt(32, 100), Position(5, 1));
    EXPECT_EQ(DrawnArea(), Rectangle({0, 100}, Size(48, kTile)));

    Clear();
    tiles.DrawTilesRow(*renderer, {0, 100}, Flip{}, std::vector<int>{});
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
}

TEST_F(TileSetTest, IndicesOutsideTheTilesThrowOutOfRange) {
    const TileSet tiles = MakeTileSet();
    EXPECT_THROW(tiles.DrawTile(*renderer, {0, 0}, Flip{}, -1), std::out_of_range);
    // Valid indices are 0 to 11, one for each of the 12 origins, so both -1 and 12 throw before
    // anything is drawn.
    EXPECT_THROW(tiles.DrawTile(*renderer, {0, 0}, Flip{}, 12), std::out_of_range);
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
    // The tiles before the bad one stay drawn.
    const std::vector<int> row{1, 2, 40, 3};
    // Tiles 1 and 2 fill x 0 to 31 before index 40 throws, and tile 3 after it is never reached.
    EXPECT_THROW(tiles.DrawTilesRow(*renderer, {0, 0}, Flip{}, row), std::out_of_range);
    EXPECT_EQ(DrawnArea(), Rectangle({0, 0}, Size(32, kTile)));
}

TEST_F(TileSetTest, PlacesTheCollidersOfARowInRowOrder) {
    const TileCollider ledge{"ledge", Rectangle({2, 4}, Size(12, 12))};
    const TileCollider rail{"rail", LineSegment({0, 8}, {15, 8})};
    const TileCollider ramp{"ramp", Movra::Polygon{{0, 15}, {15, 0}, {15, 15}}};
    const TileSet tiles = MakeTileSet({{3, ledge}, {4, ramp}, {5, rail}});
    const Rectangle everywhere({-1000, -1000}, Size(3000, 3000));

    // The cells sit at x 0, 16, 32, 48, 64 and 80. Tile 0 has no collider and -1 is skipped. The
    // expected list has no entry for tile 4's ramp polygon at x 64, leaving rail, ledge and ledge.
    const std::vector<int> row{0, 5, 3, -1, 4, 3};
    const auto placed =
        tiles.GetTilesPlacedColliders({0, 100}, everywhere, Flip{}, row, std::nullopt);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].position, Position(16, 100));
    EXPECT_EQ(placed[0].collider.GetName(), "rail");
    EXPECT_EQ(placed[1].position, Position(32, 100));
    EXPECT_EQ(std::get<Rectangle>(placed[1].collider.GetShape()), Rectangle({2, 4}, Size(12, 12)));
    EXPECT_EQ(placed[2].position, Position(80, 100));
    EXPECT_EQ(placed[2].collider.GetName(), "ledge");

    // Mirrored about the cell's corner; only the colliders that meet the area are placed.
    const auto flipped =
        tiles.GetTilesPlacedColliders({0, 100}, Rectangle({20, 104}, Size(4, 4)), Flip{true, false},
                                      row.begin(), row.end(), std::nullopt);
    // The ledge (2, 4, 12, 12), mirrored about the cell corner, becomes (-14, 4, 12, 12). At x 32
    // it covers columns 18 to 29 and meets the area at (20, 104), while the ledge at x 80 and the
    // rail at x 16 miss it.
    ASSERT_EQ(flipped.size(), 1u);
    EXPECT_EQ(flipped[0].position, Position(32, 100));
    EXPECT_EQ(std::get<Rectangle>(flipped[0].collider.GetShape()),
              Rectangle({-14, 4}, Size(12, 12)));
    // An empty row places nothing.
    EXPECT_TRUE(
        tiles.GetTilesPlacedColliders({0, 100}, everywhere, Flip{}, {}, std::nullopt).empty());
}

TEST_F(TileSetTest, OutlinesSupportedCollidersMirroredAboutTheCellCorner) {
    const TileSet tiles = MakeTileSet({{3, {"ledge", Rectangle({2, 4}, Size(12, 12))}},
                                       {4, {"ramp", Movra::Polygon{{0, 15}, {15, 0}, {15, 15}}}},
                                       {6, {"lamp", Circle({8, 8}, 3)}}});
    // Outlines take the renderer's current draw colour, which the pixel check below reads back as
    // 0xFF00FF00.
    SDL_SetRenderDrawColor(renderer->renderer, 0, 255, 0, 255);
    const std::vector<int> row{0, 0, 3};
    // Only tile 3, at x 32, has a collider in this row, so its ledge outline lands at (34, 104);
    // mirrored, the ledge's (-14, 4) lands it at column 18.
    tiles.DrawTilesColliders(*renderer, {0, 100}, Flip{}, row);
    EXPECT_EQ(DrawnArea(), Rectangle({34, 104}, Size(12, 12)));
    Clear();
    tiles.DrawTilesColliders(*renderer, {0, 100}, Flip{true, false}, row);
    EXPECT_EQ(DrawnArea(), Rectangle({18, 104}, Size(12, 12)));
    EXPECT_EQ(PixelAt(18, 104), 0xFF00FF00u);
    Clear();
    // The lamp circle, with centre (8, 8) and radius 3, flips vertically to centre (8, -8). At (0,
    // 100) that is (8, 92), spanning columns 5 to 11 and rows 89 to 95.
    tiles.DrawTilesColliders(*renderer, {0, 100}, Flip{false, true}, std::vector<int>{6});
    EXPECT_EQ(DrawnArea(), Rectangle({5, 89}, Size(7, 7)));
    Clear();
    // The ramp polygon draws no outline and -1 is empty, so nothing is drawn at all.
    tiles.DrawTilesColliders(*renderer, {0, 100}, Flip{}, std::vector<int>{4, -1});
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
}

TEST_F(TileSetTest, GivesTheColliderOfOneTile) {
    const TileSet tiles = MakeTileSet({{2, {"post", LineSegment({4, 0}, {4, 15})}},
                                       {4, {"ramp", Movra::Polygon{{0, 15}, {15, 0}, {15, 15}}}}});
    const auto post =
        tiles.GetTileCollider({50, 60}, Rectangle({40, 60}, Size(8, 8)), Flip{true, false}, 2);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->position, Position(50, 60));
    EXPECT_EQ(post->collider.GetName(), "post");
    EXPECT_EQ(std::get<LineSegment>(post->collider.GetShape()), LineSegment({-4, 0}, {-4, 15}));
    EXPECT_FALSE(tiles.GetTileCollider({50, 60}, Rectangle({40, 60}, Size(8, 8)), Flip{}, 2));
    // The polygon on tile 4 gives no collider even over a wide area. Tile 9 is a valid index but
    // has no collider, so it returns empty rather than throwing.
    EXPECT_FALSE(tiles.GetTileCollider({50, 60}, Rectangle({0, 0}, Size(200, 200)), Flip{}, 4));
    EXPECT_FALSE(tiles.GetTileCollider({50, 60}, Rectangle({0, 0}, Size(200, 200)), Flip{}, 9));
}

TEST_F(TileSetTest, ACopyKeepsTheTilesAndColliders) {
    const TileSet tiles = MakeTileSet({{1, {"ledge", Rectangle({0, 0}, Size(16, 4))}}});
    // The copy must carry the origins, the collider map and a usable texture, since drawing tile 1
    // from it still yields cell (3, 0).
    const TileSet copy = tiles;
    EXPECT_EQ(copy.GetTileOrigins(), tiles.GetTileOrigins());
    EXPECT_EQ(copy.GetTileColliders().size(), 1u);
    copy.DrawTile(*renderer, {0, 0}, Flip{}, 1);
    EXPECT_EQ(CellAt(0, 0), Position(3, 0));
}

}  // namespace
