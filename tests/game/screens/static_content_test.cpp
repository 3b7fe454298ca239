#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/text/locales_manager.hpp"
#include "game/screens/disclaimer.hpp"
#include "game/screens/game_over.hpp"
#include "game/screens/game_texts.hpp"
#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

using TestSupport::ButtonEvent;
using TestSupport::KeyEvent;
using TestSupport::MouseEvent;
using TestSupport::PlainEvent;
using TestSupport::WindowEvent;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGold = 0xFFD700;
constexpr std::uint32_t kKhaki = 0xF0E68C;
constexpr std::uint32_t kCyan = 0x00FFFF;

// Copying or moving would leave the laid-out lines viewing a string that is gone.
static_assert(!std::is_copy_constructible_v<Screens::Disclaimer> &&
              !std::is_move_constructible_v<Screens::Disclaimer> &&
              !std::is_copy_assignable_v<Screens::Disclaimer> &&
              !std::is_move_assignable_v<Screens::Disclaimer>);

/// The screen, counting how often it draws.
template <class Screen>
class Counted final : public Screen {
  public:
    int draws = 0;

  protected:
    void DrawContent() override {
        ++draws;
        Screen::DrawContent();
    }
};

class StaticContentTest : public TestSupport::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterGameTexts();
        Movra::Locales::LocalesManager::Instance().current = Movra::Locales::Language::English;
    }

    bool Clicked() const { return Named("click.sound").sound().IsPlaying(); }

    /// Runs a fresh screen of type Screen on the batches; its draws, and whether it clicked.
    template <class Screen>
    std::pair<int, bool> Run(std::vector<std::vector<SDL_Event>> batches) {
        Mix_HaltChannel(-1);
        Counted<Screen> screen;
        ClearQueue();
        FeedBatches(std::move(batches));
        screen.Run();
        return {screen.draws, Clicked()};
    }

    template <class Screen>
    void ExpectLeavesOnKeysNotOnTheMouse() {
        const std::vector<std::pair<const char*, SDL_Event>> leaving = {
            {"Space", KeyEvent(SDL_KEYDOWN, SDLK_SPACE)},
            {"Escape", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)},
            {"Return", KeyEvent(SDL_KEYDOWN, SDLK_RETURN)},
            {"left Ctrl", KeyEvent(SDL_KEYDOWN, SDLK_LCTRL)},
            {"left Shift", KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT)},
            {"pad A", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)},
            {"window close", PlainEvent(SDL_QUIT)},
        };
        for (const auto& [name, event] : leaving) {
            SCOPED_TRACE(name);
            // A first pass with nothing, then the key: the screen waits for it.
            const auto [draws, clicked] = Run<Screen>({{}, {event}});
            EXPECT_FALSE(ranOut);
            EXPECT_EQ(time.waits.size(), 2u);
            EXPECT_EQ(draws, 1);
            EXPECT_TRUE(clicked);
            time.waits.clear();
        }
        SCOPED_TRACE("mouse");
        const auto [draws, clicked] = Run<Screen>({{MouseEvent(SDL_MOUSEBUTTONDOWN, 160, 100)},
                                                   {MouseEvent(SDL_MOUSEBUTTONUP, 160, 100)}});
        // Only the close queued once the batches ran out ended it, with the click.
        EXPECT_TRUE(ranOut);
        EXPECT_EQ(draws, 1);
        EXPECT_TRUE(clicked);
    }

    template <class Screen>
    void ExpectDrawnOnceAndOnExpose() {
        const auto [draws, clicked] =
            Run<Screen>({{}, {}, {}, {KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}});
        EXPECT_EQ(draws, 1) << "passes without events draw nothing";
        const auto [redraws, clickedAgain] = Run<Screen>(
            {{WindowEvent(SDL_WINDOWEVENT_EXPOSED)}, {}, {KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}});
        EXPECT_EQ(redraws, 2);
        EXPECT_TRUE(clicked && clickedAgain);
    }
};

TEST_F(StaticContentTest, DisclaimerDrawsOnceAndAgainOnlyWhenExposed) {
    ExpectDrawnOnceAndOnExpose<Screens::Disclaimer>();
}

TEST_F(StaticContentTest, GameOverDrawsOnceAndAgainOnlyWhenExposed) {
    ExpectDrawnOnceAndOnExpose<Screens::GameOver>();
}

TEST_F(StaticContentTest, DisclaimerLeavesOnAKeyOrACloseWithTheClick) {
    ExpectLeavesOnKeysNotOnTheMouse<Screens::Disclaimer>();
}

TEST_F(StaticContentTest, GameOverLeavesOnAKeyOrACloseWithTheClick) {
    ExpectLeavesOnKeysNotOnTheMouse<Screens::GameOver>();
}

TEST_F(StaticContentTest, AKeyHeldSinceBeforeTheScreenDoesNotEndItAFreshPressDoes) {
    // Held through the hero's last frames, a key reaches the game-over screen as repeats only,
    // until it is let go; the player must see the screen before a press leaves it.
    for (const SDL_Keycode key : {SDLK_RETURN, SDLK_LCTRL, SDLK_ESCAPE, SDLK_SPACE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        const SDL_Event repeat = KeyEvent(SDL_KEYDOWN, key, true);
        const auto [draws, clicked] = Run<Screens::GameOver>({{repeat},
                                                              {repeat},
                                                              {repeat},
                                                              {KeyEvent(SDL_KEYUP, key)},
                                                              {},
                                                              {KeyEvent(SDL_KEYDOWN, key)}});
        EXPECT_FALSE(ranOut);
        EXPECT_EQ(time.waits.size(), 6u) << "the screen ended before the fresh press";
        EXPECT_EQ(draws, 1);
        EXPECT_TRUE(clicked);
        time.waits.clear();
    }
}

TEST_F(StaticContentTest, DisclaimerPlacesTitleBodyConfirmAndPrompt) {
    Screens::Disclaimer screen;
    struct Probe {
        int x;
        int y;
        std::uint32_t rgb;
    };
    // Every glyph of the test font is a full cell: a text is a solid bar of its colour.
    const Probe probes[] = {
        // "---- DISCLAIMER ----": 20 glyphs, 120 by 8, centred on (160, 10).
        {100, 6, kRed},
        {219, 13, kRed},
        {99, 10, kBlack},
        {220, 10, kBlack},
        {160, 5, kBlack},
        // The body from (4, 25), lines 9 pixels apart, wrapped at 52 glyphs.
        {4, 25, kGold},
        {3, 25, kBlack},
        {4, 24, kBlack},
        {4, 33, kBlack},
        {4, 34, kGold},
        // The confirm line, 49 glyphs, 294 wide, centred on (160, 185).
        {13, 181, kKhaki},
        {306, 188, kKhaki},
        {12, 185, kBlack},
        {307, 185, kBlack},
        {160, 180, kBlack},
        // "<press>": 42 wide, right edge at 318, centred on y 194.
        {276, 190, kCyan},
        {317, 197, kCyan},
        {318, 194, kBlack},
        {275, 194, kBlack},
    };
    std::vector<std::uint32_t> seen;
    FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}}, [&](std::size_t) {
        for (const Probe& probe : probes) {
            seen.push_back(Rgb(probe.x, probe.y));
        }
    });
    screen.Run();
    ASSERT_EQ(seen.size(), std::size(probes));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], probes[i].rgb) << probes[i].x << "," << probes[i].y;
    }
    // The English body takes 14 lines: the last ends on row 25 + 13 * 9 + 7 = 149.
    std::uint32_t lastRow = 0;
    std::uint32_t belowLast = 0;
    FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}}, [&](std::size_t) {
        lastRow = Rgb(4, 149);
        belowLast = Rgb(4, 151);
    });
    Screens::Disclaimer again;
    again.Run();
    EXPECT_EQ(lastRow, kGold);
    EXPECT_EQ(belowLast, kBlack);
}

TEST_F(StaticContentTest, GameOverCentresItsRedLineWithThePrompt) {
    Screens::GameOver screen;
    std::vector<std::uint32_t> seen;
    // "The game is over, VARNEK!": 25 glyphs, 150 by 8, centred on (160, 100).
    FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}}, [&](std::size_t) {
        seen = {Rgb(85, 96),  Rgb(234, 103), Rgb(84, 100),  Rgb(235, 100),
                Rgb(160, 95), Rgb(160, 104), Rgb(317, 194), Rgb(318, 194)};
    });
    screen.Run();
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{kRed, kRed, kBlack, kBlack, kBlack, kBlack, kCyan,
                                                kBlack}));
}

TEST_F(StaticContentTest, TextsComeInTheLanguageCurrentWhenTheScreenIsMade) {
    auto& texts = Movra::Locales::LocalesManager::Instance();
    texts.current = Movra::Locales::Language::Polish;
    Screens::GameOver polish;
    texts.current = Movra::Locales::Language::English;
    std::uint32_t beyondEnglish = 0;
    // "Koniec gry, VARNEKU!" is 20 glyphs: 120 wide from x 100, inside the English 150.
    FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_SPACE)}},
                [&](std::size_t) { beyondEnglish = Rgb(99, 100); });
    polish.Run();
    EXPECT_EQ(beyondEnglish, kBlack);
}

}  // namespace
