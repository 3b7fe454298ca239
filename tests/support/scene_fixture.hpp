#pragma once

#include <cstdint>
#include <string>

#include "support/window_settings.hpp"
#include "tests/support/animation_fixture.hpp"

namespace TestSupport {

inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kGreen = 0xFF00FF00;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;
inline constexpr std::uint32_t kYellow = 0xFFFFFF00;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kBlack = 0xFF000000;

/// The animation catalogue and manual clock, a 320 by 200 logical screen in the settings, and
/// resources for every drawable kind of scene object:
/// - images "red" and "green" (8 by 8, each with a collider over itself) and "white" (8 by 8,
///   no collider);
/// - the images matrix "pair": red and green side by side;
/// - the font "mono" of 8 by 8 glyphs, "A" red and "B" green, with a collider;
/// - the tile set "tiles" of 16 by 16 tiles 0 to 3 painted red, green, blue and yellow, each
///   with a collider "wall" over the whole tile.
class SceneObjectsTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        UseWindowSettings("scene test", 1, false);
        LoadGraphics("parts", 24, 8, R"({"gfx": {"images": [
            {"name.id": "red", "width": 8, "height": 8,
             "collider": {"name": "red.box", "type": "rectangle"}},
            {"name.id": "white", "offset.x": 8, "width": 8, "height": 8},
            {"name.id": "green", "offset.x": 16, "width": 8, "height": 8,
             "collider": {"name": "green.box", "type": "rectangle"}}]}})",
                     {{0, 0, 8, 8, kRed}, {8, 0, 8, 8, kWhite}, {16, 0, 8, 8, kGreen}});
        LoadGraphics("letters", 216, 8, R"({"gfx": {"fonts": [
            {"name.id": "mono", "char.size": {"width": 8, "height": 8},
             "letters.offset": {"x": 8, "y": 0},
             "collider": {"name": "letters", "type": "rectangle"}}]}})",
                     {{8, 0, 8, 8, kRed}, {16, 0, 8, 8, kGreen}});
        LoadGraphics("tiles", 64, 16, R"({"gfx": {"tilesets": [
            {"name.id": "tiles", "offset": {"x": 0, "y": 0},
             "tile.size": {"width": 16, "height": 16}, "columns": 4, "rows": 1,
             "colliders": [{"name": "wall", "type": "rectangle", "idxs": [0, 1, 2, 3]}]}]}})",
                     {{0, 0, 16, 16, kRed},
                      {16, 0, 16, 16, kGreen},
                      {32, 0, 16, 16, kBlue},
                      {48, 0, 16, 16, kYellow}});
        const auto matrix = dir.Write("pair.json", R"({"gfx": {"images.matrices": [
            {"name.id": "pair", "columns": 2, "resource.ref.ids": ["red", "green"]}]}})");
        catalogue.parseCompoundsJson(matrix.string(), {});
        ClearFrame();
    }
};

}  // namespace TestSupport
