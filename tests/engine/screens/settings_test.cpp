/*
 * Tests for the Settings screen, driven through the ScreenTest fixture with scripted SDL key,
 * button and quit events fed in batches, one batch per pass of the screen's Run loop. Each test
 * sets the shared settings and locales singletons and the static Settings::selectedRow, builds a
 * screen with an optional on-change callback, and runs it until it leaves. The tests then inspect
 * the stored settings, the window, the audio volumes, the screen's text entities by index, and
 * pixels read back from the renderer. The static row and both singletons outlive a screen, so the
 * fixture resets them around every test and each table case resets them again.
 */
#include "engine/screens/settings.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "support/fresh_process.hpp"
#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Color;
using Movra::Locales::Language;
using Movra::Screens::Settings;
using TestSupport::KeyEvent;
using TestSupport::PlainEvent;
using OnChange = std::optional<std::function<void()>>;

// Packed 24-bit RGB values, compared with the fixture's Rgb readback of single pixels after
// drawing.
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGold = 0xFFD700;
constexpr std::uint32_t kDimGrey = 0x696969;

// Places in the entity list.
constexpr unsigned int kWindowed = 2;
// With 3 at the windowed index and 4 at the scaling label, the scaling choices fill 5 to 10, one
// per factor from 0 (automatic) to 5.
constexpr unsigned int kFullscreen = 3;
constexpr unsigned int kAutoScale = 5;
// After the six scale entries, 11 to 13 are the music, effects and intro labels, and 14 and 15 are
// the intro choices.
constexpr unsigned int kNo = 14;
constexpr unsigned int kYes = 15;
// The language names start at 18, after the left marker, then come the right marker and "back", so
// the list holds 20 entities plus one per shown name.
constexpr unsigned int kLeftMore = 17;

// Nine languages, enough for the three-name window to scroll at both ends; the window tests take
// prefixes of this list.
const std::vector<Language> kNine = {Language::English, Language::Polish,    Language::German,
                                     Language::French,  Language::Spanish,   Language::Italian,
                                     Language::Czech,   Language::Hungarian, Language::Slovak};

// Key events with no repeat flag, so a held key is only visible as several downs before one up.
SDL_Event Down(SDL_Keycode key) {
    return KeyEvent(SDL_KEYDOWN, key);
}
SDL_Event Up(SDL_Keycode key) {
    return KeyEvent(SDL_KEYUP, key);
}

// Throws std::bad_variant_access if the entity at the index holds no text, so a shifted layout
// fails loudly instead of reading the wrong field.
const ScreenTextEntity& TextEntity(const Settings& screen, unsigned int index) {
    return std::get<ScreenTextEntity>(screen.entities.at(index).content);
}
std::string TextOf(const Settings& screen, unsigned int index) {
    return std::get<std::string>(TextEntity(screen, index).text);
}
Color ColourOf(const Settings& screen, unsigned int index) {
    return TextEntity(screen, index).colour;
}

/// The screen with the nine offered languages, English current, the window at scale 1 and
/// volumes of 50.
class SettingsTest : public TestSupport::ScreenTest {
  protected:
    // The base SetUp runs first so the singletons and window exist before they are configured.
    void SetUp() override {
        ScreenTest::SetUp();
        // The settings screen offers only the locales manager's languages, so the list is widened
        // to nine here.
        Texts().languages = kNine;
        Stored().setLanguage(Language::English);
        Stored().musicVolume = 50;
        Stored().soundFxVolume = 50;
        Stored().introEnabled = true;
        // selectedRow is static and carries over from screen to screen, so every test starts it on
        // the mode row.
        Settings::selectedRow = Settings::ModeRow;
    }

    // Restores the singletons to one language before the base teardown, so later suites do not
    // inherit nine languages or a moved row.
    void TearDown() override {
        Texts().languages = {Language::English};
        Stored().setLanguage(Language::English);
        Settings::selectedRow = Settings::ModeRow;
        ScreenTest::TearDown();
    }

    static Movra::Settings::SettingsManagerCore& Stored() {
        return Movra::Settings::SettingsManager::Instance();
    }
    static Movra::Locales::LocalesManagerCore& Texts() {
        return Movra::Locales::LocalesManager::Instance();
    }
    static SDL_Window* Window() { return AppContext::Instance().window.window; }
    // The test reads the real SDL window flags, not the stored setting, to prove the switch
    // reached the window.
    static bool WindowFullscreen() {
        return (SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    static std::pair<int, int> WindowSize() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(Window(), &width, &height);
        return {width, height};
    }
    // True while the click sound is still playing, so callers halt all channels before each run to
    // keep an old click from counting.
    bool Clicked() const { return Named("click.sound").sound().IsPlaying(); }

    /// An on-change function that counts its calls and applies the volumes, as the callers'.
    OnChange Counting() {
        // Applying the volumes inside the callback matters: the row cases compare the audio
        // manager's volumes, which change only through this call.
        return OnChange([this] {
            ++changes;
            Movra::Screens::ApplyVolumeSettings();
        });
    }

    /// Feeds batches, then Escape, counting the passes that clicked: each wait notes a click
    /// of the pass before and silences it.
    void FeedThenLeave(std::vector<std::vector<SDL_Event>> batches,
                       std::function<void(std::size_t)> atWait = {}) {
        // Escape is always appended last, so every run ends; its own click is left playing and is
        // not counted, because no wait follows it.
        clicks = 0;
        batches.push_back({Down(SDLK_ESCAPE)});
        FeedBatches(std::move(batches), [this, atWait = std::move(atWait)](std::size_t pass) {
            // A click is counted at most once per wait and then halted, so two steps in one pass
            // would count as one.
            if (Clicked()) {
                ++clicks;
                Mix_HaltChannel(-1);
            }
            if (atWait) {
                atWait(pass);
            }
        });
    }

    // Calls of the on-change function in the current run; reset by hand before each table case.
    int changes = 0;
    int clicks = 0;
};

// Each case starts windowed, at scale 1 and in English, presses and releases one arrow on one row,
// and expects one step, one on-change call and one click.
TEST_F(SettingsTest, EachRowStepsItsSettingAtOnceAndCallsOnChangeAfterEveryStep) {
    struct Case {
        const char* name;
        int row;
        SDL_Keycode key;
        std::function<void()> arrange;
        std::function<void(const Settings&)> check;
    };
    // The audio manager singleton; the volume cases compare its levels with the stored ones.
    auto& audio = Movra::Audio::AudioManager::Instance();
    const std::vector<Case> cases = {
        {"mode right", Settings::ModeRow, SDLK_RIGHT, [] {},
         [&](const Settings& screen) {
             EXPECT_TRUE(Stored().fullscreen);
             EXPECT_TRUE(WindowFullscreen());
             // fullScreen is the screen's own 0 or 1 choice, shown by turning the full-screen
             // entity gold and the windowed one dim grey.
             EXPECT_EQ(screen.fullScreen, 1);
             EXPECT_EQ(ColourOf(screen, kFullscreen), Movra::Colors::Gold);
             EXPECT_EQ(ColourOf(screen, kWindowed), Movra::Colors::DimGray);
         }},
        {"mode left", Settings::ModeRow, SDLK_LEFT,
         [] { AppContext::Instance().SetFullscreen(true); },
         [&](const Settings& screen) {
             EXPECT_FALSE(Stored().fullscreen);
             EXPECT_FALSE(WindowFullscreen());
             EXPECT_EQ(screen.fullScreen, 0);
             EXPECT_EQ(ColourOf(screen, kWindowed), Movra::Colors::Gold);
         }},
        {"scale right", Settings::ScalingRow, SDLK_RIGHT, [] {},
         [&](const Settings& screen) {
             // Scale 2 of the 320 by 200 logical screen gives a 640 by 400 window; its entity sits
             // at 5 + 2.
             EXPECT_EQ(Stored().pixelScale, 2);
             EXPECT_EQ(WindowSize(), std::make_pair(640, 400));
             EXPECT_EQ(ColourOf(screen, kAutoScale + 2), Movra::Colors::Gold);
             EXPECT_EQ(ColourOf(screen, kAutoScale + 1), Movra::Colors::DimGray);
         }},
        {"scale left to auto", Settings::ScalingRow, SDLK_LEFT, [] {},
         [&](const Settings& screen) {
             // Automatic: the largest scale that fits the dummy desktop of 1024 by 768.
             EXPECT_EQ(Stored().pixelScale, 0);
             // 1024 / 320 and 768 / 200 both round down to 3, and 3 times 320 by 200 is 960 by
             // 600.
             EXPECT_EQ(WindowSize(), std::make_pair(960, 600));
             EXPECT_EQ(ColourOf(screen, kAutoScale), Movra::Colors::Gold);
         }},
        {"scale left at auto", Settings::ScalingRow, SDLK_LEFT,
         [] { AppContext::Instance().SetPixelScale(0); },
         [&](const Settings& screen) {
             // Left at automatic stays at 0: the scale does not wrap round to the largest factor.
             EXPECT_EQ(Stored().pixelScale, 0);
             EXPECT_EQ(screen.scale, 0);
         }},
        {"music right from 55", Settings::MusicRow, SDLK_RIGHT, [] { Stored().musicVolume = 55; },
         [&](const Settings& screen) {
             // 55 reads as level 5, since the level is the volume in tens rounded down; Right
             // gives level 6, stored as 60.
             EXPECT_EQ(screen.musicLevel, 6);
             EXPECT_EQ(Stored().musicVolume, 60);
             EXPECT_EQ(audio.GetMusicVolume(), 60);
         }},
        {"music left from 55", Settings::MusicRow, SDLK_LEFT, [] { Stored().musicVolume = 55; },
         [&](const Settings&) {
             // From level 5, Left gives 4 and stores 40, so the odd 5 is lost in both directions.
             EXPECT_EQ(Stored().musicVolume, 40);
             EXPECT_EQ(audio.GetMusicVolume(), 40);
         }},
        {"music right at 10", Settings::MusicRow, SDLK_RIGHT, [] { Stored().musicVolume = 100; },
         [&](const Settings& screen) {
             // Level 10 is the top: Right leaves 100 unchanged, though on-change is still called
             // and the click still plays.
             EXPECT_EQ(screen.musicLevel, 10);
             EXPECT_EQ(Stored().musicVolume, 100);
             EXPECT_EQ(audio.GetMusicVolume(), 100);
         }},
        {"effects right", Settings::EffectsRow, SDLK_RIGHT, [] { Stored().soundFxVolume = 30; },
         [&](const Settings& screen) {
             // 30 reads as level 3; Right gives 4, stored as 40.
             EXPECT_EQ(screen.soundEffectsLevel, 4);
             EXPECT_EQ(Stored().soundFxVolume, 40);
             EXPECT_EQ(audio.GetSfxVolume(), 40);
         }},
        {"effects left at 0", Settings::EffectsRow, SDLK_LEFT, [] { Stored().soundFxVolume = 0; },
         [&](const Settings&) {
             EXPECT_EQ(Stored().soundFxVolume, 0);
             EXPECT_EQ(audio.GetSfxVolume(), 0);
         }},
        {"intro right", Settings::IntroRow, SDLK_RIGHT, [] {},
         [&](const Settings& screen) {
             EXPECT_FALSE(Stored().introEnabled);
             // skipIntro counts up as the stored flag goes down: Right turns the intro off and
             // lights "yes" under "Skip intro".
             EXPECT_EQ(screen.skipIntro, 1);
             EXPECT_EQ(ColourOf(screen, kYes), Movra::Colors::Gold);
             EXPECT_EQ(ColourOf(screen, kNo), Movra::Colors::DimGray);
         }},
        {"intro left", Settings::IntroRow, SDLK_LEFT, [] { Stored().introEnabled = false; },
         [&](const Settings& screen) {
             EXPECT_TRUE(Stored().introEnabled);
             EXPECT_EQ(ColourOf(screen, kNo), Movra::Colors::Gold);
         }},
        {"language right", Settings::LanguageRow, SDLK_RIGHT, [] {},
         [&](const Settings& screen) {
             // Right moves one place along the offered list, English to Polish, and changes the
             // live locale as well as the stored one.
             EXPECT_EQ(Stored().language, Language::Polish);
             EXPECT_EQ(Texts().current, Language::Polish);
             EXPECT_EQ(screen.languageIndex, 1);
             // Every label is rebuilt at once in the new language; the pairs give entity index and
             // expected text.
             const std::pair<unsigned int, const char*> texts[] = {{0, "Ustawienia"},
                                                                   {1, "Tryb"},
                                                                   {2, "Okienkowy"},
                                                                   {3, "Pełny ekran"},
                                                                   {4, "Skalowanie"},
                                                                   {11, "Muzyka"},
                                                                   {12, "Efekty dźwiękowe"},
                                                                   {13, "Pomiń Intro"},
                                                                   {14, "nie"},
                                                                   {15, "tak"},
                                                                   {16, "Język"},
                                                                   {22, "wstecz"}};
             for (const auto& [index, text] : texts) {
                 EXPECT_EQ(TextOf(screen, index), text) << index;
             }
             // Index 19 is the middle of the three name slots; with Polish current (1 of 9) the
             // window still starts at 0, so Polish is the second name.
             EXPECT_EQ(TextOf(screen, 19), "Polski");
             EXPECT_EQ(ColourOf(screen, 19), Movra::Colors::Gold);
         }},
        {"language left at the first", Settings::LanguageRow, SDLK_LEFT, [] {},
         [&](const Settings& screen) {
             // Left at the first language stays put: the language list does not wrap.
             EXPECT_EQ(Stored().language, Language::English);
             EXPECT_EQ(screen.languageIndex, 0);
             EXPECT_EQ(TextOf(screen, 0), "Settings");
         }},
        {"language right at the last", Settings::LanguageRow, SDLK_RIGHT,
         [] { Stored().setLanguage(Language::Slovak); },
         [&](const Settings& screen) {
             EXPECT_EQ(Stored().language, Language::Slovak);
             // Right at the last language stays at index 8 for the same reason.
             EXPECT_EQ(screen.languageIndex, 8);
         }},
        {"back right", Settings::BackRow, SDLK_RIGHT, [] {},
         [&](const Settings&) {
             // Right on the back row changes no setting, yet on-change is still called once.
             EXPECT_FALSE(Stored().fullscreen);
             EXPECT_EQ(Stored().pixelScale, 1);
             EXPECT_EQ(Stored().language, Language::English);
         }},
    };
    // Every case resets the mode, scale and language itself, because the fixture's SetUp runs only
    // once for the whole table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppContext::Instance().SetFullscreen(false);
        AppContext::Instance().SetPixelScale(1);
        Stored().setLanguage(Language::English);
        c.arrange();
        // Halts all channels after arrange, so no sound left by an earlier case or by the setup is
        // read as this case's click.
        Mix_HaltChannel(-1);
        Settings::selectedRow = c.row;
        changes = 0;
        // The screen is built after arrange, so it reads the arranged values in its constructor.
        Settings screen(Counting());
        FeedThenLeave({{Down(c.key)}, {Up(c.key)}});
        screen.Run();
        EXPECT_EQ(changes, 1);
        // The step's click, then the one of leaving.
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(Clicked());
        // Moving left or right never changes the selected row.
        EXPECT_EQ(Settings::selectedRow, c.row);
        c.check(screen);
        // ranOut comes from the fixture; checking it false shows the screen left on the appended
        // Escape and did not run past the scripted batches.
        EXPECT_FALSE(ranOut);
    }
}

// Repeated downs with no up between them must step only once; stepping anew needs a release first.
TEST_F(SettingsTest, AKeyHeldStepsOnceAndTheModeIsSwitchedOncePerStep) {
    Settings::selectedRow = Settings::ModeRow;
    Settings screen(Counting());
    FeedThenLeave({{Down(SDLK_RIGHT)},
                   {Down(SDLK_RIGHT)},
                   {Down(SDLK_RIGHT)},
                   {Up(SDLK_RIGHT)},
                   {Down(SDLK_DOWN)},
                   {Up(SDLK_DOWN)},
                   {Down(SDLK_RIGHT)},
                   {Down(SDLK_RIGHT)},
                   {Up(SDLK_RIGHT)},
                   {Down(SDLK_RIGHT)}},
                  [&](std::size_t pass) {
                      // Pass 1 follows the first Right down, so full screen has just been switched
                      // on.
                      if (pass == 1) {
                          EXPECT_TRUE(Stored().fullscreen);
                          // Switched back behind the screen's back while Right is held: a
                          // second request would show.
                          AppContext::Instance().SetFullscreen(false);
                      }
                      // Pass 3 follows the release; the screen reads the setting again and shows
                      // windowed, so it does not keep a stale copy.
                      if (pass == 3) {
                          EXPECT_FALSE(Stored().fullscreen);
                          EXPECT_EQ(screen.fullScreen, 0) << "the screen follows the settings";
                      }
                  });
    screen.Run();
    // Three steps: full screen on, then scale 1 to 2, then 2 to 3; moving down a row does not call
    // on-change.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(Stored().fullscreen);
    // Right held on the scale row stepped once; pressed again, once more.
    EXPECT_EQ(Stored().pixelScale, 3);
    // Every wait of the run recorded a delay of 40 and there were ten of them, so the frame pace
    // stays even whatever the input.
    EXPECT_EQ(time.delays, std::vector<std::uint32_t>(10, 40));
    EXPECT_FALSE(ranOut);
}

// Up and down wrap at both ends and click once per move; Return or a button on any row other than
// back neither moves, clicks nor calls on-change.
TEST_F(SettingsTest, UpAndDownWrapAroundWithAClickAndConfirmActsOnlyOnBack) {
    struct Case {
        const char* name;
        int from;
        std::vector<std::vector<SDL_Event>> batches;
        int to;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"down on back", Settings::BackRow, {{Down(SDLK_DOWN)}, {Up(SDLK_DOWN)}}, 0, 1},
        {"up on mode", Settings::ModeRow, {{Down(SDLK_UP)}, {Up(SDLK_UP)}}, Settings::BackRow, 1},
        {"down held", 2, {{Down(SDLK_DOWN)}, {Down(SDLK_DOWN)}, {Down(SDLK_DOWN)}}, 3, 1},
        {"confirm on music",
         Settings::MusicRow,
         {{Down(SDLK_RETURN)}, {Up(SDLK_RETURN)}},
         Settings::MusicRow,
         0},
        {"button on language",
         Settings::LanguageRow,
         {{Down(SDLK_LCTRL)}, {Up(SDLK_LCTRL)}},
         Settings::LanguageRow,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::selectedRow = c.from;
        Mix_HaltChannel(-1);
        Settings screen(Counting());
        // Set after construction; that is harmless, since the constructor itself does not call
        // on-change.
        changes = 0;
        FeedThenLeave(c.batches);
        screen.Run();
        EXPECT_EQ(Settings::selectedRow, c.to);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(ranOut);
    }
}

// Each case sends a single event that should end the screen at once, so the run should wait only
// once.
TEST_F(SettingsTest, LeavesWithAClickOnConfirmOverBackOrOnEscapeOrACloseAnywhere) {
    struct Case {
        const char* name;
        int row;
        SDL_Event event;
    };
    const Case cases[] = {
        {"confirm on back", Settings::BackRow, Down(SDLK_RETURN)},
        {"button on back", Settings::BackRow, TestSupport::ButtonEvent(SDL_JOYBUTTONDOWN, 0)},
        {"escape on music", Settings::MusicRow, Down(SDLK_ESCAPE)},
        {"close on mode", Settings::ModeRow, PlainEvent(SDL_QUIT)},
    };
    // A blue draw colour is set before running so the test can see that the screen puts the
    // caller's colour back.
    SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 255, 255);
    // The cursor state is saved before the run, to check that the screen restores it.
    const int cursorBefore = SDL_ShowCursor(SDL_QUERY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::selectedRow = c.row;
        Settings screen(std::nullopt);
        time.waits.clear();
        FeedBatches({{c.event}}, [&](std::size_t) {
            // Cleared to black, with the cursor shown, while the screen runs.
            EXPECT_EQ(Rgb(0, 0), 0u);
            EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        });
        screen.Run();
        // One wait means the screen returned after the first batch, without needing another pass.
        EXPECT_EQ(time.waits.size(), 1u);
        EXPECT_TRUE(Clicked());
        Mix_HaltChannel(-1);
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        Uint8 a = 0;
        SDL_GetRenderDrawColor(renderer->renderer, &r, &g, &b, &a);
        // Only blue is checked, since blue is the one channel set to a non-zero value before the
        // run.
        EXPECT_EQ(b, 255) << "the draw colour is put back";
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), cursorBefore);
        EXPECT_FALSE(ranOut);
    }
    // Puts the draw colour back to black for later tests.
    SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
}

// At most three names are shown. The current name is kept in the middle where it can be, and the
// window is clamped to the list's ends. A dim grey marker on either side means more names are
// hidden that way; a black one means none are.
TEST_F(SettingsTest, ShowsAWindowOfThreeLanguagesAroundTheCurrentOne) {
    struct Case {
        std::size_t count;
        int current;
        int first;
        std::vector<int> x;
        bool hiddenLeft;
        bool hiddenRight;
    };
    // For 9 languages and current 8, the first shown name is 9 - 3 = 6, so the current name sits
    // in the last slot. Fewer names spread out: 3 at 162, 214 and 266, 2 at 180 and 250, and one
    // alone at 215.
    const Case cases[] = {
        {9, 0, 0, {162, 214, 266}, false, true},  {9, 1, 0, {162, 214, 266}, false, true},
        {9, 2, 1, {162, 214, 266}, true, true},   {9, 7, 6, {162, 214, 266}, true, false},
        {9, 8, 6, {162, 214, 266}, true, false},  {4, 2, 1, {162, 214, 266}, true, false},
        {3, 2, 0, {162, 214, 266}, false, false}, {2, 1, 0, {180, 250}, false, false},
        {1, 0, 0, {215}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " languages, current " + std::to_string(c.current));
        // Takes the first count languages of the nine, so the current index below always lies in
        // the list.
        Texts().languages.assign(kNine.begin(), kNine.begin() + static_cast<long>(c.count));
        Stored().setLanguage(kNine[c.current]);
        const Settings screen(std::nullopt);
        // Twenty fixed entities plus one per shown name; a mismatch would make every later index
        // wrong, so the test stops here.
        ASSERT_EQ(screen.entities.size(), 20 + c.x.size());
        EXPECT_EQ(screen.languageIndex, c.current);
        EXPECT_EQ(screen.entities[kLeftMore].position, Movra::Position(115, 130));
        EXPECT_EQ(TextOf(screen, kLeftMore), "...");
        EXPECT_EQ(ColourOf(screen, kLeftMore),
                  c.hiddenLeft ? Movra::Colors::DimGray : Movra::Colors::Black);
        for (std::size_t k = 0; k < c.x.size(); ++k) {
            const auto index = static_cast<unsigned int>(kLeftMore + 1 + k);
            const int shown = c.first + static_cast<int>(k);
            EXPECT_EQ(screen.entities[index].position, Movra::Position(c.x[k], 130));
            EXPECT_EQ(TextOf(screen, index), Texts().nativeNames.at(kNine[shown]));
            EXPECT_EQ(ColourOf(screen, index),
                      shown == c.current ? Movra::Colors::Gold : Movra::Colors::DimGray);
            EXPECT_EQ(TextEntity(screen, index).align, Movra::TextAlign::Center);
        }
        // The right marker and "back" follow the last shown name, so their indices move with the
        // number of names.
        const auto rightMore = static_cast<unsigned int>(kLeftMore + 1 + c.x.size());
        EXPECT_EQ(screen.entities[rightMore].position, Movra::Position(315, 130));
        EXPECT_EQ(TextEntity(screen, rightMore).align, Movra::TextAlign::Right);
        EXPECT_EQ(ColourOf(screen, rightMore),
                  c.hiddenRight ? Movra::Colors::DimGray : Movra::Colors::Black);
        EXPECT_EQ(TextOf(screen, rightMore + 1), Texts().GetText("back"));
    }
}

// Level bars are 20 pixels per level inside a 200-pixel bar from x 115. Each has a one-pixel
// silver frame, and the selected row gets a gold frame.
TEST_F(SettingsTest, DrawsGreenLevelBarsInSilverFramesAndTheSelectionInGold) {
    Stored().musicVolume = 30;
    Stored().soundFxVolume = 100;
    Settings::selectedRow = Settings::MusicRow;
    Settings screen(std::nullopt);
    renderer->Clear();
    screen.Draw();
    // Music at level 3: (115, 63) to (174, 77).
    EXPECT_EQ(Rgb(115, 63), kGreen);
    EXPECT_EQ(Rgb(174, 77), kGreen);
    EXPECT_EQ(Rgb(175, 63), 0u);
    EXPECT_EQ(Rgb(174, 78), kSilver);
    // Effects at level 10: the whole bar, (115, 83) to (314, 97).
    EXPECT_EQ(Rgb(115, 83), kGreen);
    EXPECT_EQ(Rgb(314, 97), kGreen);
    // Frames of one pixel around both: (114, 62, 202, 17) and (114, 82, 202, 17).
    for (const int y : {62, 82}) {
        EXPECT_EQ(Rgb(114, y), kSilver);
        EXPECT_EQ(Rgb(315, y), kSilver);
        EXPECT_EQ(Rgb(114, y + 16), kSilver);
        EXPECT_EQ(Rgb(315, y + 16), kSilver);
        EXPECT_EQ(Rgb(200, y), kSilver);
        EXPECT_EQ(Rgb(113, y + 8), 0u);
        EXPECT_EQ(Rgb(316, y + 8), 0u);
    }
    // The selected music row's frame: (2, 60, 316, 21).
    EXPECT_EQ(Rgb(2, 60), kGold);
    EXPECT_EQ(Rgb(317, 80), kGold);
    EXPECT_EQ(Rgb(3, 61), 0u);
    EXPECT_EQ(Rgb(2, 20), 0u);
    // "back" in cyan centred at (160, 185).
    EXPECT_EQ(Rgb(148, 181), 0x00FFFFu);
}

// In full screen the scale row is drawn dim grey, Left and Right leave the scale alone, and
// on-change is still called on each press.
TEST_F(SettingsTest, InFullScreenTheScaleRowIsGreyAndDoesNothing) {
    // The flag alone: a real switch would rescale the frame that the test reads back.
    Stored().fullscreen = true;
    Settings::selectedRow = Settings::ScalingRow;
    Settings screen(Counting());
    FeedThenLeave({{Down(SDLK_RIGHT)}, {Up(SDLK_RIGHT)}, {Down(SDLK_LEFT)}, {Up(SDLK_LEFT)}},
                  [&](std::size_t) {
                      // Corners of the scale row's frame, drawn dim grey in place of gold.
                      EXPECT_EQ(Rgb(2, 40), kDimGrey);
                      EXPECT_EQ(Rgb(317, 60), kDimGrey);
                  });
    screen.Run();
    EXPECT_EQ(Stored().pixelScale, 1);
    EXPECT_EQ(screen.scale, 1);
    EXPECT_EQ(changes, 2);
    for (unsigned int factor = 0; factor <= 5; ++factor) {
        EXPECT_EQ(ColourOf(screen, kAutoScale + factor), Movra::Colors::DimGray) << factor;
    }
    // With the flag cleared, the same screen draws the scale row gold again and lights factor 1 on
    // its next Draw, so the grey comes from the flag read at draw time.
    Stored().fullscreen = false;
    renderer->Clear();
    screen.Draw();
    EXPECT_EQ(Rgb(2, 40), kGold);
    EXPECT_EQ(ColourOf(screen, kAutoScale + 1), Movra::Colors::Gold);
}

// Stored scale 6 is beyond the offered 0 to 5, so no factor is lit. Right cannot go higher, but
// Left brings it to 5.
TEST_F(SettingsTest, AScaleAboveTheOffersShowsNoValueAndLeftBringsItToTheLargest) {
    Stored().setPixelScale(6);
    Settings::selectedRow = Settings::ScalingRow;
    Settings screen(std::nullopt);
    FeedThenLeave({{Down(SDLK_RIGHT)}, {Up(SDLK_RIGHT)}}, [&](std::size_t pass) {
        // Pass 1 follows the Right press, showing that it lit no factor.
        if (pass == 1) {
            for (unsigned int factor = 0; factor <= 5; ++factor) {
                EXPECT_EQ(ColourOf(screen, kAutoScale + factor), Movra::Colors::DimGray);
            }
        }
    });
    screen.Run();
    EXPECT_EQ(Stored().pixelScale, 6);
    // A second screen, because the first has already left on Escape.
    Settings again(std::nullopt);
    FeedThenLeave({{Down(SDLK_LEFT)}, {Up(SDLK_LEFT)}});
    again.Run();
    EXPECT_EQ(Stored().pixelScale, 5);
    // Scale 5 of the 320 by 200 logical screen is 1600 by 1000.
    EXPECT_EQ(WindowSize(), std::make_pair(1600, 1000));
}

TEST_F(SettingsTest, TheSelectedRowCarriesOverToTheNextScreen) {
    {
        Settings first(std::nullopt);
        // Down, release, down: two moves from the mode row end on the music row; the last down has
        // no release, and Escape ends the run.
        FeedThenLeave({{Down(SDLK_DOWN)}, {Up(SDLK_DOWN)}, {Down(SDLK_DOWN)}});
        first.Run();
    }
    EXPECT_EQ(Settings::selectedRow, Settings::MusicRow);
    Settings second(std::nullopt);
    renderer->Clear();
    second.Draw();
    // The new screen frames the music row at once, without any input.
    EXPECT_EQ(Rgb(2, 60), kGold);
    EXPECT_EQ(Rgb(2, 20), 0u);
}

TEST_F(SettingsTest, AnEmptyChangeFunctionIsNotCalled) {
    Settings::selectedRow = Settings::MusicRow;
    // An optional that holds an empty function, unlike std::nullopt; calling it would throw
    // std::bad_function_call.
    const OnChange empty{std::function<void()>()};
    Settings screen(empty);
    FeedThenLeave({{Down(SDLK_RIGHT)}, {Up(SDLK_RIGHT)}});
    EXPECT_NO_THROW(screen.Run());
    // The step still applies: 50 is level 5, and Right makes it 60.
    EXPECT_EQ(Stored().musicVolume, 60);
}

// With no languages the list holds only the 20 fixed entities: both markers black, and the right
// marker at index 18 right after the left one.
TEST_F(SettingsTest, WithNoLanguagesItShowsNoNamesAndTheLanguageRowDoesNothing) {
    Texts().languages.clear();
    Settings::selectedRow = Settings::LanguageRow;
    Settings screen(Counting());
    ASSERT_EQ(screen.entities.size(), 20u);
    EXPECT_EQ(ColourOf(screen, kLeftMore), Movra::Colors::Black);
    EXPECT_EQ(TextOf(screen, kLeftMore + 1), "...");
    EXPECT_EQ(ColourOf(screen, kLeftMore + 1), Movra::Colors::Black);
    FeedThenLeave({{Down(SDLK_RIGHT)}, {Up(SDLK_RIGHT)}, {Down(SDLK_LEFT)}, {Up(SDLK_LEFT)}});
    screen.Run();
    // Both presses still call on-change, but the index stays 0 and the stored language is
    // untouched.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(screen.languageIndex, 0);
    EXPECT_EQ(Stored().language, Language::English);
    EXPECT_FALSE(ranOut);
}

/// The screen on a logical screen of 400 by 240.
class SettingsAtAnotherSizeTest : public SettingsTest {
  protected:
    // Set in the constructor, before the base SetUp runs, so the fixture can size the logical
    // screen from these values.
    SettingsAtAnotherSizeTest() {
        logicalWidth = 400;
        logicalHeight = 240;
    }
};

TEST_F(SettingsAtAnotherSizeTest, LaysTheScreenOutForTheLogicalScreen) {
    // Failures are collected as strings and returned rather than raised with EXPECT, so the helper
    // can report them from the function it runs.
    TestSupport::ExpectCleanInFreshProcess([this] {
        std::vector<std::string> failures;
        const auto expect = [&](const std::string& what, bool holds) {
            if (!holds) {
                failures.push_back(what);
            }
        };
        Stored().musicVolume = 20;
        Settings::selectedRow = Settings::BackRow;
        Settings screen(std::nullopt);
        renderer->Clear();
        screen.Draw();
        // The 280-pixel bar still holds ten levels: 280 / 10 gives 28 pixels a segment.
        expect("segment", screen.segmentWidth == 28);
        expect("bar", screen.barWidth == 280);
        // Coordinates that sit at the right edge move with the width: the full-screen choice at
        // 380 and the right marker at 395, 20 and 5 short of 400.
        expect("full screen", screen.entities[kFullscreen].position == Movra::Position(380, 30));
        expect("no", screen.entities[kNo].position == Movra::Position(206, 110));
        expect("yes", screen.entities[kYes].position == Movra::Position(302, 110));
        // The three names spread from 182 to 326, 72 apart.
        expect("first name", screen.entities[18].position == Movra::Position(182, 130));
        expect("third name", screen.entities[20].position == Movra::Position(326, 130));
        expect("right marker", screen.entities[21].position == Movra::Position(395, 130));
        expect("back", screen.entities[22].position == Movra::Position(200, 225));
        // Volume 20 is level 2, so 2 times 28 = 56 pixels, x 115 to 170.
        expect("music bar end", Rgb(170, 63) == kGreen && Rgb(171, 63) == 0);
        expect("bar frame", Rgb(114, 62) == kSilver && Rgb(395, 62) == kSilver);
        // "back" row's frame: (100, 215, 200, 20).
        expect("back frame", Rgb(100, 215) == kGold && Rgb(299, 234) == kGold);
        return failures;
    });
}

}  // namespace
