/*
 * Tests the shared screen base and the app screens built on it. ProcessEvents hands one queued
 * batch to each registered handler and marks only the first event of the batch as first. Hot keys
 * (F11, Alt with Return, F12) act once per press and change global settings that outlive a screen.
 * Other tests cover which window events ask for a redraw, keys held before a screen existed, and
 * how an app screen draws its prompt. The last tests check that the start hook sees each screen as
 * its Run begins, nested screens included.
 */
#include "engine/screens/screen_base.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/global_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/screens/app_screen_base.hpp"
#include "engine/screens/input_test_view.hpp"
#include "engine/screens/loading_assets.hpp"
#include "engine/screens/select_language.hpp"
#include "engine/screens/slide_show.hpp"
#include "support/screen_fixture.hpp"
#include "support/screen_start_hook.hpp"
#include "support/sdl_events.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Screens::ScreenBase;
using TestSupport::KeyEvent;
using TestSupport::WindowEvent;

// Pins that ScreenBase can be neither copied nor moved; a change that allowed either would stop
// this file compiling.
static_assert(!std::is_copy_constructible_v<ScreenBase> &&
              !std::is_move_constructible_v<ScreenBase>);
static_assert(!std::is_copy_assignable_v<ScreenBase> && !std::is_move_assignable_v<ScreenBase>);

// Adds nothing, so each test here exercises only what ScreenBase itself does.
class TestScreen final : public ScreenBase {};

/// Records what the pump hands it.
class Recorder final : public Movra::Input::EventHandlerInterface {
  public:
    // Reads event.key whatever the event type, so it suits tests that queue only key events; first
    // is stored per call and shows where a batch begins.
    void HandleEvent(const SDL_Event& event, bool first) override {
        keys.push_back(event.key.keysym.sym);
        firsts.push_back(first);
    }
    std::vector<SDL_Keycode> keys;
    std::vector<bool> firsts;
};

// Reads the global setting, which persists across screens, so the tests compare it with its
// earlier value rather than with a fixed one.
bool Fullscreen() {
    return Movra::Settings::SettingsManager::Instance().fullscreen;
}

// The global debug flag read after each step; it outlives any one screen.
bool DebugMode() {
    return Movra::GlobalContext::Instance().debugMode;
}

using ScreenBaseTest = TestSupport::ScreenTest;

// An empty pump waits once, for 10 ms, and hands nothing out; the clock then reads 1000. The three
// queued events then arrive in one call, flagged {true, false, false}, and Left still counts as
// held because no key-up for it came.
TEST_F(ScreenBaseTest, PumpHandsOutAQueuedBatchInOneCall) {
    TestScreen screen;
    Recorder hero;
    screen.inputManager.RegisterInputHandler(&hero);
    screen.ProcessEvents();
    EXPECT_TRUE(hero.keys.empty());
    EXPECT_EQ(time.waits, std::vector<int>{10});
    EXPECT_EQ(time.GetTicks64(), 1000u);

    Push(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    Push(KeyEvent(SDL_KEYUP, SDLK_a));
    screen.ProcessEvents();
    EXPECT_EQ(hero.keys, (std::vector<SDL_Keycode>{SDLK_a, SDLK_LEFT, SDLK_a}));
    EXPECT_EQ(hero.firsts, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(screen.inputState.IsLeft());
    // hero was declared after screen, so it is destroyed first; unregistering here keeps the input
    // manager from holding its address past that point.
    screen.inputManager.UnRegisterInputHandler(&hero);
}

// The press toggles full screen. Five batches of repeats leave it toggled once, and the key-up
// clears fullscreenLatch so that the next press can act again.
TEST_F(ScreenBaseTest, FullScreenKeyTogglesOncePerPressHoweverLongItIsHeld) {
    TestScreen screen;
    const bool before = Fullscreen();
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    screen.ProcessEvents();
    EXPECT_EQ(Fullscreen(), !before);
    for (int batch = 0; batch < 5; ++batch) {
        Push(KeyEvent(SDL_KEYDOWN, SDLK_F11, true));
        screen.ProcessEvents();
    }
    EXPECT_EQ(Fullscreen(), !before);
    Push(KeyEvent(SDL_KEYUP, SDLK_F11));
    screen.ProcessEvents();
    EXPECT_EQ(Fullscreen(), !before);
    EXPECT_FALSE(screen.fullscreenLatch);

    // Alt with Return is the same hot key, and that Return is no confirm.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_LALT));
    // Return arriving while Left Alt is down toggles full screen back and is not taken as confirm.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    screen.ProcessEvents();
    EXPECT_EQ(Fullscreen(), before);
    EXPECT_FALSE(screen.inputState.IsConfirm());
    Push(KeyEvent(SDL_KEYUP, SDLK_RETURN));
    Push(KeyEvent(SDL_KEYUP, SDLK_LALT));
    // Once both keys are up, a plain Return sets confirm and leaves full screen alone.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    screen.ProcessEvents();
    EXPECT_EQ(Fullscreen(), before);
    EXPECT_TRUE(screen.inputState.IsConfirm());
}

// In the inner screen, the repeats in both batches are ignored, so one press leaves the mode on.
// Because the key-up already came, the next screen starts unlatched and its first press turns the
// mode off again.
TEST_F(ScreenBaseTest, DebugKeyFlipsTheGlobalModeOnceAndTheNextScreenKeepsIt) {
    {
        TestScreen screen;
        Push(KeyEvent(SDL_KEYDOWN, SDLK_F12));
        Push(KeyEvent(SDL_KEYDOWN, SDLK_F12, true));
        screen.ProcessEvents();
        Push(KeyEvent(SDL_KEYDOWN, SDLK_F12, true));
        Push(KeyEvent(SDL_KEYUP, SDLK_F12));
        screen.ProcessEvents();
        EXPECT_TRUE(DebugMode());
    }
    TestScreen next;
    EXPECT_TRUE(DebugMode());
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F12));
    next.ProcessEvents();
    EXPECT_FALSE(DebugMode());
}

// Only SHOWN, EXPOSED, SIZE_CHANGED and RESTORED set redraw; every other listed id, the unnamed
// 200 among them, leaves it false.
TEST_F(ScreenBaseTest, OnlyWindowEventsThatLoseTheContentAskForARedraw) {
    struct Case {
        Uint8 id;
        bool redraw;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_SHOWN, true},        {SDL_WINDOWEVENT_EXPOSED, true},
                          {SDL_WINDOWEVENT_SIZE_CHANGED, true}, {SDL_WINDOWEVENT_RESTORED, true},
                          {SDL_WINDOWEVENT_MOVED, false},       {SDL_WINDOWEVENT_RESIZED, false},
                          {SDL_WINDOWEVENT_MINIMIZED, false},   {SDL_WINDOWEVENT_MAXIMIZED, false},
                          {SDL_WINDOWEVENT_FOCUS_LOST, false},  {SDL_WINDOWEVENT_NONE, false},
                          {SDL_WINDOWEVENT_HIDDEN, false},      {200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // A fresh screen per case, so redraw starts unset each time.
        TestScreen screen;
        // Calls HandleEvent directly, without the pump or its wait.
        screen.HandleEvent(WindowEvent(c.id), true);
        EXPECT_EQ(screen.redraw, c.redraw);
    }
    // The same ids under another event type are no window events.
    TestScreen screen;
    SDL_Event notAWindow = WindowEvent(SDL_WINDOWEVENT_EXPOSED);
    // Keeps the window payload but changes the type, showing that the handler checks the event
    // type before it reads the window id.
    notAWindow.type = SDL_USEREVENT;
    screen.HandleEvent(notAWindow, true);
    EXPECT_FALSE(screen.redraw);
}

// The first screen holds Escape, and no key-up follows. The second screen still starts with Escape
// not held, so held keys do not carry over.
TEST_F(ScreenBaseTest, AKeyHeldBeforeTheScreenIsNotHeldUntilItsNextEvent) {
    TestScreen first;
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    first.ProcessEvents();
    ASSERT_TRUE(first.inputState.IsEscape());
    TestScreen second;
    EXPECT_FALSE(second.inputState.IsEscape());
    // Escape's repeats do not make it held either; a fresh press does.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));
    // A repeat alone does not mark Escape held; only the up-then-down pair pushed next does.
    second.ProcessEvents();
    EXPECT_FALSE(second.inputState.IsEscape());
    Push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    second.ProcessEvents();
    EXPECT_TRUE(second.inputState.IsEscape());
}

// An app screen with an empty loop, so its constructor and drawing helpers can be tested on their
// own.
class PromptScreen final : public Movra::Screens::AppScreenBase {
  public:
    void Run() override {}
};

// The outer scope tints the font (10, 20, 30). DrawPressPrompt must still draw cyan and put that
// tint back. Seven glyphs of 6 pixels make 42 columns, x 276 to 317. Eight rows centred on 194
// make y 190 to 197. Columns 275 and 318 and rows 189 and 198 stay black.
TEST_F(ScreenBaseTest, PromptEndsCyanAtTheRightEdgeAndLeavesTheFontAsItWas) {
    PromptScreen screen;
    const SDL2::TextureScope& font = screen.terminalFont.GetTexture();
    SDL2::TextureColorModScope outer(font, Movra::Color(10, 20, 30));
    renderer->Clear();
    screen.DrawPressPrompt();
    // Seven glyphs of 6 pixels right-aligned at x 318, centred on y 194.
    EXPECT_EQ(Rgb(317, 194), 0x00FFFFu);
    EXPECT_EQ(Rgb(276, 190), 0x00FFFFu);
    EXPECT_EQ(Rgb(276, 197), 0x00FFFFu);
    EXPECT_EQ(Rgb(318, 194), 0u);
    EXPECT_EQ(Rgb(275, 194), 0u);
    EXPECT_EQ(Rgb(300, 189), 0u);
    EXPECT_EQ(Rgb(300, 198), 0u);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetTextureColorMod(font.texture, &r, &g, &b);
    EXPECT_EQ(Movra::Color(r, g, b), Movra::Color(10, 20, 30));
    // The screen's clickSound is the catalogue's own click.sound object, compared by address.
    EXPECT_EQ(&screen.clickSound, &Named("click.sound").sound());
}

class ScreenWithoutClickTest : public TestSupport::ScreenTest {
  protected:
    // Runs before the fixture's SetUp, so the click sound is left out of the catalogue.
    ScreenWithoutClickTest() { withClick = false; }
};

// Only constructing the screen is needed to throw: the catalogue's name lookup fails on
// click.sound.
TEST_F(ScreenWithoutClickTest, AScreenWithALoopNeedsTheClickSound) {
    const std::string message =
        TestSupport::ThrownMessage<std::invalid_argument>([] { PromptScreen screen; });
    EXPECT_EQ(message,
              "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const "
              "string&) const undefined name.id=click.sound");
}

/// Two pages of one text each.
class TwoPages final : public Movra::Screens::SlideShow {
  public:
    // A slide show that never needs a loaded resource beyond the terminal font.
    TwoPages() : SlideShow(0, 0) {}
    // Slide numbers up to 1 get one centred "page" text; above 1 there is none, which gives
    // exactly two pages, 0 and 1.
    std::optional<std::vector<ScreenEntity>> GetSlide(int number) override {
        if (number > 1) {
            return std::nullopt;
        }
        return std::vector<ScreenEntity>{ScreenEntity(Movra::Position(160, 100), "page",
                                                      terminalFont, Movra::Color(255),
                                                      Movra::TextAlign::Center)};
    }
};

/// A screen whose loop runs a nested slide show, then waits for Return.
class OuterScreen final : public Movra::Screens::AppScreenBase {
  public:
    // NotifyRunStart comes first, so the hook records the outer screen before the slide show. The
    // nested page is copied before slides is destroyed, and the loop then pumps until a quit or a
    // confirm arrives.
    void Run() override {
        NotifyRunStart();
        {
            TwoPages slides;
            slides.Run();
            nestedPage = slides.page;
        }
        inputState.Reset();
        while (!inputState.quit && !inputState.IsConfirm()) {
            ProcessEvents();
        }
    }
    int nestedPage = -1;
};

// When the slide show starts, the hook pushes Escape straight into the queue, so the slide show
// closes on page 0. Return comes only in the second fed batch, which ends the outer loop. ranOut
// false and no quit show that the loop ended on that Return, before the batches were used up.
TEST_F(ScreenBaseTest, StartHookLetsATestCloseANestedScreenAsItStarts) {
    std::vector<std::string> started;
    TestSupport::ScreenStartHookScope hook([&](const ScreenBase& screen) {
        if (dynamic_cast<const OuterScreen*>(&screen) != nullptr) {
            started.push_back("outer");
        } else if (dynamic_cast<const Movra::Screens::SlideShow*>(&screen) != nullptr) {
            started.push_back("slides");
            // Queued earlier, the outer screen's pump would have taken it.
            Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
        }
    });
    FeedBatches({{}, {KeyEvent(SDL_KEYDOWN, SDLK_RETURN)}});
    OuterScreen outer;
    outer.Run();
    EXPECT_EQ(started, (std::vector<std::string>{"outer", "slides"}));
    EXPECT_EQ(outer.nestedPage, 0);
    EXPECT_FALSE(ranOut);
    EXPECT_FALSE(outer.inputState.quit);
}

// Loads english.lang so that the language screen can be built. Each of the two rounds runs three
// screens; the hook records each start once, giving six names in order.
TEST_F(ScreenBaseTest, StartHookSeesEveryScreenStartOncePerRun) {
    LoadImage("english.lang", 48, 32, 0xFFFF0000);
    std::vector<std::string> started;
    TestSupport::ScreenStartHookScope hook([&](const ScreenBase& screen) {
        if (dynamic_cast<const Movra::Screens::SlideShow*>(&screen) != nullptr) {
            started.push_back("slides");
        } else if (dynamic_cast<const Movra::Screens::SelectLanguage*>(&screen) != nullptr) {
            started.push_back("language");
        } else if (dynamic_cast<const InputTestView*>(&screen) != nullptr) {
            started.push_back("input test");
        }
    });
    // Every wait of a pump brings a quit; the input test view, which does not wait, gets its
    // own.
    FeedBatches({});
    for (int run = 0; run < 2; ++run) {
        TwoPages slides;
        slides.Run();
        auto language = Movra::Screens::MakeSelectLanguage({Movra::Locales::Language::English});
        // The quit from the pump's wait makes Run give nothing back.
        EXPECT_EQ(language.Run(), std::nullopt);
        Push(TestSupport::PlainEvent(SDL_QUIT));
        InputTestView view;
        view.Run();
    }
    EXPECT_EQ(started, (std::vector<std::string>{"slides", "language", "input test", "slides",
                                                 "language", "input test"}));
}

}  // namespace
