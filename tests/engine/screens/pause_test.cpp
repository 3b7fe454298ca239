/*
 * Tests the pause menu Pause, which is built over a background texture. While a Pause lives, the
 * game clock stands and sound effects are paused. Its Run loop reads events each pass, moves a
 * three-item selection, and draws a black band with a highlight and centred texts. It sets exit
 * only for the main-menu item or a window close. ClockTicks puts the game clock on each test's
 * ManualTime and notes at every read whether effects were paused, which exposes the order of
 * pausing and resuming. Events arrive in per-pass batches through FeedBatches, whose callback runs
 * at each pass's wait.
 */
#include "engine/screens/pause.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/screens/settings.hpp"
#include "support/fresh_process.hpp"
#include "support/screen_fixture.hpp"
#include "support/screen_start_hook.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Locales::Language;
using Movra::Screens::Pause;
using TestSupport::KeyEvent;
using TestSupport::PlainEvent;

constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDimGrey = 0x696969;

/// What the game clock reads during these tests: the running test's manual time, noting at each
/// read whether effects were paused.
class ClockTicks final : public SDL2::TimeSource {
  public:
    // The paused state is recorded before the read, so each entry says what the mixer held when
    // the clock sampled its source; Mix_Paused(-1) counts paused channels.
    std::uint64_t GetTicks64() override {
        effectsPausedAtReads.push_back(Mix_Paused(-1) > 0);
        return time->GetTicks64();
    }
    void Delay(std::uint32_t ms) override { time->Delay(ms); }

    // A function-local static is one object for the whole process, so SetUp must point time at
    // each test's own clock.
    static ClockTicks& Instance() {
        static ClockTicks ticks;
        return ticks;
    }

    TestSupport::ManualTime* time = nullptr;
    std::vector<bool> effectsPausedAtReads;
};

/// The menu over a blue picture, with the game clock on this test's time.
class PauseTest : public TestSupport::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ClockTicks::Instance().time = &time;
        TestSupport::ClockSource::Instance().Follow(ClockTicks::Instance());
        // Seeing the clock move by exactly 5 when the manual time advances by 5 proves the game
        // clock now reads this test's time.
        const std::uint64_t before = Clock().GetTicks();
        time.Advance(5);
        ASSERT_EQ(Clock().GetTicks(), before + 5) << "the game clock reads another time source";
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 255, 255);
        renderer->Clear();
        // The texture is made while the frame is blue and is the picture the tests expect outside
        // the band; the frame is then cleared to black.
        background = std::make_unique<SDL2::TextureScope>(*renderer);
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
        renderer->Clear();
    }

    void TearDown() override {
        // This test's time goes with it.
        TestSupport::ClockSource::Instance().Follow(TestSupport::ProcessTime());
        background.reset();
        auto& texts = Movra::Locales::LocalesManager::Instance();
        // These singletons outlive the test, and the language test widens the list and switches to
        // Polish, so they go back to English and the Settings row to 0.
        texts.languages = {Language::English};
        texts.current = Language::English;
        Movra::Settings::SettingsManager::Instance().language = Language::English;
        Movra::Screens::Settings::selectedRow = 0;
        ScreenTest::TearDown();
    }

    static SDL2::GameClockCore& Clock() { return SDL2::GameClockCore::Instance(); }
    bool Clicked() const { return Named("click.sound").sound().IsPlaying(); }
    void PlayClick() const { Named("click.sound").sound().Play(); }

    /// Feeds batches, counting the passes that clicked: each wait notes a click of the pass
    /// before and silences it.
    void FeedCountingClicks(std::vector<std::vector<SDL_Event>> batches) {
        // Halting every channel once a click is counted means a click seen at the next wait was
        // started by the next pass.
        clicks = 0;
        FeedBatches(std::move(batches), [this](std::size_t) {
            if (Clicked()) {
                ++clicks;
                Mix_HaltChannel(-1);
            }
        });
    }

    std::unique_ptr<SDL2::TextureScope> background;
    int clicks = 0;
};

SDL_Event Down(SDL_Keycode key, bool repeat = false) {
    return KeyEvent(SDL_KEYDOWN, key, repeat);
}
SDL_Event Up(SDL_Keycode key) {
    return KeyEvent(SDL_KEYUP, key);
}

TEST_F(PauseTest, StopsGameTimeAndEffectsForItsLifetimeAndResumesTheEffectsFirst) {
    PlayClick();
    ASSERT_EQ(Mix_Playing(-1), 1);
    const std::uint64_t before = Clock().GetTicks();
    ClockTicks::Instance().effectsPausedAtReads.clear();
    {
        Pause pause(background.get());
        EXPECT_EQ(Mix_Paused(-1), 1);
        FeedBatches({{}, {}, {Down(SDLK_ESCAPE)}});
        pause.Run();
        // While the menu lives, even a minute of manual time leaves the game clock where it stood.
        time.Advance(60000);
        EXPECT_EQ(Clock().GetTicks(), before);
        EXPECT_EQ(Mix_Paused(-1), 1);
    }
    // The clock read its source when it stopped, before the effects were paused, and when it
    // went on, after they were resumed.
    EXPECT_EQ(ClockTicks::Instance().effectsPausedAtReads, (std::vector<bool>{false, false}));
    // After the menu is gone, the clock still reads the stop time: the 60000 ms that passed while
    // it stood are not counted.
    EXPECT_EQ(Clock().GetTicks(), before);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    time.Advance(7);
    // From here the clock follows its source again, so 7 ms more reads as before plus 7.
    EXPECT_EQ(Clock().GetTicks(), before + 7);
}

TEST_F(PauseTest, MadeWhileTheClockStandsItThrowsAndPausesNothing) {
    PlayClick();
    // This clock object stands the game clock before the menu is built, so the menu's own pause
    // finds it already standing.
    const SDL2::GameClock outer;
    try {
        Pause pause(background.get());
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "void SDL2::GameClockCore::Pause() GameClock already paused!");
    }
    // No effect was paused, so the menu stops the clock before it pauses effects, and the throw
    // leaves the mixer as it was.
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(PauseTest, UpAndDownMoveOncePerPressWrappingAroundWithAClick) {
    struct Case {
        const char* name;
        int from;
        std::vector<std::vector<SDL_Event>> batches;
        int to;
        int clicks;
    };
    // The three items wrap: up from 0 gives 2 and down from 2 gives 0. Auto-repeated downs are
    // ignored, so holding down moves once with one click. Up then down from 1 goes to 0 and back
    // to 1 with two clicks.
    const std::vector<Case> cases = {
        {"up from the first", 0, {{Down(SDLK_UP)}, {Up(SDLK_UP)}}, 2, 1},
        {"down from the last", 2, {{Down(SDLK_DOWN)}, {Up(SDLK_DOWN)}}, 0, 1},
        {"down held",
         0,
         {{Down(SDLK_DOWN)}, {Down(SDLK_DOWN, true)}, {Down(SDLK_DOWN, true)}, {}},
         1,
         1},
        {"down pressed twice",
         0,
         {{Down(SDLK_DOWN)}, {Up(SDLK_DOWN)}, {Down(SDLK_DOWN)}, {Up(SDLK_DOWN)}},
         2,
         2},
        {"up then down", 1, {{Down(SDLK_UP)}, {Up(SDLK_UP), Down(SDLK_DOWN)}}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pause pause(background.get());
        pause.selected = c.from;
        auto batches = c.batches;
        // Every case ends by releasing both arrows and then pressing escape, which leaves the menu
        // without exit.
        batches.push_back({Up(SDLK_UP), Up(SDLK_DOWN)});
        batches.push_back({Down(SDLK_ESCAPE)});
        FeedCountingClicks(batches);
        pause.Run();
        EXPECT_EQ(pause.selected, c.to);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(pause.exit);
        EXPECT_FALSE(ranOut);
    }
}

TEST_F(PauseTest, LeavesOnEscapePauseOrAChoiceAndExitsOnlyForTheMainMenuOrAClose) {
    struct Case {
        const char* name;
        int selected;
        SDL_Event event;
        bool exit;
    };
    // Item 0 is Continue and item 2 is the main menu; left control and joystick button 1 act like
    // Return.
    const Case cases[] = {
        {"escape", 1, Down(SDLK_ESCAPE), false},
        {"pause key", 2, Down(SDLK_p), false},
        {"confirm on continue", 0, Down(SDLK_RETURN), false},
        {"button on continue", 0, TestSupport::ButtonEvent(SDL_JOYBUTTONDOWN, 1), false},
        {"confirm on the main menu", 2, Down(SDLK_RETURN), true},
        {"button on the main menu", 2, Down(SDLK_LCTRL), true},
        {"window closed", 0, PlainEvent(SDL_QUIT), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pause pause(background.get());
        pause.selected = c.selected;
        time.waits.clear();
        FeedBatches({{c.event}});
        pause.Run();
        EXPECT_EQ(pause.exit, c.exit);
        // A single wait means the menu left in the very pass that read the event.
        EXPECT_EQ(time.waits.size(), 1u);
        EXPECT_FALSE(Clicked()) << "a choice makes no click";
        EXPECT_FALSE(ranOut);
    }
}

TEST_F(PauseTest, RepeatedPauseKeyDownsDoNotCloseItAndEachPassSleeps33Ms) {
    Pause pause(background.get());
    // Repeated key-downs of p and escape are ignored, so only the fresh escape in the fifth batch
    // closes the menu.
    FeedBatches({{Down(SDLK_p, true)},
                 {Down(SDLK_p, true), Down(SDLK_ESCAPE, true)},
                 {Down(SDLK_p, true)},
                 {Up(SDLK_p)},
                 {Down(SDLK_ESCAPE)}});
    pause.Run();
    EXPECT_EQ(time.waits.size(), 5u);
    // Five passes each sleep 33 ms except the last, which the close ends, so there are four
    // delays.
    EXPECT_EQ(time.delays, (std::vector<std::uint32_t>{33, 33, 33, 33}));
    EXPECT_FALSE(pause.exit);
}

TEST_F(PauseTest, DrawsABlackBandWithTheHighlightAndTheItemsCentred) {
    Pause pause(background.get());
    // At pass 0 the highlight is still on the first item; at pass 1 the Up has moved it to the
    // third.
    FeedBatches({{Down(SDLK_UP)}, {Down(SDLK_ESCAPE)}}, [&](std::size_t pass) {
        if (pass == 0) {
            // Outside the band the picture shows; the band covers rows 80 to 120.
            for (const int x : {0, 160, 319}) {
                EXPECT_EQ(Rgb(x, 79), kBlue);
                EXPECT_EQ(Rgb(x, 80), 0u);
                EXPECT_EQ(Rgb(x, 120), 0u);
                EXPECT_EQ(Rgb(x, 121), kBlue);
            }
            // The highlight under the first item: (80, 82, 160, 12).
            EXPECT_EQ(Rgb(80, 82), kDimGrey);
            // (80, 82, 160, 12) spans x 80 to 239 and y 82 to 93, so 239 and 93 are its last
            // pixels and 240 and 94 lie outside.
            EXPECT_EQ(Rgb(239, 93), kDimGrey);
            EXPECT_EQ(Rgb(79, 82), 0u);
            EXPECT_EQ(Rgb(240, 93), 0u);
            EXPECT_EQ(Rgb(80, 81), 0u);
            EXPECT_EQ(Rgb(80, 94), 0u);
            // "Continue", 8 glyphs of 6 by 8 centred on (160, 88), over the highlight.
            EXPECT_EQ(Rgb(136, 84), kWhite);
            EXPECT_EQ(Rgb(183, 91), kWhite);
            EXPECT_EQ(Rgb(135, 88), kDimGrey);
            EXPECT_EQ(Rgb(184, 88), kDimGrey);
            // "Settings" centred on (160, 100) over the band.
            EXPECT_EQ(Rgb(136, 96), kWhite);
            EXPECT_EQ(Rgb(183, 103), kWhite);
            EXPECT_EQ(Rgb(136, 95), 0u);
            EXPECT_EQ(Rgb(135, 100), 0u);
            EXPECT_EQ(Rgb(160, 104), 0u);
            // "Exit to Main Menu", 17 glyphs centred on (160, 112).
            EXPECT_EQ(Rgb(109, 108), kWhite);
            EXPECT_EQ(Rgb(210, 115), kWhite);
            EXPECT_EQ(Rgb(108, 112), 0u);
            EXPECT_EQ(Rgb(211, 112), 0u);
        } else {
            // Up from the first item highlights the third: 24 rows lower.
            EXPECT_EQ(Rgb(80, 106), kDimGrey);
            EXPECT_EQ(Rgb(80, 105), 0u);
            EXPECT_EQ(Rgb(80, 82), 0u);
        }
    });
    pause.Run();
    EXPECT_FALSE(ranOut);
}

// The settings screen starts on the language row, so one Right steps from English to the next
// listed language, Polish.
TEST_F(PauseTest, ALanguageChosenInTheSettingsShowsAtOnceAndTheirClosingConfirmIsNotSeenAgain) {
    auto& texts = Movra::Locales::LocalesManager::Instance();
    texts.languages = {Language::English, Language::Polish, Language::German};
    Movra::Settings::SettingsManager::Instance().setLanguage(Language::English);
    Movra::Screens::Settings::selectedRow = Movra::Screens::Settings::LanguageRow;

    Pause pause(background.get());
    int settingsRuns = 0;
    std::vector<std::string> firstItemAfterSettings;
    // The hook runs as each screen starts but acts only for the settings screen, where it queues
    // that screen's batches followed by the menu's remaining passes.
    TestSupport::ScreenStartHookScope hook([&](const Movra::Screens::ScreenBase& screen) {
        if (dynamic_cast<const Movra::Screens::Settings*>(&screen) == nullptr) {
            return;
        }
        ++settingsRuns;
        // From here on the settings screen pumps: Right on the language row, down to "back",
        // confirm; then the menu's own passes.
        FeedBatches({{Down(SDLK_RIGHT)},
                     {Up(SDLK_RIGHT)},
                     {Down(SDLK_DOWN)},
                     {Up(SDLK_DOWN)},
                     {Down(SDLK_RETURN)},
                     {},
                     {Down(SDLK_ESCAPE)}},
                    [&](std::size_t pass) {
                        if (pass == 5) {
                            firstItemAfterSettings.push_back(pause.items[0].text);
                            // "Kontynuuj" is one glyph wider than "Continue".
                            EXPECT_EQ(Rgb(133, 88), kWhite);
                            EXPECT_EQ(Rgb(186, 88), kWhite);
                        }
                    });
    });
    // Down to "Settings" and confirm.
    FeedBatches({{Down(SDLK_DOWN)}, {Up(SDLK_DOWN)}, {Down(SDLK_RETURN)}}, [&](std::size_t pass) {
        if (pass == 1) {
            EXPECT_EQ(Rgb(133, 88), 0u);
            EXPECT_EQ(Rgb(136, 88), kWhite);
        }
    });
    pause.Run();

    // One settings run shows that the Return which closed the settings did not choose Settings
    // again in the menu.
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_EQ(firstItemAfterSettings, std::vector<std::string>{"Kontynuuj"});
    EXPECT_EQ(pause.items[1].text, "Ustawienia");
    EXPECT_EQ(pause.items[2].text, "Wyjdź do menu głównego");
    EXPECT_EQ(pause.selected, 1);
    EXPECT_FALSE(pause.exit);
    EXPECT_EQ(Movra::Settings::SettingsManager::Instance().language, Language::Polish);
    EXPECT_FALSE(ranOut);
}

/// The menu on a logical screen of 400 by 240.
class PauseAtAnotherSizeTest : public PauseTest {
  protected:
    // The sizes are set in the constructor, so they are in place when the fixture's SetUp runs.
    PauseAtAnotherSizeTest() {
        logicalWidth = 400;
        logicalHeight = 240;
    }
};

TEST_F(PauseAtAnotherSizeTest, LaysTheMenuOutForTheLogicalScreen) {
    // The checks run in a fresh process and report through the returned list of failures.
    TestSupport::ExpectCleanInFreshProcess([this] {
        std::vector<std::string> failures;
        const auto expect = [&](int x, int y, std::uint32_t rgb) {
            if (Rgb(x, y) != rgb) {
                failures.push_back("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                   ") is " + std::to_string(Rgb(x, y)));
            }
        };
        Pause pause(background.get());
        renderer->Clear();
        pause.Draw();
        // The band covers rows 100 to 140; the items stand at y 108, 120, 132 around x 200;
        // the highlight spans x 100 to 299.
        expect(0, 99, kBlue);
        expect(0, 100, 0);
        expect(399, 140, 0);
        expect(399, 141, kBlue);
        expect(100, 102, kDimGrey);
        expect(299, 113, kDimGrey);
        expect(99, 102, 0);
        // Continue's 48 pixels centred on x 200 start at 176; Exit to Main Menu's 102 pixels start
        // at 149, four rows above its centre 132 at row 128.
        expect(176, 104, kWhite);
        expect(175, 108, kDimGrey);
        expect(176, 116, kWhite);
        expect(149, 128, kWhite);
        return failures;
    });
}

}  // namespace
