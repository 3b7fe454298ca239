/*
 * Checks the scope wrappers around SDL rendering state on a shared 320 by 200 window whose
 * renderer draws into a frame texture. Each scope saves a piece of state when made and puts it
 * back when destroyed: the draw colour, and the blend mode for translucent colours; the render
 * target; a texture's alpha or colour modulation. TextureScope is also checked as a file loader,
 * an empty texture, a composition of pieces cut from another texture, and a screenshot. PixelAt
 * reads from the current render target, which TexturePixelAt points at a texture for one read.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/color/color.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/render/render_target_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/surface_scope.hpp"
#include "engine/platform/render/texture_alpha_mod_scope.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "support/render_window.hpp"
#include "support/temp_dir.hpp"
#include "support/thrown.hpp"

namespace {

/// ARGB8888 pixel values.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kHalfWhite = 0x80FFFFFF;
constexpr std::uint32_t kTransparent = 0x00000000;

/// The shared 320 by 200 window and renderer, with a source picture for the texture tests.
class RenderScopesTest : public TestSupport::RenderWindowTest {
  protected:
    /// The pixel at x, y of a target texture.
    std::uint32_t TexturePixelAt(const SDL2::TextureScope& texture, int x, int y) const {
        // Saving the target first means the switch below is undone on return, so the caller's
        // target is unchanged after the read.
        SDL2::RenderTargetScope keep(*renderer);
        texture.SetAsRenderTarget(*renderer);
        // PixelAt reads whatever is the current render target, here the texture.
        return PixelAt(x, y);
    }

    /// Writes a 40 by 40 PNG: red, green and blue areas where the composition tests cut their
    /// pieces, and a half-transparent white pixel at 31, 1.
    std::string WriteSourcePng() const {
        SDL2::SurfaceScope picture(40, 40, SDL_PIXELFORMAT_ARGB8888);
        const SDL_Rect red{0, 0, 10, 10};
        const SDL_Rect green{10, 0, 20, 5};
        const SDL_Rect blue{30, 0, 5, 30};
        // The background fill differs from every probe colour, so a piece cut from the wrong place
        // shows as a mismatch.
        SDL_FillRect(picture.surface, nullptr, 0xFF808080);
        SDL_FillRect(picture.surface, &red, kRed);
        SDL_FillRect(picture.surface, &green, kGreen);
        SDL_FillRect(picture.surface, &blue, kBlue);
        const SDL_Rect half{31, 1, 1, 1};
        // This pixel lies inside the blue strip, so the blue piece carries one half-transparent
        // pixel at its own offset 1, 1.
        SDL_FillRect(picture.surface, &half, kHalfWhite);
        const std::string path = (dir.Path() / "source.png").string();
        // IMG_SavePNG returns 0 on success.
        EXPECT_EQ(IMG_SavePNG(picture.surface, path.c_str()), 0) << SDL_GetError();
        return path;
    }

    TestSupport::TempDir dir;
};

TEST_F(RenderScopesTest, TextureFromAFileHasThePicturesSize) {
    SDL2::TextureScope texture(*renderer, WriteSourcePng());
    EXPECT_EQ(texture.width, 40);
    EXPECT_EQ(texture.height, 40);
}

// A missing file fails inside SurfaceScope, and its exception message reaches the caller of
// TextureScope unchanged.
TEST_F(RenderScopesTest, TextureFromAMissingFileReportsTheSurfacesFailure) {
    const std::string missing = (dir.Path() / "missing.png").string();
    const std::string message = TestSupport::ThrownMessage<std::runtime_error>(
        [&] { SDL2::TextureScope texture(*renderer, missing); });
    EXPECT_EQ(message, "SDL2::SurfaceScope::SurfaceScope(const string&) IMG_Load(" + missing +
                           ") failed, error: " + SDL_GetError());
}

TEST_F(RenderScopesTest, EmptyTextureNeedsAtLeastOnePixelEachWay) {
    const std::string signature =
        "SDL2::TextureScope::TextureScope(const SDL2::RendererScope&, int, int, Uint32, "
        "SDL_TextureAccess)";
    // The texture is built and dropped at once, so only the constructor's exception matters.
    const auto make = [&](int w, int h) {
        SDL2::TextureScope texture(*renderer, w, h, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET);
    };
    // Zero and negative sizes both throw invalid_argument, and the message echoes the two values
    // given.
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([&] { make(0, 5); }),
              signature + " invalid width or height (0, 5), required >= 1");
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([&] { make(7, -2); }),
              signature + " invalid width or height (7, -2), required >= 1");
    SDL2::TextureScope texture(*renderer, 8, 4, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET);
    EXPECT_EQ(texture.width, 8);
    EXPECT_EQ(texture.height, 4);
}

// Pieces go left to right, two per row, each row as tall as its tallest piece. Row one holds the
// 10 by 10 red and 20 by 5 green pieces (width 30, height 10), and row two holds the 5 by 30 blue
// piece (height 30), giving 30 by 40.
TEST_F(RenderScopesTest, ComposedTextureLaysPiecesOutInRowsAndLeavesTheRestTransparent) {
    SDL2::TextureScope source(*renderer, WriteSourcePng());
    const std::vector<SDL2::Rect> pieces = {SDL2::Rect(0, 0, 10, 10), SDL2::Rect(10, 0, 20, 5),
                                            SDL2::Rect(30, 0, 5, 30)};
    SDL2::TextureScope composed(*renderer, source, 2, pieces);
    EXPECT_EQ(composed.width, 30);
    EXPECT_EQ(composed.height, 40);
    // Composing puts back the target it found, here the frame texture.
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), frame->texture.texture);

    struct Probe {
        int x, y;
        std::uint32_t expected;
    };
    // Gaps such as 10, 5 under the short green piece and 5, 10 beside the narrow blue one must
    // stay transparent. 1, 11 is the half-white pixel, carried with the blue piece to offset 0,
    // 10.
    const Probe probes[] = {{0, 0, kRed},          {9, 9, kRed},          {10, 0, kGreen},
                            {29, 4, kGreen},       {10, 5, kTransparent}, {29, 9, kTransparent},
                            {0, 10, kBlue},        {4, 39, kBlue},        {1, 11, kHalfWhite},
                            {5, 10, kTransparent}, {29, 39, kTransparent}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::to_string(probe.x) + "," + std::to_string(probe.y));
        EXPECT_EQ(TexturePixelAt(composed, probe.x, probe.y), probe.expected);
    }
    // Both the composed texture and its source must end up with alpha blending.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(composed.texture, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    SDL_GetTextureBlendMode(source.texture, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
}

TEST_F(RenderScopesTest, ComposingRestoresATextureTargetAndResetGoesBackToTheFrame) {
    SDL2::TextureScope source(*renderer, WriteSourcePng());
    SDL2::TextureScope target(*renderer, 16, 16, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_TARGET);
    target.SetAsRenderTarget(*renderer);
    // Composing while another texture is the target must put that texture back, not the frame.
    SDL2::TextureScope composed(*renderer, source, 1, {SDL2::Rect(0, 0, 4, 4)});
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), target.texture);
    // ResetRenderTarget returns to the frame texture, not to the window.
    renderer->ResetRenderTarget();
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), frame->texture.texture);
}

// Zero columns throws invalid_argument. An empty piece list gets as far as SDL_CreateTexture and
// fails there as runtime_error. Only the message prefix is compared, because SDL's error text
// varies.
TEST_F(RenderScopesTest, ComposingRejectsNoColumnsAndFailsOnNoPieces) {
    SDL2::TextureScope source(*renderer, WriteSourcePng());
    const std::string signature =
        "SDL2::TextureScope::TextureScope(const SDL2::RendererScope&, const SDL2::TextureScope&, "
        "int, const std::vector<SDL2::Rect>&)";
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([&] {
                  SDL2::TextureScope composed(*renderer, source, 0, {SDL2::Rect(0, 0, 4, 4)});
              }),
              signature + " invalid columns (0), required >= 1");
    const std::string empty = TestSupport::ThrownMessage<std::runtime_error>(
        [&] { SDL2::TextureScope composed(*renderer, source, 3, {}); });
    EXPECT_EQ(empty.rfind(signature + " SDL_CreateTexture(..) failed, error: ", 0), 0u) << empty;
}

TEST_F(RenderScopesTest, ScreenshotHoldsTheRenderedFrameAtOutputSize) {
    SDL_SetRenderDrawColor(renderer->renderer, 255, 0, 0, 255);
    renderer->Clear();
    const SDL_Rect box{10, 10, 5, 5};
    SDL_SetRenderDrawColor(renderer->renderer, 0, 255, 0, 255);
    SDL_RenderFillRect(renderer->renderer, &box);

    // Taken before Present, it copies the drawn frame at the renderer's output size of 320 by 200.
    SDL2::TextureScope screenshot(*renderer);
    EXPECT_EQ(screenshot.width, 320);
    EXPECT_EQ(screenshot.height, 200);

    SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
    renderer->Clear();
    // Drawing the screenshot over a black clear must bring back both colours. 15, 15 is just
    // outside the 5 by 5 box at 10, 10, so it reads red.
    screenshot.Render(*renderer);
    EXPECT_EQ(PixelAt(0, 0), kRed);
    EXPECT_EQ(PixelAt(12, 12), kGreen);
    EXPECT_EQ(PixelAt(15, 15), kRed);
    renderer->Present();
}

// A texture made with static access cannot be a render target, and SDL's refusal surfaces as a
// runtime_error naming SetAsRenderTarget.
TEST_F(RenderScopesTest, StaticTextureCannotBeATarget) {
    SDL2::TextureScope texture(*renderer, 4, 4, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC);
    const std::string message = TestSupport::ThrownMessage<std::runtime_error>(
        [&] { texture.SetAsRenderTarget(*renderer); });
    EXPECT_EQ(message.rfind("void SDL2::TextureScope::SetAsRenderTarget(const "
                            "SDL2::RendererScope&) const SDL_SetRenderTarget(..) failed, error: ",
                            0),
              0u)
        << message;
}

// Each scope restores the colour it found. An opaque colour leaves the blend mode alone, while
// alpha below 255 switches to BLEND and puts back the mode it saved.
TEST_F(RenderScopesTest, NestedDrawColourScopesRestoreInReverseAndTouchBlendOnlyWhenTranslucent) {
    struct DrawState {
        Uint8 r, g, b, a;
        SDL_BlendMode blend;
        bool operator==(const DrawState&) const = default;
    };
    const auto state = [&] {
        DrawState s{};
        SDL_GetRenderDrawColor(renderer->renderer, &s.r, &s.g, &s.b, &s.a);
        SDL_GetRenderDrawBlendMode(renderer->renderer, &s.blend);
        return s;
    };
    SDL_SetRenderDrawColor(renderer->renderer, 1, 2, 3, 4);
    SDL_SetRenderDrawBlendMode(renderer->renderer, SDL_BLENDMODE_ADD);
    {
        SDL2::DrawColorScope opaque(*renderer, Movra::ColorRGBA(Movra::Color(10, 20, 30), 255));
        EXPECT_EQ(state(), (DrawState{10, 20, 30, 255, SDL_BLENDMODE_ADD}));
        {
            SDL2::DrawColorScope translucent(*renderer,
                                             Movra::ColorRGBA(Movra::Color(40, 50, 60), 128));
            EXPECT_EQ(state(), (DrawState{40, 50, 60, 128, SDL_BLENDMODE_BLEND}));
        }
        EXPECT_EQ(state(), (DrawState{10, 20, 30, 255, SDL_BLENDMODE_ADD}));
        // An opaque scope must not put back a blend mode it never saved.
        SDL_SetRenderDrawBlendMode(renderer->renderer, SDL_BLENDMODE_MOD);
    }
    // MOD, set inside the opaque scope, survives that scope's end, since it saved no blend mode.
    // The colour still returns to 1, 2, 3, 4.
    EXPECT_EQ(state(), (DrawState{1, 2, 3, 4, SDL_BLENDMODE_MOD}));
}

TEST_F(RenderScopesTest, DrawColourScopeFillsInItsColour) {
    {
        SDL2::DrawColorScope blue(*renderer, Movra::ColorRGBA(Movra::Color(0, 0, 255), 255));
        // Clear fills with the current draw colour, so the scope's blue reaches the frame even
        // after the scope has ended.
        renderer->Clear();
    }
    EXPECT_EQ(PixelAt(100, 100), kBlue);
}

// Target scopes restore the target they found. Once the outer scope ends, the target is the frame
// texture, not null.
TEST_F(RenderScopesTest, RenderTargetScopesPutTheFrameBackNotTheWindow) {
    SDL2::TextureScope first(*renderer, 8, 8, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET);
    SDL2::TextureScope second(*renderer, 8, 8, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET);
    {
        SDL2::RenderTargetScope outer(*renderer);
        first.SetAsRenderTarget(*renderer);
        {
            SDL2::RenderTargetScope inner(*renderer);
            second.SetAsRenderTarget(*renderer);
        }
        EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), first.texture);
    }
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), frame->texture.texture);
    // Presenting in between a texture's drawing goes on into that texture afterwards.
    first.SetAsRenderTarget(*renderer);
    // Present must not change an active texture target.
    renderer->Present();
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), first.texture);
    renderer->ResetRenderTarget();
    renderer->Present();
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), frame->texture.texture);
    // Without a frame everything goes straight to the window, as before.
    frame.reset();
    // With the frame released, the window itself is the target, and SDL reports it as null.
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), nullptr);
    EXPECT_EQ(renderer->GetFrameTarget(), nullptr);
    {
        SDL2::RenderTargetScope outer(*renderer);
        first.SetAsRenderTarget(*renderer);
    }
    // The scope restores null, the window, rather than any frame texture.
    EXPECT_EQ(SDL_GetRenderTarget(renderer->renderer), nullptr);
}

// The scope restores the alpha it read at construction, even after direct changes inside it. With
// std::nullopt it changes nothing at first but still restores on exit, which discards the 33.
TEST_F(RenderScopesTest, AlphaScopeRestoresTheAlphaItRead) {
    SDL2::TextureScope texture(*renderer, 4, 4, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC);
    const auto alpha = [&] {
        Uint8 a = 0;
        SDL_GetTextureAlphaMod(texture.texture, &a);
        return a;
    };
    SDL_SetTextureAlphaMod(texture.texture, 200);
    {
        SDL2::TextureAlphaModScope scope(texture, std::uint8_t{50});
        EXPECT_EQ(alpha(), 50);
        scope.SetAlphaMod(10);
        EXPECT_EQ(alpha(), 10);
    }
    EXPECT_EQ(alpha(), 200);
    {
        SDL2::TextureAlphaModScope scope(texture, std::nullopt);
        EXPECT_EQ(alpha(), 200);
        SDL_SetTextureAlphaMod(texture.texture, 33);
    }
    EXPECT_EQ(alpha(), 200);
}

TEST_F(RenderScopesTest, ColourScopeTintsEveryListedTextureAndRestoresEach) {
    SDL2::TextureScope first(*renderer, 4, 4, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC);
    SDL2::TextureScope second(*renderer, 4, 4, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC);
    const auto tint = [](const SDL2::TextureScope& texture) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetTextureColorMod(texture.texture, &r, &g, &b);
        return std::vector<int>{r, g, b};
    };
    SDL_SetTextureColorMod(first.texture, 1, 2, 3);
    SDL_SetTextureColorMod(second.texture, 4, 5, 6);
    {
        // One colour tints every listed texture, and SetColorMod changes all of them together, yet
        // each texture gets back its own earlier tint.
        SDL2::TextureColorModScope scope({&first, &second}, Movra::Color{255, 0, 0});
        EXPECT_EQ(tint(first), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(tint(second), (std::vector<int>{255, 0, 0}));
        scope.SetColorMod(Movra::Color{0, 0, 9});
        EXPECT_EQ(tint(first), (std::vector<int>{0, 0, 9}));
        EXPECT_EQ(tint(second), (std::vector<int>{0, 0, 9}));
    }
    EXPECT_EQ(tint(first), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tint(second), (std::vector<int>{4, 5, 6}));
    {
        // A single texture with std::nullopt keeps its tint, and on exit 1, 2, 3 comes back,
        // undoing the 7, 7, 7.
        SDL2::TextureColorModScope scope(first, std::nullopt);
        EXPECT_EQ(tint(first), (std::vector<int>{1, 2, 3}));
        SDL_SetTextureColorMod(first.texture, 7, 7, 7);
    }
    EXPECT_EQ(tint(first), (std::vector<int>{1, 2, 3}));
}

// The logical size kept in the scope must agree with what SDL reports for the renderer.
TEST_F(RenderScopesTest, RendererKeepsItsLogicalSize) {
    EXPECT_EQ(renderer->logicalSize.width, 320);
    EXPECT_EQ(renderer->logicalSize.height, 200);
    int w = 0;
    int h = 0;
    SDL_RenderGetLogicalSize(renderer->renderer, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

}  // namespace

TEST_F(RenderScopesTest, RendererDrawsGeometryInTheCurrentColour) {
    {
        SDL2::DrawColorScope black(*renderer, Movra::ColorRGBA(Movra::Color(0, 0, 0), 255));
        renderer->Clear();
    }
    SDL2::DrawColorScope blue(*renderer, Movra::ColorRGBA(Movra::Color(0, 0, 255), 255));
    // A 2-pixel frame of 100 by 50 at 10, 20 spans 10, 20 to 109, 69, so 12, 22, just inside the
    // border, must stay black.
    renderer->DrawFrame(Movra::Rectangle({10, 20}, {100, 50}), 2);
    renderer->DrawLine(Movra::Position{200, 10}, Movra::Position{210, 10});
    renderer->DrawPoint(Movra::Position{300, 150});
    EXPECT_EQ(PixelAt(10, 20), kBlue);
    EXPECT_EQ(PixelAt(109, 69), kBlue);
    EXPECT_EQ(PixelAt(12, 22), 0xFF000000u);
    // The line's far end, 210, 10, is drawn as well.
    EXPECT_EQ(PixelAt(210, 10), kBlue);
    EXPECT_EQ(PixelAt(300, 150), kBlue);
}
