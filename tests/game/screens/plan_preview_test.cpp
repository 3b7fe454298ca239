/*
 * Tests PlanPreview, which draws the collected plan tiles and uncovered text patches of a
 * GameStatus and pauses the game clock and sound for as long as it exists. The fixture loads nine
 * single-colour tiles, a font whose glyphs are solid cells, and a looping sound. Shown builds a
 * preview and captures the whole frame at its first wait, before the Space that ends it is
 * handled. The tests check the pixel layout for nothing collected, one plan part and one text
 * part. They also cover the pause from construction to destruction, the 33 ms sleep per pump,
 * which inputs end the preview, and that a construction that throws leaves the clock and sound
 * running.
 */
#include "game/screens/plan_preview.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "game/play/rules/game_status.hpp"
#include "game/screens/game_texts.hpp"
#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

using TestSupport::ButtonEvent;
using TestSupport::KeyEvent;
using TestSupport::MouseEvent;
using TestSupport::PlainEvent;

// Colours are RGB after Frame() masks out the alpha byte.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kMagenta = 0xFF00FF;
// These must match the "tile.size" in the tileset JSON below.
constexpr int kTileWidth = 20;
constexpr int kTileHeight = 10;

/// Tile i of the plan is painted TileColour(i).
std::uint32_t TileColour(int i) {
    // For example, tile 0 is 0x102030 and tile 4 is 0x502030; tile 8, 0x902030, still fits in 24
    // bits, so all nine differ and none reaches the alpha byte.
    return 0x102030u + 0x100000u * static_cast<std::uint32_t>(i);
}

/// The plan's nine tiles of 20 by 10 in a row, a blackletter font of solid 8 by 10 cells, and a
/// sound that plays until stopped.
class PlanPreviewTest : public TestSupport::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::vector<TestSupport::PngFill> tiles;
        for (int i = 0; i < 9; ++i) {
            // Tile i fills x i*20 to i*20+19 of the one-row sheet, made opaque by OR-ing in the
            // alpha byte.
            tiles.push_back(
                {i * kTileWidth, 0, kTileWidth, kTileHeight, 0xFF000000 | TileColour(i)});
        }
        // Without this tileset the preview's constructor throws, which PlanPreviewWithoutTilesTest
        // relies on.
        if (withTiles) {
            LoadGraphics("plans", 9 * kTileWidth, kTileHeight, R"({"gfx": {"tilesets": [
                {"name.id": "v1.plans.tailset", "offset": {"x": 0, "y": 0},
                 "tile.size": {"width": 20, "height": 10}, "columns": 9, "rows": 1}]}})",
                         tiles);
        }
        // The single white 8 by 10 cell makes every glyph of this font a solid block in whatever
        // colour it is drawn.
        LoadGraphics("fraktur", 8, 10,
                     R"({"gfx": {"fonts": [{"name.id": "fraktur.font",
                         "char.size": {"width": 8, "height": 10}}]}})",
                     {{0, 0, 8, 10, 0xFFFFFFFF}});
        const auto wav = dir.Path() / "hum.wav";
        TestSupport::WriteToneWav(wav, 500);
        // A "loop" of -1 keeps the sound playing until it is stopped.
        dir.Write("hum.json", R"({"sfx": {"sounds": [{"name.id": "hum.sound", "loop": -1}]}})");
        catalogue().parseSampleJson(wav.string(), (dir.Path() / "hum.json").string(), {});
        RegisterGameTexts();
        // English fixes the texts and so the widths the layout checks assume.
        Movra::Locales::LocalesManager::Instance().current = Movra::Locales::Language::English;
    }

    void TearDown() override {
        // Halting every channel stops a hum started by a test from carrying into the next.
        Mix_HaltChannel(-1);
        ScreenTest::TearDown();
    }

    /// The whole frame last presented, row by row, as RGB.
    std::vector<std::uint32_t> Frame() const {
        // A 320 by 200 frame at 4 bytes per ARGB8888 pixel gives a pitch of 320 * 4.
        std::vector<std::uint32_t> pixels(320 * 200);
        EXPECT_EQ(SDL_RenderReadPixels(renderer->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), 320 * 4),
                  0);
        for (auto& pixel : pixels) {
            pixel &= kRgb;
        }
        return pixels;
    }

    /// The frame the preview shows for shownStatus, read at its first wait; Space then ends it.
    std::vector<std::uint32_t> Shown(const GameStatus& shownStatus) {
        PlanPreview preview(*renderer, shownStatus, clock);
        std::vector<std::uint32_t> frame;
        FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}}, [&](std::size_t) { frame = Frame(); });
        preview.Run();
        return frame;
    }

    SDL2::GameClockCore clock{time};
    // The status runs on the same clock the preview pauses.
    GameStatus status{1000, 1000, clock};
    bool withTiles = true;
};

TEST_F(PlanPreviewTest, WithNothingCollectedOnlyTheEmptyDossierLineShowsInMagenta) {
    const auto frame = Shown(status);
    ASSERT_EQ(frame.size(), 320u * 200u);
    // "V1 dossier: empty.": 18 glyphs of 6 by 8 centred on (160, 100).
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // 18 glyphs of 6 make 108 pixels; centred on x 160 that is 106..213, and 8 rows
            // centred on y 100 are 96..103.
            const bool text = x >= 106 && x < 214 && y >= 96 && y < 104;
            ASSERT_EQ(frame[y * 320 + x], text ? kMagenta : kBlack) << x << "," << y;
        }
    }
}

TEST_F(PlanPreviewTest, APlanPartShowsItsTileInTheThreeByThreePicture) {
    // The flag and the count are both set, as a real collection would.
    status.planParts[4] = true;
    status.planPartsCount = 1;
    const auto frame = Shown(status);
    const auto at = [&](int x, int y) { return frame[y * 320 + x]; };
    // Tile 4 at (1 + tw, th): 21..40 by 10..19; tiles 3 and 5 beside it are not collected.
    EXPECT_EQ(at(21, 10), TileColour(4));
    EXPECT_EQ(at(40, 19), TileColour(4));
    EXPECT_EQ(at(20, 15), kBlack);
    EXPECT_EQ(at(41, 15), kBlack);
    EXPECT_EQ(at(30, 9), kBlack);
    EXPECT_EQ(at(30, 20), kBlack);
    EXPECT_EQ(at(1, 0), kBlack);
}

TEST_F(PlanPreviewTest, ATextPartUncoversItsPatchOfTheDataInBlackLetters) {
    // Only text patch 11 is uncovered and no plan part is set.
    status.textParts[11] = true;
    status.textPartsCount = 1;
    const auto frame = Shown(status);
    const auto at = [&](int x, int y) { return frame[y * 320 + x]; };
    // Patch 11 is (240, 174), 80 by 27, to the bottom right corner.
    EXPECT_EQ(at(319, 174), kWhite);
    EXPECT_EQ(at(319, 199), kWhite);
    EXPECT_EQ(at(319, 173), kBlack);
    EXPECT_EQ(at(239, 199), kBlack);
    // Lines of 8-pixel glyphs centred on x 160 with their middles at y 124 + 10 k: line 5
    // (32 glyphs, 32..287) covers rows 169..178, line 6 (31 glyphs, 36..283) rows 179..188 and
    // line 7 (30 glyphs, 40..279) rows 189..198.
    EXPECT_EQ(at(240, 174), kBlack);
    EXPECT_EQ(at(287, 178), kBlack);
    EXPECT_EQ(at(288, 178), kWhite);
    EXPECT_EQ(at(283, 179), kBlack);
    EXPECT_EQ(at(284, 179), kWhite);
    EXPECT_EQ(at(279, 198), kBlack);
    EXPECT_EQ(at(280, 198), kWhite);
    EXPECT_EQ(at(250, 199), kWhite);
    // No plan part: no tile; outside the patch the letters stay black on black.
    EXPECT_EQ(at(1, 0), kBlack);
    // Outside the patch the letters still cover this point, yet it reads black.
    EXPECT_EQ(at(200, 184), kBlack);
}

TEST_F(PlanPreviewTest, ClockAndSoundStandStillFromConstructionToDestruction) {
    // The hum must be playing so that its pausing can be seen.
    Named("hum.sound").sound().Play();
    ASSERT_EQ(Mix_Playing(-1), 1);
    const std::uint64_t before = clock.GetTicks();
    {
        PlanPreview preview(*renderer, status, clock);
        // The pause takes effect at construction, before Run.
        EXPECT_EQ(Mix_Paused(-1), 1);
        // The fake time moves while the preview exists, but the game clock must not.
        time.Advance(500);
        FeedBatches({{}, {}, {KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}});
        preview.Run();
        EXPECT_EQ(clock.GetTicks(), before);
        EXPECT_EQ(Mix_Paused(-1), 1);
    }
    // After destruction the sound resumes, and the clock goes on from where it stood: only the
    // later 10 ms count, not the 500.
    EXPECT_EQ(Mix_Paused(-1), 0);
    time.Advance(10);
    EXPECT_EQ(clock.GetTicks(), before + 10);
}

TEST_F(PlanPreviewTest, ItSleeps33MsAfterEveryPumpThatDoesNotEndIt) {
    PlanPreview preview(*renderer, status, clock);
    FeedBatches({{}, {}, {KeyEvent(SDL_KEYDOWN, SDLK_RETURN)}});
    preview.Run();
    // Three waits but two delays: the pump that ends the preview does not sleep.
    EXPECT_EQ(time.waits.size(), 3u);
    EXPECT_EQ(time.delays, (std::vector<std::uint32_t>{33, 33}));
}

TEST_F(PlanPreviewTest, KeysButtonsAndACloseEndItTheMouseDoesNot) {
    // Counts queued SDL_QUIT events by peeking, without removing them.
    const auto quitsQueued = [] {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
    };
    const std::vector<std::pair<const char*, SDL_Event>> leaving = {
        {"Escape", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)},
        {"Return", KeyEvent(SDL_KEYDOWN, SDLK_RETURN)},
        {"Space", KeyEvent(SDL_KEYDOWN, SDLK_SPACE)},
        {"left Ctrl", KeyEvent(SDL_KEYDOWN, SDLK_LCTRL)},
        {"right Shift", KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT)},
        {"pad A", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)},
        {"pad Y", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y)},
        {"joystick button", ButtonEvent(SDL_JOYBUTTONDOWN, 0)},
    };
    for (const auto& [name, event] : leaving) {
        SCOPED_TRACE(name);
        PlanPreview preview(*renderer, status, clock);
        FeedBatches({{MouseEvent(SDL_MOUSEBUTTONDOWN, 160, 100)},
                     {MouseEvent(SDL_MOUSEBUTTONUP, 160, 100)},
                     {event}});
        preview.Run();
        // Three waits show that both mouse batches passed and only the third batch ended the
        // preview.
        EXPECT_EQ(time.waits.size(), 3u) << "the mouse did not end it, the key did";
        EXPECT_EQ(quitsQueued(), 0);
        // Waits are cleared so each input's count starts from zero.
        time.waits.clear();
    }
    SCOPED_TRACE("close");
    {
        PlanPreview preview(*renderer, status, clock);
        // The close ends the preview at its first wait, and the later batches are never pumped.
        FeedBatches({{PlainEvent(SDL_QUIT)}, {}, {KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}});
        preview.Run();
        EXPECT_EQ(time.waits.size(), 1u);
    }
    EXPECT_EQ(quitsQueued(), 1) << "the close is passed on to the screen below";
}

class PlanPreviewWithoutTilesTest : public PlanPreviewTest {
  protected:
    // This runs before SetUp, so SetUp skips loading the plans tileset.
    PlanPreviewWithoutTilesTest() { withTiles = false; }
};

TEST_F(PlanPreviewWithoutTilesTest, AFailedConstructionLetsClockAndSoundGoOn) {
    Named("hum.sound").sound().Play();
    const std::uint64_t before = clock.GetTicks();
    EXPECT_THROW(PlanPreview(*renderer, status, clock), std::invalid_argument);
    // The constructor threw before pausing anything, so the sound still plays and the clock still
    // moves.
    EXPECT_EQ(Mix_Paused(-1), 0);
    time.Advance(10);
    EXPECT_EQ(clock.GetTicks(), before + 10);
}

}  // namespace
