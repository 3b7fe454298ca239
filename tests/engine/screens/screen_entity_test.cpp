/*
 * Tests how screens draw lists of ScreenEntity, each holding an image or a text in its content
 * variant. RenderScreen draws them with the FadeIn, FadeOut or DrawOnce effect and then calls
 * onDone, and RenderEntities draws at a given strength. Other tests cover the helpers that centre
 * one picture or text. time.onDelay runs at each delay between frames, so a test can sample every
 * shown frame through Rgb. Each test also checks that texture colour modulations come back
 * afterwards, including when a draw throws.
 */
#include "engine/screens/screen_entity.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/screens/screen_base.hpp"
#include "support/screen_fixture.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Color;
using Movra::Position;
using Movra::TextAlign;
using Movra::Screens::ScreenBase;
namespace RenderEffect = Movra::Screens::RenderEffect;

// Colours as Rgb returns them, with red in the high byte.
constexpr std::uint32_t kOrange = 0xFF8000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kMagenta = 0xFF00FF;

// Draws through ScreenBase alone.
class TestScreen final : public ScreenBase {};

/// A text entity that cannot be made, to leave an entity's content without a value: the variant
/// drops its old value before it makes the new one in place.
struct Unmakeable {
    operator ScreenTextEntity() const { throw std::runtime_error("no text"); }
};

// Reads a texture's current colour modulation, so tests can check that a scope put it back.
Color ColorModOf(const SDL2::TextureScope& texture) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetTextureColorMod(texture.texture, &r, &g, &b);
    return Color(r, g, b);
}

/// A white 20 by 20 image centred on (50, 50) and the text "ab" in orange centred on
/// (200, 100), drawn over (194, 96) to (205, 103).
class ScreenEntityTest : public TestSupport::ScreenTest {
  protected:
    // Stops if the base SetUp failed fatally, so nothing is loaded into a half-built fixture.
    // entities[0] is always the image and entities[1] the text; several tests index them that way.
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        LoadImage("white.box", 20, 20, 0xFFFFFFFF);
        entities = {
            ScreenEntity(Position(50, 50), Image()),
            ScreenEntity(Position(200, 100), "ab", Font(), Color(255, 128, 0), TextAlign::Center)};
    }

    // Looked up by name in the catalogue on every call.
    const Movra::Resources::Image& Image() const { return Named("white.box").image(); }
    const Movra::Resources::Font& Font() const { return Named("terminal.font").font(); }

    /// An entity whose content has no value.
    ScreenEntity Valueless() const {
        // Starts as a valid text, and the failed emplace leaves the variant valueless. Returning
        // it copies the variant, and a copy of a valueless variant is valueless too.
        ScreenEntity entity(Position(0, 0), "x", Font(), Color(255), TextAlign::Default);
        try {
            entity.content.emplace<ScreenTextEntity>(Unmakeable{});
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(entity.content.valueless_by_exception());
        return entity;
    }

    /// Fills the frame with blue, so that a frame nobody cleared can be told.
    void PaintBlue() const {
        // Draws black again afterwards, so later drawing is not tinted blue.
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer->renderer);
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
    }

    /// Draws a magenta pixel at (5, 5) and counts its calls.
    std::function<void()> MarkDone() {
        // Captures this; doneCalls and the magenta point at (5, 5) show whether onDone ran and
        // whether it drew on the frame left on screen.
        return [this] {
            ++doneCalls;
            SDL_SetRenderDrawColor(renderer->renderer, 255, 0, 255, 255);
            SDL_RenderDrawPoint(renderer->renderer, 5, 5);
            SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
        };
    }

    std::vector<ScreenEntity> entities;
    int doneCalls = 0;
};

// Each frame is sampled at its delay: text pixel, image pixel and whether the mark is there. With
// 5 ms per frame, 510 ms gives about 102 frames, so the check asks only for more than 90. The
// first frame is black, brightness never falls, and onDone runs after the last delay, so no
// sampled frame shows the mark.
TEST_F(ScreenEntityTest, FadeInFollowsTheClockFromBlackAndFinishesOnceWithOnDone) {
    TestScreen screen;
    struct Frame {
        std::uint32_t text, image;
        bool done;
    };
    std::vector<Frame> frames;
    time.onDelay = [&] { frames.push_back({Rgb(200, 100), Rgb(50, 50), Rgb(5, 5) == kMagenta}); };
    screen.RenderScreen(entities, RenderEffect::FadeIn, 510, MarkDone());

    ASSERT_GT(frames.size(), 90u);
    EXPECT_EQ(frames.front().text, 0u);
    EXPECT_EQ(frames.front().image, 0u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // text >> 16 is the red channel of the orange text; image & 0xFF is the blue channel of
        // the white box.
        EXPECT_GE(frames[i].text >> 16, frames[i - 1].text >> 16) << "frame " << i;
        EXPECT_GE(frames[i].image & 0xFF, frames[i - 1].image & 0xFF) << "frame " << i;
        EXPECT_FALSE(frames[i].done) << "frame " << i;
    }
    // The last frame, at full strength with onDone drawn over it, is the one left on screen.
    EXPECT_EQ(Rgb(200, 100), kOrange);
    EXPECT_EQ(Rgb(50, 50), kWhite);
    EXPECT_EQ(Rgb(5, 5), kMagenta);
    EXPECT_EQ(doneCalls, 1);
    // One frame every 5 ms until the clock passes the duration.
    EXPECT_EQ(time.delays, std::vector<std::uint32_t>(frames.size(), 5));
    EXPECT_GT(time.GetTicks64(), 1000u + 510u);
    EXPECT_EQ(ColorModOf(Font().GetTexture()), Color(255));
    EXPECT_EQ(ColorModOf(Image().GetTexture()), Color(255));
}

// With zero duration, each fade shows its start frame once, behind a single 1 ms delay, and then
// ends on its end frame; DrawOnce never delays. onDone runs after FadeIn and DrawOnce but not
// after FadeOut.
TEST_F(ScreenEntityTest, TransitionsOverNoTimeShowTwoFramesOneMillisecondApart) {
    struct Case {
        int effect;
        std::uint32_t firstText, lastText;
        int doneCalls;
    };
    const Case cases[] = {{RenderEffect::FadeIn, 0, kOrange, 1},
                          {RenderEffect::FadeOut, kOrange, 0, 0},
                          {RenderEffect::DrawOnce, kOrange, kOrange, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        TestScreen screen;
        // The clock's record and doneCalls belong to the fixture and carry over between cases, so
        // they are cleared per case.
        time.delays.clear();
        doneCalls = 0;
        std::vector<std::uint32_t> shown;
        time.onDelay = [&] { shown.push_back(Rgb(200, 100)); };
        screen.RenderScreen(entities, c.effect, 0, MarkDone());
        if (c.effect == RenderEffect::DrawOnce) {
            EXPECT_TRUE(time.delays.empty());
        } else {
            EXPECT_EQ(time.delays, std::vector<std::uint32_t>{1});
            EXPECT_EQ(shown, std::vector<std::uint32_t>{c.firstText});
        }
        EXPECT_EQ(Rgb(200, 100), c.lastText);
        EXPECT_EQ(Rgb(5, 5) == kMagenta, c.doneCalls == 1);
        EXPECT_EQ(doneCalls, c.doneCalls);
    }
}

// At 50 %, orange (255, 128, 0) becomes 0x7F4000, 127 and 64, and white becomes 0x7F7F7F. At 0 %
// both are black. Pixel (100, 150) lies outside every entity and stays black.
TEST_F(ScreenEntityTest, StrengthDarkensTextColourAndPictureTexture) {
    TestScreen screen;
    struct Case {
        int percent;
        std::uint32_t text, image;
    };
    const Case cases[] = {{0, 0, 0}, {50, 0x7F4000, 0x7F7F7F}, {100, kOrange, kWhite}};
    // One scope on the image texture, made before the loop and passed to every call.
    SDL2::TextureColorModScope imageScope(Image().GetTexture(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        renderer->Clear();
        screen.RenderEntities(entities, c.percent, imageScope);
        EXPECT_EQ(Rgb(200, 100), c.text);
        EXPECT_EQ(Rgb(50, 50), c.image);
        EXPECT_EQ(Rgb(100, 150), 0u);
    }
}

// Each part ends in a different way: a complete fade-out, an onDone that throws, an unknown effect
// and a valueless entity. Every one must leave the font and image tints as set here.
TEST_F(ScreenEntityTest, ModulationsComeBackHoweverATransitionEnds) {
    TestScreen screen;
    SDL2::TextureColorModScope fontTint(Font().GetTexture(), Color(10, 20, 30));
    SDL2::TextureColorModScope imageTint(Image().GetTexture(), Color(40, 50, 60));
    const auto expectRestored = [&] {
        EXPECT_EQ(ColorModOf(Font().GetTexture()), Color(10, 20, 30));
        EXPECT_EQ(ColorModOf(Image().GetTexture()), Color(40, 50, 60));
    };

    screen.RenderScreen(entities, RenderEffect::FadeOut, 200, {});
    expectRestored();
    EXPECT_EQ(Rgb(200, 100), 0u);

    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] {
                  screen.RenderScreen(entities, RenderEffect::FadeIn, 0,
                                      [] { throw std::runtime_error("done failed"); });
              }),
              "done failed");
    expectRestored();

    // Unknown effects and value-less entities fail before anything is cleared or presented.
    PaintBlue();
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>(
                  [&] { screen.RenderScreen(entities, 3, 0, {}); }),
              "unimplemented renderEffect");
    expectRestored();
    // Still blue: effect 3 was refused before the frame was cleared.
    EXPECT_EQ(Rgb(100, 150), 0x0000FFu);

    const std::vector<ScreenEntity> broken = {entities[0], Valueless()};
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>(
                  [&] { screen.RenderScreen(broken, RenderEffect::FadeIn, 0, {}); }),
              "unimplemented ScreenEntity");
    // (50, 50) is still blue although the valid image comes first in broken, so every entity is
    // checked before any is drawn.
    EXPECT_EQ(Rgb(50, 50), 0x0000FFu);
    EXPECT_EQ(
        TestSupport::ThrownMessage<std::runtime_error>([&] { screen.RenderEntities(broken); }),
        "unimplemented ScreenEntity");
    expectRestored();
}

// The image keeps its own green tint, so white shows as 0x00FF00. Each text is drawn in its own
// colour whatever the font's tint, and the font's (1, 2, 3) is back afterwards.
TEST_F(ScreenEntityTest, FullStrengthKeepsPicturesAsTheyAreAndTintsEachTextForItself) {
    TestScreen screen;
    SDL2::TextureColorModScope imageTint(Image().GetTexture(), Color(0, 255, 0));
    SDL2::TextureColorModScope fontTint(Font().GetTexture(), Color(1, 2, 3));
    entities.emplace_back(Position(260, 20), "c", Font(), Color(0, 0, 255), TextAlign::Default);
    renderer->Clear();
    screen.RenderEntities(entities);
    EXPECT_EQ(Rgb(50, 50), 0x00FF00u);
    EXPECT_EQ(Rgb(200, 100), kOrange);
    EXPECT_EQ(Rgb(260, 20), 0x0000FFu);
    EXPECT_EQ(ColorModOf(Font().GetTexture()), Color(1, 2, 3));
}

TEST_F(ScreenEntityTest, LaidOutLinesStandAtTheirOwnPositions) {
    TestScreen screen;
    const std::string text = "ab cd";
    // Two glyphs fit the box's width, so each word takes a line of its own.
    auto lines =
        Font().LayoutText(Movra::Rectangle(Position(10, 20), Movra::Size(12, 50)), text, 2);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<ScreenEntity> list = {
        ScreenEntity(Position(200, 150), lines, Font(), Color(255, 255, 255))};
    screen.RenderScreen(list, RenderEffect::DrawOnce, 0, {});
    // The lines start at the box, not at the entity's (200, 150). The first covers x 10 to 21 and
    // y 20 to 27, two 6 by 8 glyphs. Rows 28 and 29 are a gap, and the second line starts at y 30.
    EXPECT_EQ(Rgb(10, 20), kWhite);
    EXPECT_EQ(Rgb(21, 27), kWhite);
    EXPECT_EQ(Rgb(10, 28), 0u);
    EXPECT_EQ(Rgb(10, 30), kWhite);
    EXPECT_EQ(Rgb(200, 150), 0u);
}

TEST_F(ScreenEntityTest, SetEntityColorRecoloursOnlyAnExistingText) {
    struct Case {
        unsigned int index;
        Color text;
    };
    // Only index 1, the text, takes the new colour. Index 0 is the image, and 2 and 1000 are past
    // the end; none of these throws or changes anything.
    const Case cases[] = {{1, Color(1, 2, 3)},
                          {0, Color(255, 128, 0)},
                          {2, Color(255, 128, 0)},
                          {1000, Color(255, 128, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Copied per case, so each case starts from the fixture's colours.
        std::vector<ScreenEntity> list = entities;
        Movra::Screens::SetEntityColor(list, c.index, Color(1, 2, 3));
        EXPECT_EQ(std::get<ScreenTextEntity>(list[1].content).colour, c.text);
        EXPECT_EQ(std::get<ScreenImageEntity>(list[0].content).image.GetId(), Image().GetId());
    }
}

// On the 320 by 200 screen, the 20 by 20 box centres at x 150 to 169 and y 90 to 109. "abc" is 18
// by 8, so it lands at x 151 to 168 and y 96 to 103. DrawCenteredText at y 20 fills rows 16 to 23,
// and the font's tint goes back to white.
TEST_F(ScreenEntityTest, CentredPicturesAndTexts) {
    TestScreen screen;
    screen.RenderImage("white.box", RenderEffect::DrawOnce, 0);
    EXPECT_EQ(Rgb(150, 90), kWhite);
    EXPECT_EQ(Rgb(169, 109), kWhite);
    EXPECT_EQ(Rgb(149, 90), 0u);
    EXPECT_EQ(Rgb(170, 109), 0u);

    screen.RenderText("abc", Font(), Color(0, 255, 0), RenderEffect::DrawOnce, 0, MarkDone());
    EXPECT_EQ(Rgb(151, 96), 0x00FF00u);
    EXPECT_EQ(Rgb(168, 103), 0x00FF00u);
    EXPECT_EQ(Rgb(150, 96), 0u);
    EXPECT_EQ(Rgb(160, 104), 0u);
    EXPECT_EQ(doneCalls, 1);

    renderer->Clear();
    screen.DrawCenteredText(20, "abc", Font(), Color(255, 0, 0));
    screen.DrawCenteredImage(Image().GetId());
    EXPECT_EQ(Rgb(151, 16), 0xFF0000u);
    EXPECT_EQ(Rgb(151, 24), 0u);
    EXPECT_EQ(Rgb(160, 100), kWhite);
    EXPECT_EQ(ColorModOf(Font().GetTexture()), Color(255));
}

// Unknown names fail in the catalogue's lookup with invalid_argument. A name that belongs to a
// font fails with bad_cast when read as an image. An unknown id throws out_of_range and also
// writes a line to std::cerr.
TEST_F(ScreenEntityTest, PicturesLookedUpByNameOrIdFailAsTheCatalogueDoes) {
    TestScreen screen;
    const std::string undefined =
        "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const string&) "
        "const undefined name.id=no.such.image";
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [&] { screen.RenderImage("no.such.image", RenderEffect::DrawOnce, 0); }),
              undefined);
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [&] { screen.DrawCenteredImage(std::string("no.such.image")); }),
              undefined);
    EXPECT_THROW(screen.RenderImage("terminal.font", RenderEffect::DrawOnce, 0), std::bad_cast);

    const Movra::Resources::Id missing = 999;
    const std::vector<std::function<void()>> byId = {
        [&] { screen.RenderImage(missing, RenderEffect::DrawOnce, 0); },
        [&] { screen.DrawCenteredImage(missing); }};
    for (const auto& call : byId) {
        // A new capture per call, so each call's stderr text is checked on its own.
        TestSupport::StreamCapture err(std::cerr);
        EXPECT_EQ(TestSupport::ThrownMessage<std::out_of_range>(call),
                  "Resource not found with id: 999");
        EXPECT_EQ(err.Text(), "Resource not found: id=999\n");
    }
}

}  // namespace
