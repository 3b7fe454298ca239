// The same scene drawn the way the renderer drew before it had a frame (SDL scaling every draw
// into the window) and through the frame (drawn at one pixel per logical pixel, scaled once by
// Present) must reach the window with identical pixels at every whole scale.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/color/color.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/core/geometry/polygon.hpp"
#include "engine/core/text/text_utils.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/render/frame_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/surface_scope.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/platform/render/window_scope.hpp"
#include "engine/resources/graphics/animation.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/resources/graphics/tile_set.hpp"
#include "support/temp_dir.hpp"

namespace {

using Movra::Color;
using Movra::ColorRGBA;
using Movra::Flip;
using Movra::Position;
using Movra::Rectangle;
using Movra::Size;
using namespace Movra::Resources;

constexpr int kLogicalWidth = 320;
constexpr int kLogicalHeight = 200;

/// A sheet whose every pixel differs from its neighbours and from its mirror image, with
/// transparent pixels among them and, when asked, half-transparent ones (the asset tree has
/// none).
std::uint32_t SheetPixel(int x, int y, bool halfTransparent) {
    if ((x + 2 * y) % 7 == 0) {
        return 0;
    }
    const std::uint32_t alpha = halfTransparent && (x / 4 + y / 3) % 3 == 0 ? 0x80 : 0xFF;
    const std::uint32_t red = (x * 5 + y) & 0xFF;
    const std::uint32_t green = (y * 9 + x / 2) & 0xFF;
    const std::uint32_t blue = (x * y + 40) & 0xFF;
    return alpha << 24 | red << 16 | green << 8 | blue;
}

/// Every pixel of the renderer's current target, ARGB, row by row.
std::vector<std::uint32_t> ReadPixels(const SDL2::RendererScope& renderer, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    EXPECT_EQ(SDL_RenderReadPixels(renderer.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   pixels.data(), width * 4),
              0)
        << SDL_GetError();
    return pixels;
}

/// How many pixels differ by more than tolerance in a channel, and where the first one is.
std::string Differences(const std::vector<std::uint32_t>& expected,
                        const std::vector<std::uint32_t>& actual, int width, int tolerance = 0) {
    if (expected.size() != actual.size()) {
        return "sizes differ";
    }
    int count = 0;
    std::string first;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        bool differs = false;
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>(expected[i] >> shift & 0xFF);
            const int b = static_cast<int>(actual[i] >> shift & 0xFF);
            differs = differs || a - b > tolerance || b - a > tolerance;
        }
        if (differs && count++ == 0) {
            first =
                " first at (" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ" + first;
}

/// A window at the scale of the test's parameter, its renderer in logical pixels, and the
/// scene's resources cut from one sheet texture.
class ScaledFrameTest : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        scale = GetParam();
        window = std::make_unique<SDL2::WindowScope>(
            "frame", Size(kLogicalWidth * scale, kLogicalHeight * scale), false);
        renderer =
            std::make_unique<SDL2::RendererScope>(*window, Size(kLogicalWidth, kLogicalHeight));
    }

    /// The scene's resources over a sheet with or without half-transparent pixels.
    void MakeScene(bool halfTransparent) {
        sheet = std::make_unique<SDL2::TextureScope>(*renderer, WriteSheet(halfTransparent));
        image = std::make_unique<Image>(1, *sheet, SDL2::Rect(0, 0, 24, 20), Position(5, 7),
                                        std::nullopt);
        std::vector<Frame> frames;
        for (int i = 0; i < 4; ++i) {
            frames.push_back({SDL2::Rect(32 + 16 * i, 0, 16, 16 - i), Position(3 + i, 15 - i)});
        }
        animation = std::make_unique<Animation>(
            2, *sheet, frames, 10, AnimationPlaybackMode::NormalLoop, std::nullopt, std::nullopt);
        std::vector<Position> ascii(Font::kAsciiGlyphCount);
        for (std::size_t b = 0; b < ascii.size(); ++b) {
            ascii[b] =
                Position(64 + static_cast<int>(b % 8) * 8, 32 + static_cast<int>(b / 8 % 4) * 8);
        }
        const std::vector<Position> none(Font::kTwoByteGlyphCount);
        font = std::make_unique<Font>(3, *sheet, SDL2::Rect(0, 0, 8, 8), ascii, none, none, none,
                                      std::nullopt);
        tiles =
            std::make_unique<TileSet>(4, *sheet, SDL2::Rect(0, 0, 16, 16),
                                      std::vector<Position>{{0, 32}, {16, 32}, {32, 32}, {48, 32}},
                                      std::unordered_map<int, TileCollider>{});
    }

    void TearDown() override {
        tiles.reset();
        font.reset();
        animation.reset();
        image.reset();
        sheet.reset();
        frame.reset();
        renderer.reset();
        window.reset();
        SDL_Quit();
    }

    std::string WriteSheet(bool halfTransparent) const {
        SDL2::SurfaceScope picture(128, 64, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<std::uint32_t*>(picture.surface->pixels);
        const int stride = picture.surface->pitch / 4;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 128; ++x) {
                pixels[y * stride + x] = SheetPixel(x, y, halfTransparent);
            }
        }
        const std::string path = (files.Path() / "sheet.png").string();
        EXPECT_EQ(IMG_SavePNG(picture.surface, path.c_str()), 0) << SDL_GetError();
        return path;
    }

    /// Tiles, images (plain, mirrored, translucent, tinted, partly off the screen), mirrored
    /// animation frames, text, every primitive, translucent fills and a darkening fade.
    void DrawScene() const {
        const SDL2::RendererScope& r = *renderer;
        {
            const SDL2::DrawColorScope sky(r, ColorRGBA(Color(20, 30, 60), 255));
            r.Clear();
        }
        const std::vector<int> row = {0, 1, 2, 3, -1, 2, 1, 0, 3, 3, 0, 1, 2, 1, 0, 2, 3, 1, 0, 2};
        tiles->DrawTilesRow(r, Position(0, 168), Flip{false, false}, row);
        tiles->DrawTilesRow(r, Position(-7, 184), Flip{true, false}, row);
        tiles->DrawTile(r, Position(300, 150), Flip{false, true}, 2);

        image->Draw(r, Position(30, 30), Flip{false, false}, std::nullopt, std::nullopt);
        image->Draw(r, Position(60, 30), Flip{true, false}, std::nullopt, std::nullopt);
        image->Draw(r, Position(90, 30), Flip{false, true}, std::nullopt, std::nullopt);
        image->Draw(r, Position(120, 30), Flip{true, true}, 128, std::nullopt);
        image->Draw(r, Position(150, 30), Flip{false, false}, std::nullopt, Color(255, 128, 0));
        image->Draw(r, Position(2, 190), Flip{false, false}, std::nullopt, std::nullopt);
        image->Draw(r, Position(318, 5), Flip{true, false}, 200, std::nullopt);

        for (unsigned int i = 0; i < 4; ++i) {
            const int x = 40 + static_cast<int>(i) * 30;
            animation->Draw(r, Position(x, 80), Flip{false, false}, i, std::nullopt, std::nullopt);
            animation->Draw(r, Position(x, 110), Flip{true, false}, i, std::nullopt, std::nullopt);
            animation->Draw(r, Position(x, 140), Flip{true, true}, i, 90, Color(128, 255, 128));
        }

        font->DrawText(r, Position(170, 70), Flip{false, false}, "Tiber Varnek!",
                       Movra::TextAlign::Left);
        font->DrawText(r, Position(240, 90), Flip{true, false}, "Q-81", Movra::TextAlign::Center);

        {
            const SDL2::DrawColorScope yellow(r, ColorRGBA(Color(250, 220, 40), 255));
            r.DrawLine(Position(180, 100), Position(300, 140));
            r.DrawLine(Position(170, 140), Position(175, 100));
            r.DrawRect(Rectangle(Position(200, 105), Size(40, 20)));
            r.DrawFrame(Rectangle(Position(250, 105), Size(50, 30)), 3);
            r.DrawCircle(Movra::Circle(Position(210, 150), 12));
            r.DrawPolygon(Movra::Polygon{{260, 145}, {300, 150}, {270, 165}});
            r.DrawPoint(Position(316, 196));
        }
        {
            const SDL2::DrawColorScope glass(r, ColorRGBA(Color(255, 255, 255), 96));
            r.FillRect(Rectangle(Position(10, 60), Size(100, 40)));
            r.DrawFrame(Rectangle(Position(5, 55), Size(110, 50)), 4);
        }
        {
            // A fade step: the sheet darkened for every draw of this block, then a translucent
            // black veil over part of the screen.
            const SDL2::TextureColorModScope fade(
                std::vector<const SDL2::TextureScope*>{sheet.get()}, Color(96, 96, 96));
            image->Draw(r, Position(200, 30), Flip{false, false}, std::nullopt, std::nullopt);
            font->DrawText(r, Position(170, 10), Flip{false, false}, "fading",
                           Movra::TextAlign::Left);
        }
        const SDL2::DrawColorScope veil(r, ColorRGBA(Color(0, 0, 0), 160));
        r.FillRect(Rectangle(Position(160, 0), Size(160, 60)));
    }

    /// The scene drawn the old way, straight into the window with SDL scaling every draw, then
    /// through the frame; returns both window pictures and the frame's own pixels.
    struct Pictures {
        std::vector<std::uint32_t> everyDrawScaled;
        std::vector<std::uint32_t> frame;
        std::vector<std::uint32_t> presented;
    };
    Pictures DrawBothWays() {
        Pictures pictures;
        DrawScene();
        pictures.everyDrawScaled = ReadPixels(*renderer, Width(), Height());
        {
            const SDL2::DrawColorScope black(*renderer, ColorRGBA(Color(0, 0, 0), 255));
            renderer->Clear();
        }
        frame = std::make_unique<SDL2::FrameScope>(*window, *renderer);
        DrawScene();
        pictures.frame = ReadPixels(*renderer, kLogicalWidth, kLogicalHeight);
        renderer->Present();
        SDL_SetRenderTarget(renderer->renderer, nullptr);
        pictures.presented = ReadPixels(*renderer, Width(), Height());
        renderer->ResetRenderTarget();
        return pictures;
    }

    int Width() const { return kLogicalWidth * scale; }
    int Height() const { return kLogicalHeight * scale; }

    int scale = 1;
    TestSupport::TempDir files;
    std::unique_ptr<SDL2::WindowScope> window;
    std::unique_ptr<SDL2::RendererScope> renderer;
    std::unique_ptr<SDL2::FrameScope> frame;
    std::unique_ptr<SDL2::TextureScope> sheet;
    std::unique_ptr<Image> image;
    std::unique_ptr<Animation> animation;
    std::unique_ptr<Font> font;
    std::unique_ptr<TileSet> tiles;
};

TEST_P(ScaledFrameTest, WindowGetsTheSamePixelsAsWhenEveryDrawWasScaled) {
    MakeScene(false);
    const Pictures pictures = DrawBothWays();
    EXPECT_EQ(Differences(pictures.everyDrawScaled, pictures.presented, Width()), "");
    // Read back, the frame holds the logical picture: every scale-th pixel of the window.
    std::vector<std::uint32_t> sampled;
    for (int y = 0; y < kLogicalHeight; ++y) {
        for (int x = 0; x < kLogicalWidth; ++x) {
            sampled.push_back(
                pictures
                    .everyDrawScaled[static_cast<std::size_t>(y * scale) * Width() + x * scale]);
        }
    }
    EXPECT_EQ(Differences(sampled, pictures.frame, kLogicalWidth), "");
}

// SDL's scaling copy rounds the blend of a half-transparent texture pixel down where the
// plain copy rounds it to the nearest level: such pixels may come out one level brighter.
TEST_P(ScaledFrameTest, HalfTransparentTexturePixelsBlendWithinOneLevel) {
    MakeScene(true);
    const Pictures pictures = DrawBothWays();
    EXPECT_EQ(Differences(pictures.everyDrawScaled, pictures.presented, Width(), 1), "");
}

INSTANTIATE_TEST_SUITE_P(WholeScales, ScaledFrameTest, testing::Values(1, 2, 3));

}  // namespace
