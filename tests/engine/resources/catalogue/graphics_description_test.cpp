/*
 * Tests how graphics descriptions become images, animations, tile sets and fonts. Each test writes
 * a picture with its JSON description through LoadGraphics, then reads resources back by name and
 * compares rectangles, frames, anchors, colliders and Ids, or checks what a broken description
 * throws. Tests that reuse a name call catalogue.Release between loads, so each load starts from
 * an emptied catalogue. The last two tests draw a font and images on the fixture's renderer and
 * read back pixels.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/graphics/animation.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/resources/graphics/tile_set.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

using Movra::json;
using Movra::Resources::Animation;
using Movra::Resources::AnimationPlaybackMode;
using TestSupport::ThrownMessage;

class GraphicsDescriptionTest : public TestSupport::CatalogueTest {
  protected:
    /// The frames of the one animation described by entry on a 64 by 32 picture.
    std::vector<std::vector<int>> FramesOf(const std::string& entry) {
        // Every entry must be named anim. Default widths and heights are measured against the
        // strip's 64 by 32.
        LoadGraphics("strip", 64, 32, R"({"gfx": {"animations": [)" + entry + "]}}");
        std::vector<std::vector<int>> frames;
        for (const auto& frame : Named("anim").animation().GetFrames()) {
            // Each frame is flattened to x, y, w, h, anchor x and anchor y, so a whole list
            // compares in one EXPECT_EQ.
            frames.push_back({frame.rect.x, frame.rect.y, frame.rect.w, frame.rect.h,
                              frame.anchor.x, frame.anchor.y});
        }
        return frames;
    }
};

TEST_F(GraphicsDescriptionTest, ImagesTakeTheRestOfTheTextureByDefault) {
    LoadGraphics("pics", 64, 32, R"({"group": "game", "gfx": {"images": [
        {"name.id": "whole"},
        {"name.id": "corner", "offset.x": 48, "offset.y": 16, "anchor": "center"},
        {"name.id": "cut", "offset.x": 8, "width": 16, "height": 8, "anchor": {"x": 3, "y": 4},
         "collider": {"name": "box", "type": "rectangle"}}]}})");
    const auto& whole = Named("whole").image();
    // With no offsets or sizes an image covers the whole picture. An offset alone leaves the rest
    // of the texture, so corner is 64 - 48 = 16 by 32 - 16 = 16, and its center anchor is (8, 8).
    EXPECT_EQ(whole.GetRect(), SDL2::Rect(0, 0, 64, 32));
    const auto& corner = Named("corner").image();
    EXPECT_EQ(corner.GetRect(), SDL2::Rect(48, 16, 16, 16));
    EXPECT_EQ(corner.GetAnchor(), Movra::Position(8, 8));
    const auto& cut = Named("cut").image();
    EXPECT_EQ(cut.GetRect(), SDL2::Rect(8, 0, 16, 8));
    ASSERT_TRUE(cut.GetCollider().has_value());
    // cut's collider is its 16 by 8 size placed at minus the anchor (3, 4), so the rectangle is
    // held relative to the anchor.
    EXPECT_EQ(std::get<Movra::Rectangle>(cut.GetCollider()->GetShape()),
              Movra::Rectangle(Movra::Position(-3, -4), Movra::Size(16, 8)));
    // Ids follow the order of the entries.
    EXPECT_EQ(catalogue.CheckNameId("whole"), 0);
    EXPECT_EQ(catalogue.CheckNameId("cut"), 2);
}

TEST_F(GraphicsDescriptionTest, AnimationFramesInEveryForm) {
    struct Case {
        const char* what;
        const char* entry;
        std::vector<std::vector<int>> frames;  // x, y, w, h, anchor x, anchor y
    };
    // In the strip, frames start at x 0 and step by 16 despite offset.x 8, yet offset.y still
    // trims the default height to 32 - 4 = 28. With no width, offset.x 16 leaves one frame 64 - 16
    // = 48 wide at x 0. In a frame list the shared 16 by 16 size and center anchor (8, 8) apply
    // unless a frame sets its own: duplicate 3 repeats the first frame three times, duplicate 0
    // drops the second, and the third's 8 by 4 size puts bottom.right at (7, 3). With first and
    // count, x goes 8, 24, 40.
    const std::vector<Case> cases = {
        {"a strip ignores the offsets",
         R"({"name.id": "anim", "fps": 10, "width": 16, "offset.x": 8, "offset.y": 4})",
         {{0, 0, 16, 28, 0, 0},
          {16, 0, 16, 28, 0, 0},
          {32, 0, 16, 28, 0, 0},
          {48, 0, 16, 28, 0, 0}}},
        {"an offset only narrows the default width",
         R"({"name.id": "anim", "fps": 10, "offset.x": 16})",
         {{0, 0, 48, 32, 0, 0}}},
        {"duplicate repeats a frame and 0 drops it",
         R"({"name.id": "anim", "fps": 10, "width": 16, "height": 16, "anchor": "center",
             "frames": [{"x": 0, "y": 0, "duplicate": 3}, {"x": 8, "y": 8, "duplicate": 0},
                        {"x": 16, "y": 0, "width": 8, "height": 4, "anchor": "bottom.right"}]})",
         {{0, 0, 16, 16, 8, 8}, {0, 0, 16, 16, 8, 8}, {0, 0, 16, 16, 8, 8}, {16, 0, 8, 4, 7, 3}}},
        {"first and count step by the frame width",
         R"({"name.id": "anim", "fps": 10, "width": 16, "height": 16,
             "frames": {"first": {"x": 8, "y": 16}, "count": 3}})",
         {{8, 16, 16, 16, 0, 0}, {24, 16, 16, 16, 0, 0}, {40, 16, 16, 16, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FramesOf(c.entry), c.frames);
        // The next case's anim is read into an emptied catalogue.
        catalogue.Release();
    }
}

TEST_F(GraphicsDescriptionTest, PlaybackModeAndCount) {
    LoadGraphics("modes", 32, 8, R"({"gfx": {"animations": [
        {"name.id": "plain", "fps": 10, "width": 8},
        {"name.id": "reverse", "fps": 10, "width": 8, "playback.mode": "reverse"},
        {"name.id": "thrice", "fps": 10, "width": 8, "playback.mode": "pingpong", "ntimes": 3},
        {"name.id": "looping", "fps": 10, "width": 8, "playback.mode": "loop"}]}})");
    const auto& plain = Named("plain").animation();
    // With no playback.mode an animation plays normally once, and reverse alone also plays once.
    // ntimes sets the count for a non-loop mode, and loop keeps no count.
    EXPECT_EQ(plain.GetPlaybackMode(), AnimationPlaybackMode::NormalNTimes);
    EXPECT_EQ(plain.GetNTimes(), 1);
    EXPECT_EQ(Named("reverse").animation().GetPlaybackMode(), AnimationPlaybackMode::ReverseNTimes);
    EXPECT_EQ(Named("reverse").animation().GetNTimes(), 1);
    EXPECT_EQ(Named("thrice").animation().GetNTimes(), 3);
    EXPECT_EQ(Named("looping").animation().GetPlaybackMode(), AnimationPlaybackMode::NormalLoop);
    EXPECT_FALSE(Named("looping").animation().GetNTimes().has_value());
}

TEST_F(GraphicsDescriptionTest, BrokenAnimationsFailWithTheirErrors) {
    struct Case {
        const char* what;
        const char* entry;
        const char* message;  // empty: only the kind of error is checked
    };
    // A count together with either loop mode is a runtime_error, whatever the count is.
    const std::vector<Case> runtime = {
        {"ntimes in pingpong.loop",
         R"({"name.id": "a", "fps": 10, "playback.mode": "pingpong.loop", "ntimes": 2})",
         "'ntimes' can't be defined for any loop playbackmode!"},
        {"ntimes in loop", R"({"name.id": "a", "fps": 10, "playback.mode": "loop", "ntimes": 1})",
         "'ntimes' can't be defined for any loop playbackmode!"},
    };
    for (const Case& c : runtime) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ThrownMessage<std::runtime_error>([&] { FramesOf(c.entry); }), c.message);
        catalogue.Release();
    }
    // A missing rate fails before the frames are read, a wrong one after them.
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "frames": [{"x": 0}]})"), json::out_of_range);
    catalogue.Release();
    // With fps given as a string, the frames are read first, so the frame lacking y fails before
    // the rate does. With a valid strip instead, the rate's conversion fails as json::type_error.
    EXPECT_EQ(ThrownMessage<json::out_of_range>(
                  [&] { FramesOf(R"({"name.id": "anim", "fps": "x", "frames": [{"x": 0}]})"); }),
              "[json.exception.out_of_range.403] key 'y' not found");
    catalogue.Release();
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "fps": "x", "width": 16})"), json::type_error);
    catalogue.Release();
    // Zero widths or rates, an empty frame list, an unknown playback mode and a negative width are
    // all refused as std::invalid_argument.
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "fps": 10, "width": 0})"), std::invalid_argument);
    catalogue.Release();
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "fps": 0, "width": 16})"), std::invalid_argument);
    catalogue.Release();
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "fps": 5, "frames": []})"), std::invalid_argument);
    catalogue.Release();
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "fps": 5, "playback.mode": "sideways"})"),
                 std::invalid_argument);
    catalogue.Release();
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "fps": 5, "width": -16})"), std::invalid_argument);
    catalogue.Release();
    // A frame count that would exhaust memory is refused.
    EXPECT_THROW(FramesOf(R"({"name.id": "anim", "fps": 5,
                              "frames": [{"x": 0, "y": 0, "duplicate": 2000000000}]})"),
                 std::invalid_argument);
}

TEST_F(GraphicsDescriptionTest, DescriptionRulesCommonToEveryFile) {
    // Another kind's section, a root that is no object and a section that is no object give
    // nothing and no error; the texture stays loaded.
    LoadGraphics("other", 8, 8, R"({"sfx": {"sounds": [{"name.id": "x", "loop": 0}]}})");
    LoadGraphics("array", 8, 8, R"([1, 2])");
    LoadGraphics("scalar", 8, 8, R"({"gfx": 5})");
    // None of the three loads registered a name, so the sound named x in the sfx section was not
    // read here.
    EXPECT_TRUE(catalogue.resources.empty());
    EXPECT_THROW(catalogue.CheckNameId("x"), std::invalid_argument);

    // A group that is not a string is a json::type_error, and the JSON parser rejects comments.
    EXPECT_THROW(LoadGraphics("group", 8, 8, R"({"group": 5, "gfx": {}})"), json::type_error);
    EXPECT_THROW(LoadGraphics("comment", 8, 8, "{/* no */}"), json::parse_error);

    const std::string png = WriteGraphics("lonely", 8, 8, "{}");
    // The description is written and then deleted, so only the picture exists. The expected
    // message starts with the throwing function's full signature and changes with it.
    std::filesystem::remove(dir.Path() / "lonely.json");
    const std::string description = (dir.Path() / "lonely.json").string();
    EXPECT_EQ(ThrownMessage<std::runtime_error>(
                  [&] { catalogue.parseGraphicsJson(*renderer, png, description, {}); }),
              "void Movra::Resources::ResourceManagerCore::parseGraphicsJson(const "
              "SDL2::RendererScope&, const string&, const string&, "
              "const std::set<std::__cxx11::basic_string<char> >&) ifstream failed for " +
                  description);

    // Only PNG files are decoded.
    dir.Write("fake.png", "BM not a picture");
    dir.Write("fake.json", "{}");
    EXPECT_THROW(catalogue.parseGraphicsJson(*renderer, (dir.Path() / "fake.png").string(),
                                             (dir.Path() / "fake.json").string(), {}),
                 std::runtime_error);
}

TEST_F(GraphicsDescriptionTest, TileSetsCutTheirRegionRowByRow) {
    LoadGraphics("tiles", 96, 48, R"({"gfx": {"tilesets": [
        {"name.id": "none", "offset": {"x": 0, "y": 0}, "tile.size": {"width": 8, "height": 8},
         "columns": 0, "rows": 2},
        {"name.id": "region", "offset": {"x": 32, "y": 0}, "tile.size": {"width": 16, "height": 16},
         "columns": 4, "rows": 3, "colliders": [
           {"name": "ground", "type": "rectangle", "idxs": [5, 1, 40]},
           {"name": "edge", "linesegment": {"offset": {"x": 0, "y": 2}, "size": {"width": 15, "height": 0}},
            "idxs": [5, 6]}]}]}})");
    // A tile set of no columns keeps its name and Id but makes nothing; the next entry is read.
    const auto none = catalogue.CheckNameId("none");
    EXPECT_EQ(none, 0);
    // GetResource throws std::out_of_range for a registered Id that has no resource.
    EXPECT_THROW(catalogue.GetResource(none), std::out_of_range);

    const auto& tiles = Named("region").tileSet();
    // Four columns and three rows of 16 pixel tiles from (32, 0) give 12 origins, tile i at (32 +
    // 16 × (i % 4), 16 × (i / 4)). Tile 5 is (48, 16) and tile 11 is (80, 32).
    ASSERT_EQ(tiles.GetTileOrigins().size(), 12u);
    EXPECT_EQ(tiles.GetTileOrigins()[0], Movra::Position(32, 0));
    EXPECT_EQ(tiles.GetTileOrigins()[5], Movra::Position(48, 16));
    EXPECT_EQ(tiles.GetTileOrigins()[11], Movra::Position(80, 32));
    EXPECT_EQ(tiles.GetWidth(), 16);
    const auto& colliders = tiles.GetTileColliders();
    // Colliders are keyed by tile index. ground lists 5, 1 and 40 and edge lists 5 and 6, giving
    // the keys 1, 5, 6 and 40. Index 5 keeps ground although edge names it too, and a rectangle
    // given no size covers the whole 16 by 16 tile.
    EXPECT_EQ(colliders.size(), 4u);
    EXPECT_EQ(colliders.at(5).name, "ground");
    EXPECT_EQ(std::get<Movra::Rectangle>(colliders.at(5).shape),
              Movra::Rectangle(Movra::Position(0, 0), Movra::Size(16, 16)));
    EXPECT_EQ(colliders.at(6).name, "edge");
    EXPECT_EQ(colliders.at(40).name, "ground");
}

TEST_F(GraphicsDescriptionTest, ATileSetOfAsManyTilesAsAllowedLoads) {
    LoadGraphics("dots", 256, 256, R"({"gfx": {"tilesets": [{"name.id": "dots",
        "offset": {"x": 0, "y": 0}, "tile.size": {"width": 1, "height": 1},
        "columns": 256, "rows": 256}]}})");
    const auto& origins = Named("dots").tileSet().GetTileOrigins();
    // 256 by 256 one-pixel tiles give 65536 origins, the last at (255, 255).
    ASSERT_EQ(origins.size(), 65536u);
    EXPECT_EQ(origins.back(), Movra::Position(255, 255));
}

TEST_F(GraphicsDescriptionTest, BrokenTileSetsAndFontsFailWithTheirErrors) {
    // A tile set without offset, a collider without idxs and a collider without name each fail a
    // key lookup.
    const char* const outOfRange[] = {
        R"({"name.id": "t", "tile.size": {"width": 8, "height": 8}, "columns": 1, "rows": 1})",
        R"({"name.id": "t", "offset": {"x": 0, "y": 0}, "tile.size": {"width": 8, "height": 8},
            "columns": 1, "rows": 1, "colliders": [{"name": "c", "type": "rectangle"}]})",
        R"({"name.id": "t", "offset": {"x": 0, "y": 0}, "tile.size": {"width": 8, "height": 8},
            "columns": 1, "rows": 1, "colliders": [{"type": "rectangle", "idxs": [0]}]})",
    };
    for (const char* entry : outOfRange) {
        SCOPED_TRACE(entry);
        EXPECT_THROW(
            LoadGraphics("bad", 16, 16, std::string(R"({"gfx": {"tilesets": [)") + entry + "]}}"),
            json::out_of_range);
        catalogue.Release();
    }
    // A grid that would exhaust memory is refused.
    EXPECT_THROW(LoadGraphics("huge", 16, 16, R"({"gfx": {"tilesets": [{"name.id": "t",
        "offset": {"x": 0, "y": 0}, "tile.size": {"width": 1, "height": 1},
        "columns": 100000, "rows": 100000}]}})"),
                 std::invalid_argument);
    catalogue.Release();
    // A font without char.size, and one whose digits.offset lacks y, each fail a key lookup.
    EXPECT_THROW(LoadGraphics("font", 16, 16, R"({"gfx": {"fonts": [{"name.id": "f"}]}})"),
                 json::out_of_range);
    catalogue.Release();
    EXPECT_THROW(LoadGraphics("font", 16, 16, R"({"gfx": {"fonts": [{"name.id": "f",
        "char.size": {"width": 8, "height": 8}, "digits.offset": {"x": 0}}]}})"),
                 json::out_of_range);
}

TEST_F(GraphicsDescriptionTest, FontsDrawTheirTextByName) {
    // Cell 0 is blank; A and B are red and green, and a to z take the capitals' cells.
    LoadGraphics("letters", 216, 8, R"({"gfx": {"fonts": [
        {"name.id": "mono", "char.size": {"width": 8, "height": 8},
         "letters.offset": {"x": 8, "y": 0}}]}})",
                 {{8, 0, 8, 8, 0xFFFF0000}, {16, 0, 8, 8, 0xFF00FF00}});
    // The 216 pixel picture holds 27 cells of 8: the blank cell 0 and one cell per letter from
    // letters.offset x 8. A is the red cell at x 8 and B the green one at x 16.
    const auto& font = Named("mono").font();
    EXPECT_EQ(font.GetWidth(), 8);
    ClearFrame();
    font.DrawText(*renderer, {100, 50}, {}, "Ab?", Movra::TextAlign::Default);
    // Drawn from (100, 50), A fills x 100 to 107 in red, b takes B's green cell at 108 to 115, and
    // ? at 116 leaves the cleared black.
    EXPECT_EQ(PixelAt(100, 50), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(115, 57), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(116, 50), 0xFF000000u);
}

TEST_F(GraphicsDescriptionTest, ImagesDrawByNameWithTheirAnchor) {
    LoadGraphics("colours", 16, 8, R"({"gfx": {"images": [
        {"name.id": "red", "width": 8, "anchor": "center"},
        {"name.id": "green", "offset.x": 8}]}})",
                 {{0, 0, 8, 8, 0xFFFF0000}, {8, 0, 8, 8, 0xFF00FF00}});
    ClearFrame();
    Named("red").image().Draw(*renderer, {100, 50}, {}, std::nullopt, std::nullopt);
    Named("green").image().Draw(*renderer, {10, 10}, {}, std::nullopt, std::nullopt);
    // red is 8 by 8, its height defaulting to the picture's, with center anchor (4, 4), so drawing
    // at (100, 50) fills 96 to 103 by 46 to 53. green has no anchor and fills 10 to 17 from its
    // position.
    EXPECT_EQ(PixelAt(96, 46), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(103, 53), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(104, 54), 0xFF000000u);
    EXPECT_EQ(PixelAt(10, 10), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(17, 17), 0xFF00FF00u);
}

}  // namespace
