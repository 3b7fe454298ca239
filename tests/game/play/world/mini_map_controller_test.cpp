/*
 * Tests a controller that paints a scene's two tile layers and its lift objects into a texture of
 * one pixel per cell. It then draws a 32 by 20 cell window of that texture, framed in grey, with a
 * red mark on the hero's cell. Each test builds a scene through WorldTest's SceneOf and constructs
 * the controller. It then sets the public centreCell, calls Draw and reads screen pixels back. The
 * static CheckScene is tested on scenes the map cannot be built of, and any scene it passes is
 * then built.
 */
#include "game/play/world/mini_map_controller.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/play/world/lift_ride.hpp"
#include "support/thrown.hpp"
#include "tests/game/play/world/world_fixture.hpp"

namespace {

using Movra::Position;
using Tiles = Movra::Scenes::TilesMatrixObject::Tiles;
using TestSupport::kBlack;
using TestSupport::kRed;
using TestSupport::kWhite;

// The controller can be neither copied nor moved, so every test constructs it in place.
static_assert(!std::is_copy_constructible_v<MiniMapController> &&
              !std::is_copy_assignable_v<MiniMapController>);
static_assert(!std::is_move_constructible_v<MiniMapController> &&
              !std::is_move_assignable_v<MiniMapController>);

// Every runtime_error the constructor throws begins with this signature followed by a space.
const std::string kConstructor =
    "MiniMapController::MiniMapController(const SDL2::RendererScope&, const Movra::Position&, "
    "const Movra::Size&, const Movra::Scenes::Scene&)";
// The two tile layers the controller looks up by name; the second paints over the first.
constexpr const char* kBase = "background:black.and.others";
constexpr const char* kSolids = "background:ground.stones.platforms";

// The game's window: at (3, 177), 32 by 20 cells.
constexpr Position kAt{3, 177};
// At one pixel per cell, the window covers screen pixels x 3 to 34 and y 177 to 196.
const Movra::Size kSize(32, 20);

constexpr std::uint32_t kBackdrop = 0xFFFF00FF;
constexpr std::uint32_t kBrown = 0xFFA52A2A;
constexpr std::uint32_t kLightGrey = 0xFFD3D3D3;
constexpr std::uint32_t kCyan = 0xFF00FFFF;
constexpr std::uint32_t kBlueViolet = 0xFF8A2BE2;
constexpr std::uint32_t kGrey = 0xFF808080;

/// An empty grid of columns by rows cells.
Tiles Grid(int columns, int rows, int index = -1) {
    // Rows form the outer vector, so a cell is read as grid[row][column]; index -1 has no colour
    // and reads back white.
    return Tiles(static_cast<std::size_t>(rows), std::vector<int>(columns, index));
}

class MiniMapControllerTest : public WorldTests::WorldTest {
  protected:
    /// A scene with the mini-map's three layers (and one it ignores) of the given contents.
    const Movra::Scenes::Scene& MapScene(const Tiles& first, const Tiles& second,
                                         const std::vector<Position>& lifts = {}) {
        // The lift layer holds only the lift things; an empty list still gives the layer, which
        // construction requires.
        std::vector<Movra::Scenes::Object*> platforms;
        for (const Position& lift : lifts) {
            platforms.push_back(&Thing("lift", lift));
        }
        // The sky layer and the lamp behind the tile map test that the controller ignores other
        // layers and reads only the first object of each tile layer.
        return SceneOf({{"background:sky", {&Thing("cloud", {0, 0})}},
                        {kBase, {&TileMap(first), &Thing("lamp", {0, 0})}},
                        {kSolids, {&TileMap(second)}},
                        {kLiftLayerName, platforms}});
    }

    /// Draws the window centred on centre over a magenta backdrop; with exact, the map is drawn
    /// opaque so that its colours read back as they are.
    void DrawAt(MiniMapController& map, const Position& centre, bool exact = true) {
        // Pixels the map does not cover keep this magenta and read as kBackdrop.
        SDL_SetRenderDrawColor(renderer->renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer->renderer);
        if (exact) {
            // The controller draws at alpha 208; forcing 255 lets tile colours compare exactly.
            SDL_SetTextureAlphaMod(map.texture, 255);
        }
        map.centreCell = centre;
        map.Draw();
    }
    /// The screen pixel of the window's cell (column, row).
    std::uint32_t Cell(int column, int row) const { return PixelAt(kAt.x + column, kAt.y + row); }
};

TEST_F(MiniMapControllerTest, TheWindowFollowsTheHeroAndStopsAtTheMapsEdges) {
    Tiles first = Grid(100, 60);
    // Each marked tile sits on a window edge or just past it, so a window shifted by one cell
    // fails at least one check.
    first[20][0] = 41;   // cyan
    first[39][31] = 19;  // light grey
    first[19][0] = 11;   // black, just above the first window
    first[20][32] = 11;  // black, just right of it
    first[40][68] = 42;  // cyan
    first[59][99] = 15;  // brown
    first[40][67] = 12;  // black, just left of the second window
    // columns and rows come from the base layer's size; before any Draw, centreCell and position
    // both equal kAt.
    MiniMapController map(*renderer, kAt, kSize, MapScene(first, Grid(100, 60)));
    EXPECT_EQ(map.columns, 100);
    EXPECT_EQ(map.rows, 60);
    EXPECT_EQ(map.centreCell, kAt);
    EXPECT_EQ(map.position, kAt);

    struct Case {
        Position centre;
        std::uint32_t topLeft;
        std::uint32_t bottomRight;
        Position mark;
    };
    // The window's origin is the centre minus half the window, clamped into the map. For (5, 30)
    // that gives (-11, 20), clamped to (0, 20), so cell (0, 0) is map (0, 20), which is cyan, and
    // the mark is at (5, 10). For (98, 59) it gives (82, 49), clamped to (68, 40), so the mark is
    // at (30, 19). For (50, 30) it gives (34, 20), where only empty tiles show.
    const Case cases[] = {
        {{5, 30}, kCyan, kLightGrey, {5, 10}},
        {{98, 59}, kCyan, kBrown, {30, 19}},
        {{50, 30}, kWhite, kWhite, {16, 10}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("centre " + test.centre.ToString());
        DrawAt(map, test.centre);
        EXPECT_EQ(Cell(0, 0), test.topLeft);
        EXPECT_EQ(Cell(31, 19), test.bottomRight);
        // The mark is two cells tall: the hero's cell and the one below it, and nothing above or
        // further down.
        EXPECT_EQ(Cell(test.mark.x, test.mark.y), kRed);
        EXPECT_EQ(Cell(test.mark.x, test.mark.y + 1), kRed);
        EXPECT_NE(Cell(test.mark.x, test.mark.y - 1), kRed);
        EXPECT_NE(Cell(test.mark.x, test.mark.y + 2), kRed);
        // The frame: one grey pixel around the window, from (2, 176) to (35, 197).
        for (const Position& corner : {Position(2, 176), Position(35, 176), Position(2, 197)}) {
            EXPECT_EQ(PixelAt(corner.x, corner.y), kGrey) << corner;
        }
        EXPECT_EQ(PixelAt(18, 176), kGrey);
        // Pixels just outside the frame keep the backdrop, so the frame is exactly one pixel wide.
        EXPECT_EQ(PixelAt(1, 176), kBackdrop);
        EXPECT_EQ(PixelAt(36, 197), kBackdrop);
        EXPECT_EQ(PixelAt(35, 198), kBackdrop);
    }
    EXPECT_EQ(PixelAt(35, 197), kGrey);
}

TEST_F(MiniMapControllerTest, TilesAreColouredBySetAndTheSecondLayerPaintsOver) {
    Tiles first = Grid(100, 60);
    Tiles second = Grid(100, 60);
    struct Colour {
        std::vector<int> indices;
        std::uint32_t pixel;
    };
    const Colour sets[] = {
        {{11, 12, 13, 16, 17, 22, 23, 24, 26, 27, 28, 47, 48}, kBlack},
        {{14, 15}, kBrown},
        {{19, 25, 30}, kLightGrey},
        {{41, 42, 43, 52, 53, 54}, kCyan},
        {{0, 5, 10, 18, 44, 59}, kWhite},
    };
    // Each index gets its own column: row 0 holds it in the first layer and row 1 in the second.
    // With centre (16, 10), the window's origin is (0, 0), so window cells are map cells.
    int column = 0;
    for (const Colour& set : sets) {
        for (const int index : set.indices) {
            first[0][column] = index;
            second[1][column] = index;
            ++column;
        }
    }
    // Where both layers have a tile, the second's colour wins unless it has none.
    first[2][0] = 11;
    // Brown index 14 over black 11 gives brown; index 5 has no colour, so black 11 shows through;
    // light grey 19 wins over cyan 41.
    second[2][0] = 14;
    first[2][1] = 11;
    second[2][1] = 5;
    first[2][2] = 41;
    second[2][2] = 19;
    MiniMapController map(*renderer, kAt, kSize,
                          MapScene(first, second, {{45, 399}, {620, 0}, {639, 19}}));
    DrawAt(map, {16, 10});

    column = 0;
    for (const Colour& set : sets) {
        for (const int index : set.indices) {
            SCOPED_TRACE("tile " + std::to_string(index));
            EXPECT_EQ(Cell(column, 0), set.pixel);
            EXPECT_EQ(Cell(column, 1), set.pixel);
            ++column;
        }
    }
    EXPECT_EQ(Cell(0, 2), kBrown);
    EXPECT_EQ(Cell(1, 2), kBlack);
    EXPECT_EQ(Cell(2, 2), kLightGrey);
    EXPECT_EQ(Cell(3, 2), kWhite);
    // Lifts mark their cells: (45, 399) lies in cell (2, 19); a lift paints over tiles.
    EXPECT_EQ(Cell(2, 19), kBlueViolet);
    EXPECT_EQ(Cell(31, 0), kBlueViolet);
    // The neighbours of the lift's cell stay white, so a lift marks only one cell.
    EXPECT_EQ(Cell(1, 19), kWhite);
    EXPECT_EQ(Cell(2, 18), kWhite);
}

TEST_F(MiniMapControllerTest, TheMapIsDrawnThreeQuartersOpaque) {
    MiniMapController map(*renderer, kAt, kSize, MapScene(Grid(40, 20), Grid(40, 20)));
    // Both values start other than the expected ones, so the checks below see what the constructor
    // set.
    Uint8 alpha = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    ASSERT_EQ(SDL_GetTextureAlphaMod(map.texture, &alpha), 0);
    ASSERT_EQ(SDL_GetTextureBlendMode(map.texture, &blend), 0);
    EXPECT_EQ(alpha, 208);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);

    ClearFrame();
    // Draw is called directly rather than through DrawAt, which would force alpha 255.
    map.centreCell = {20, 10};
    map.Draw();
    const std::uint32_t white = PixelAt(kAt.x + 4, kAt.y + 4);
    for (const int shift : {16, 8, 0}) {
        // White at alpha 208 blended over the cleared black frame gives 255 × 208 / 255 = 208 per
        // channel; the tolerance allows for rounding.
        EXPECT_NEAR(static_cast<int>((white >> shift) & 0xFF), 208, 1);
    }
    // The draw colour is the caller's again afterwards.
    Uint8 r = 1, g = 1, b = 1, a = 1;
    SDL_GetRenderDrawColor(renderer->renderer, &r, &g, &b, &a);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(a, 255);
}

TEST_F(MiniMapControllerTest, ConstructionFailsOnMissingOrWrongLayers) {
    const Tiles grid = Grid(4, 4);
    struct Case {
        std::string label;
        std::vector<WorldTests::LayerContents> layers;
        std::string message;
    };
    // A missing layer surfaces as std::out_of_range from a map lookup, with the library's message.
    // A wrong first object or an empty tile layer throws runtime_error with the constructor's
    // prefix.
    const std::vector<Case> cases = {
        {"no base layer", {{kSolids, {&TileMap(grid)}}, {kLiftLayerName, {}}}, "map::at"},
        {"no solids layer", {{kBase, {&TileMap(grid)}}, {kLiftLayerName, {}}}, "map::at"},
        {"no lift layer", {{kBase, {&TileMap(grid)}}, {kSolids, {&TileMap(grid)}}}, "map::at"},
        {"base begins with another object",
         {{kBase, {&Thing("lamp", {0, 0}), &TileMap(grid)}},
          {kSolids, {&TileMap(grid)}},
          {kLiftLayerName, {}}},
         kConstructor + " Object is not a tail matrix"},
        {"solids begin with another object",
         {{kBase, {&TileMap(grid)}}, {kSolids, {&Thing("lamp", {0, 0})}}, {kLiftLayerName, {}}},
         kConstructor + " Object is not a tail matrix"},
        {"empty base layer",
         {{kBase, {}}, {kSolids, {&TileMap(grid)}}, {kLiftLayerName, {}}},
         kConstructor + " empty layer: background:black.and.others"},
        {"empty solids layer",
         {{kBase, {&TileMap(grid)}}, {kSolids, {}}, {kLiftLayerName, {}}},
         kConstructor + " empty layer: background:ground.stones.platforms"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const Movra::Scenes::Scene& scene = SceneOf(test.layers);
        try {
            MiniMapController map(*renderer, kAt, kSize, scene);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            // Both exception types are caught, so a case fails when the message is wrong, not only
            // when the type is.
            EXPECT_EQ(e.what(), test.message);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), test.message);
        }
    }

    // A map without cells has no texture to be made.
    const std::string message = TestSupport::ThrownMessage<std::runtime_error>(
        [&] { MiniMapController map(*renderer, kAt, kSize, MapScene({}, grid)); });
    // An empty base layer gives a zero-sized texture, and SDL's reason follows the prefix; rfind
    // at 0 tests only that the message starts with it.
    EXPECT_EQ(message.rfind(kConstructor + " SDL_CreateTexture failed: ", 0), 0u) << message;
}

TEST_F(MiniMapControllerTest, TheLoadCheckRefusesEverySceneTheMapCannotBeBuiltOf) {
    const Tiles grid = Grid(4, 4);
    const std::string refused = "scene 'world' has no mini-map: ";
    const std::string sizes = "the tiles matrix of layer 'background:black.and.others' has ";
    struct Case {
        std::string label;
        std::vector<WorldTests::LayerContents> layers;
        /// Empty when the scene passes, and the map is then built.
        std::string message;
    };
    // Only the base layer's size is bounded, at 1 to 8192 cells a side. An empty solids map
    // passes, as the widest-map case shows.
    const std::vector<Case> cases = {
        {"no base layer",
         {{kSolids, {&TileMap(grid)}}, {kLiftLayerName, {}}},
         refused + "no layer 'background:black.and.others'"},
        {"no solids layer",
         {{kBase, {&TileMap(grid)}}, {kLiftLayerName, {}}},
         refused + "no layer 'background:ground.stones.platforms'"},
        {"no lift layer",
         {{kBase, {&TileMap(grid)}}, {kSolids, {&TileMap(grid)}}},
         refused + "no layer 'background:lifts'"},
        {"base begins with another object",
         {{kBase, {&Thing("lamp", {0, 0}), &TileMap(grid)}},
          {kSolids, {&TileMap(grid)}},
          {kLiftLayerName, {}}},
         refused + "layer 'background:black.and.others' does not begin with a tiles matrix"},
        {"empty solids layer",
         {{kBase, {&TileMap(grid)}}, {kSolids, {}}, {kLiftLayerName, {}}},
         refused + "layer 'background:ground.stones.platforms' does not begin with a tiles matrix"},
        {"a map without rows",
         {{kBase, {&TileMap({})}}, {kSolids, {&TileMap(grid)}}, {kLiftLayerName, {}}},
         refused + sizes + "0x0 cells, required 1 to 8192 a side"},
        {"a map of empty rows",
         {{kBase, {&TileMap(Grid(0, 3))}}, {kSolids, {&TileMap(grid)}}, {kLiftLayerName, {}}},
         refused + sizes + "0x3 cells, required 1 to 8192 a side"},
        {"a map wider than a texture may be",
         {{kBase, {&TileMap(Grid(8193, 1))}}, {kSolids, {&TileMap(grid)}}, {kLiftLayerName, {}}},
         refused + sizes + "8193x1 cells, required 1 to 8192 a side"},
        {"the widest map, an empty solids map and no lifts",
         {{kBase, {&TileMap(Grid(8192, 1))}}, {kSolids, {&TileMap({})}}, {kLiftLayerName, {}}},
         ""},
        {"a map of one cell",
         {{kBase, {&TileMap(Grid(1, 1))}}, {kSolids, {&TileMap(grid)}}, {kLiftLayerName, {}}},
         ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const Movra::Scenes::Scene& scene = SceneOf(test.layers);
        // An empty message marks a scene that must pass the check and then also build.
        if (!test.message.empty()) {
            EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>(
                          [&] { MiniMapController::CheckScene(scene); }),
                      test.message);
            continue;
        }
        EXPECT_NO_THROW(MiniMapController::CheckScene(scene));
        // The extra parentheses keep the braced initializer's commas from splitting the macro's
        // argument.
        EXPECT_NO_THROW((MiniMapController{*renderer, kAt, kSize, scene}));
    }
}

TEST_F(MiniMapControllerTest, NothingOutsideTheMapIsWrittenOrRead) {
    // A second layer larger than the map and lifts beyond its edges change only its own cells.
    MiniMapController wide(*renderer, kAt, kSize,
                           MapScene(Grid(100, 60), Grid(130, 80, 14),
                                    {{2000, 0}, {0, 1200}, {-30, 40}, {98 * 20, 59 * 20 + 19}}));
    // The size comes from the base layer alone, not the larger second one.
    EXPECT_EQ(wide.columns, 100);
    EXPECT_EQ(wide.rows, 60);
    DrawAt(wide, {99, 59});
    EXPECT_EQ(Cell(0, 0), kBrown);
    // With centre (99, 59), the window's origin clamps to (68, 40), so the lift's cell (98, 59) is
    // at (30, 19) and the hero's cell is at (31, 19).
    EXPECT_EQ(Cell(30, 19), kBlueViolet);
    EXPECT_EQ(Cell(29, 19), kBrown);
    EXPECT_EQ(Cell(31, 19), kRed);

    // A map smaller than the window fills only its own corner of it, and the mark stays on the
    // hero's cell.
    Tiles small = Grid(10, 5);
    small[0][0] = 41;
    small[4][9] = 15;
    MiniMapController tiny(*renderer, kAt, kSize, MapScene(small, Grid(10, 5)));
    struct Case {
        Position centre;
        Position mark;
    };
    // The map is smaller than the window, so the origin clamps to (0, 0) and the mark lands on the
    // centre cell itself.
    for (const Case& test : {Case{{7, 3}, {7, 3}}, Case{{0, 0}, {0, 0}}, Case{{9, 4}, {9, 4}}}) {
        SCOPED_TRACE("centre " + test.centre.ToString());
        DrawAt(tiny, test.centre);
        // The corner checks are skipped where the mark covers that corner.
        if (test.mark != Position(0, 0)) {
            EXPECT_EQ(Cell(0, 0), kCyan);
        }
        if (test.mark != Position(9, 4)) {
            EXPECT_EQ(Cell(9, 4), kBrown);
        }
        // Cells past the map's 10 by 5 cells show the backdrop, so the drawn area is only the
        // map's own size.
        EXPECT_EQ(Cell(10, 0), kBackdrop);
        EXPECT_EQ(Cell(0, 6), kBackdrop);
        EXPECT_EQ(Cell(31, 19), kBackdrop);
        EXPECT_EQ(Cell(test.mark.x, test.mark.y), kRed);
        EXPECT_EQ(Cell(test.mark.x, test.mark.y + 1), kRed);
        EXPECT_EQ(PixelAt(35, 197), kGrey) << "the frame keeps the window's size";
    }
}

}  // namespace
