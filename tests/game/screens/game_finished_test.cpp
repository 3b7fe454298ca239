#include "game/screens/game_finished.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "game/screens/game_texts.hpp"
#include "support/manual_time.hpp"
#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"
#include "support/wav_file.hpp"

namespace {

using TestSupport::KeyEvent;
using TestSupport::PlainEvent;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kPicture = 0x20A040;
// The picture under the grey modulation of a flicker: each channel times 128 / 255.
constexpr std::uint32_t kGreyPicture = 0x105020;
constexpr std::uint32_t kFrame = 0x0000FF;
constexpr std::uint32_t kCyan = 0x00FFFF;

/// Glyphs 8 wide, so a scroll text of ten characters is 80 pixels long; a 100 by 60 picture
/// anchored at its centre and a frame that covers only the top rows of the screen.
class GameFinishedTest : public TestSupport::ScreenTest {
  protected:
    GameFinishedTest() { glyphWidth = 8; }

    void SetUp() override {
        ScreenTest::SetUp();
        LoadImage("retro.screen", 100, 60, 0xFF000000 | kPicture);
        LoadGraphics("end.screen", 320, 200,
                     R"({"gfx": {"images": [{"name.id": "end.screen", "anchor": "center"}]}})",
                     {{0, 0, 320, 4, 0xFF000000 | kFrame}});
        const auto wav = dir.Path() / "buzz.wav";
        TestSupport::WriteToneWav(wav, 500);
        dir.Write("buzz.json",
                  R"({"sfx": {"sounds": [{"name.id": "crt.buzz.sound", "loop": -1}]}})");
        catalogue().parseSampleJson(wav.string(), (dir.Path() / "buzz.json").string(), {});
        RegisterGameTexts();
        texts().current = Movra::Locales::Language::English;
        texts().AddText("GAME_FINISHED_SCROLL",
                        {{Movra::Locales::Language::English, "0123456789"}});
    }

    void TearDown() override {
        RegisterGameTexts();
        // The effects test turns the stored volume down; the next test of the process finds the
        // default.
        Movra::Settings::SettingsManager::Instance().soundFxVolume = 100;
        ScreenTest::TearDown();
    }

    static Movra::Locales::LocalesManagerCore& texts() {
        return Movra::Locales::LocalesManager::Instance();
    }

    /// Batches of nothing for passes passes, then Space.
    static std::vector<std::vector<SDL_Event>> SpaceAfter(std::size_t passes) {
        std::vector<std::vector<SDL_Event>> batches(passes);
        batches.push_back({KeyEvent(SDL_KEYDOWN, SDLK_SPACE)});
        return batches;
    }

    /// Game time for the flicker, apart from the screen's own sleeps.
    TestSupport::ManualTime gameTime{500};
    SDL2::GameClockCore clock{gameTime};
};

TEST_F(GameFinishedTest, ThePictureFlickersForTheFirstTenthOfEveryThreeSeconds) {
    Screens::GameFinished screen(clock);
    // The frame a pass draws reads the game time set at the wait before it.
    const std::uint64_t times[] = {3050, 3100, 5999, 6000};
    std::vector<std::vector<std::uint32_t>> frames;
    FeedBatches(SpaceAfter(std::size(times)), [&](std::size_t pass) {
        if (pass > 0) {
            // The picture's edges: 110..209 in place, 112..211 when shifted by a flicker.
            frames.push_back({Rgb(110, 92), Rgb(112, 92), Rgb(209, 92), Rgb(211, 92)});
        }
        if (pass < std::size(times)) {
            gameTime.Advance(times[pass] - clock.GetTicks());
        }
    });
    screen.Run();
    const std::vector<std::vector<std::uint32_t>> expected = {
        {kBlack, kGreyPicture, kGreyPicture, kGreyPicture},
        {kPicture, kPicture, kPicture, kBlack},
        {kPicture, kPicture, kPicture, kBlack},
        {kBlack, kGreyPicture, kGreyPicture, kGreyPicture},
    };
    EXPECT_EQ(frames, expected);
}

TEST_F(GameFinishedTest, TheTextScrollsOnePixelAPassAndComesBackAfterLeaving) {
    Screens::GameFinished screen(clock);
    EXPECT_EQ(screen.textSize.width, 80);
    EXPECT_EQ(screen.scrollX, 320);
    std::vector<int> xs;
    std::vector<std::uint32_t> edges;
    FeedBatches(SpaceAfter(402), [&](std::size_t pass) {
        xs.push_back(screen.scrollX);
        if (pass == 10) {
            // Left-aligned on y 146: the glyphs fill rows 142..149 from x 310.
            edges = {Rgb(310, 142), Rgb(309, 146), Rgb(317, 149), Rgb(310, 150), Rgb(100, 2)};
        }
    });
    screen.Run();
    ASSERT_EQ(xs.size(), 403u);
    EXPECT_EQ(xs[0], 320);
    EXPECT_EQ(xs[1], 319);
    EXPECT_EQ(xs[400], -80);
    EXPECT_EQ(xs[401], 320);
    EXPECT_EQ(xs[402], 319);
    // The frame is drawn over everything.
    EXPECT_EQ(edges, (std::vector<std::uint32_t>{kCyan, kBlack, kCyan, kBlack, kFrame}));
    // Every pass sleeps 16 ms after the pump, and the fades pass in between.
    EXPECT_EQ(std::count(time.delays.begin(), time.delays.end(), 16u), 402);
}

TEST_F(GameFinishedTest, EffectsPlayAtFullVolumeUntilTheScreenIsLeft) {
    auto& audio = Movra::Audio::AudioManager::Instance();
    Movra::Settings::SettingsManager::Instance().soundFxVolume = 40;
    audio.SetSfxVolume(40);
    Screens::GameFinished screen(clock);
    std::vector<int> during;
    bool buzzing = false;
    FeedBatches(SpaceAfter(1), [&](std::size_t) {
        during.push_back(audio.GetSfxVolume());
        buzzing = Named("crt.buzz.sound").sound().IsPlaying();
    });
    const std::uint64_t start = time.GetTicks64();
    std::uint64_t faded = 0;
    time.onWait = [&, feed = time.onWait] {
        if (faded == 0) {
            faded = time.GetTicks64() - start;
        }
        feed();
    };
    screen.Run();
    EXPECT_EQ(during, (std::vector<int>{100, 100}));
    EXPECT_TRUE(buzzing);
    EXPECT_EQ(audio.GetSfxVolume(), 40);
    // The buzz goes on; the click sounded on leaving.
    EXPECT_TRUE(Named("crt.buzz.sound").sound().IsPlaying());
    EXPECT_TRUE(Named("click.sound").sound().IsPlaying());
    // Three seconds of fade in before the first pass, two of fade out after the last.
    EXPECT_GE(faded, 3000u);
    EXPECT_LT(faded, 3100u);
    EXPECT_GE(time.GetTicks64() - start, faded + 16 + 2000);
    Mix_HaltChannel(-1);
    Movra::Settings::SettingsManager::Instance().soundFxVolume = 100;
    audio.SetSfxVolume(100);
}

TEST_F(GameFinishedTest, AWindowCloseEndsItAtOnceAndReachesTheScreenBelow) {
    const auto quitsQueued = [] {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
    };
    auto& audio = Movra::Audio::AudioManager::Instance();
    Movra::Settings::SettingsManager::Instance().soundFxVolume = 40;
    audio.SetSfxVolume(40);
    {
        Screens::GameFinished screen(clock);
        FeedBatches({{PlainEvent(SDL_QUIT)}, {}, {KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}});
        std::uint64_t closedAt = 0;
        time.onWait = [&, feed = time.onWait] {
            closedAt = time.GetTicks64();
            feed();
        };
        screen.Run();
        EXPECT_EQ(time.waits.size(), 1u) << "the close did not end the screen";
        // The window is going: no two seconds of fade out keep it, and no click sounds.
        EXPECT_LT(time.GetTicks64() - closedAt, 100u);
        EXPECT_FALSE(Named("click.sound").sound().IsPlaying());
        EXPECT_EQ(audio.GetSfxVolume(), 40);
    }
    EXPECT_EQ(quitsQueued(), 1) << "the close is passed on";
    ClearQueue();
    {
        Screens::GameFinished screen(clock);
        FeedBatches(SpaceAfter(1));
        screen.Run();
    }
    EXPECT_EQ(quitsQueued(), 0) << "no close seen, none passed on";
    Mix_HaltChannel(-1);
    Movra::Settings::SettingsManager::Instance().soundFxVolume = 100;
    audio.SetSfxVolume(100);
}

}  // namespace
