/*
 * Tests the main menu screen by running it on batches of SDL events, one batch per pass, and
 * checking its state, sounds and drawn pixels. The fixture loads plain coloured blocks as the
 * logo, background and smoke so a pixel read shows which one was drawn, plus texts in two
 * languages. RunMenu installs a screen-start hook that counts each About, Controls or Settings
 * screen the menu opens and pushes Escape so that screen closes at once. The atWait callback runs
 * at every wait, including waits inside sub-screens. The tests that change the settings singleton
 * set the volumes back to 100 at their end.
 */
#include "game/app/main_menu.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "engine/screens/settings.hpp"
#include "game/screens/about.hpp"
#include "game/screens/controls.hpp"
#include "support/front_end_fixture.hpp"
#include "support/screen_start_hook.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Locales::Language;
using Screens::MainMenu;
using TestSupport::KeyEvent;
using TestSupport::PlainEvent;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDimGrey = 0x696969;
constexpr std::uint32_t kGoldenrod = 0xB8860B;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// kLogo, kBackground and kSmoke are the RGB parts of the fills SetUp gives the logo, background
// and smoke images.
constexpr std::uint32_t kLogo = 0x00FF00;
constexpr std::uint32_t kBackground = 0x0000FF;
constexpr std::uint32_t kSmoke = 0xFFFF00;

// Key presses and releases shared by the tests; releases must neither move nor click, and the
// repeat-flagged variants are built inside the tests that need them.
const SDL_Event kReturn = KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
const SDL_Event kEscape = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
const SDL_Event kUp = KeyEvent(SDL_KEYDOWN, SDLK_UP);
const SDL_Event kUpReleased = KeyEvent(SDL_KEYUP, SDLK_UP);
const SDL_Event kDown = KeyEvent(SDL_KEYDOWN, SDLK_DOWN);
const SDL_Event kDownReleased = KeyEvent(SDL_KEYUP, SDLK_DOWN);

/// The menu's media as blocks: a logo 100 by 10 centred on (160, 20) that puts the sub-title's
/// right end at x 210 and the background's centre at (270, 115); the hero's smoke a 10 by 10
/// yellow block from (70, 50). Texts in English and Polish, and the slides' texts and pictures
/// so that the about and controls screens can run.
class MainMenuTest : public TestSupport::FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        LoadImage("game.logo", 100, 10, 0xFF00FF00);
        LoadImage("background.pistol", 40, 40, 0xFF0000FF);
        // A single-frame, 10 by 10 animation, so drawing it at any time gives the same yellow
        // block.
        LoadGraphics("smoke", 10, 10,
                     R"({"gfx": {"animations": [{"name.id": "tiber.smoke", "fps": 10,
                         "width": 10, "height": 10, "frames": [{"x": 0, "y": 0}]}]}})",
                     {{0, 0, 10, 10, 0xFFFFFF00}});
        // The menu's animator plays its controller "smoke", which refers to the animation loaded
        // just above.
        Movra::Animators::AnimatorManager::Instance().parseJson(
            dir.Write("player.animator.json",
                      R"({"animator": {"name.id": "player.animator", "controllers": [
                          {"name.id": "smoke", "resource.ref.id": "tiber.smoke"}]}})")
                .string());
        const auto wav = dir.Path() / "menu.wav";
        TestSupport::WriteToneWav(wav, 300);
        // Music that loops without end, so Mix_PlayingMusic stays true while the menu runs.
        catalogue().parseMusicJson(
            wav.string(),
            dir.Write("menu.json", R"({"msx": {"musics": [{"name.id": "main.menu.music",
                                       "loop": -1}]}})")
                .string(),
            {});
        // Images needed only so the Controls screen can start when the menu opens it.
        LoadCornerImage("controls.keyboard", 10, 10, 0xFF102030);
        LoadCornerImage("controls.gamepad.joystick", 10, 10, 0xFF102030);
        AddTexts(
            {{"NewGame", {{Language::English, "NEW GAME"}, {Language::Polish, "NOWA GRA"}}},
             {"About", {{Language::English, "About"}, {Language::Polish, "O GRZE"}}},
             {"Controls", {{Language::English, "Controls"}, {Language::Polish, "STEROWANIE"}}},
             {"Quit", {{Language::English, "Quit"}, {Language::Polish, "WYJDŹ"}}},
             {"GAME_SUB_TITLE", {{Language::English, "SUB"}, {Language::Polish, "PODTYTUŁ"}}}});
        for (const char* key :
             {"ABOUT_INFO", "ABOUT_ORIGINAL_GAME_HEADER", "ABOUT_ORIGINAL_GAME_INFO",
              "ABOUT_COPYRIGHTS_HEADER", "FINAL_COPYRIGHTS_INFO", "design", "code", "gfx",
              "testing", "CONTROLS_HEADER", "CONTROLS_MOVE", "CONTROLS_INTERACT", "CONTROLS_PLAN",
              "CONTROLS_PAUSE", "CONTROLS_FULLSCREEN", "CONTROLS_PADJOY_HEADER",
              "CONTROLS_PADJOY_MOVE", "CONTROLS_PADJOY_INTERACT", "CONTROLS_PADJOY_PLAN"}) {
            // Each slide key maps to itself in both languages, so the about and controls screens
            // find every text they ask for.
            AddTexts({{key, {{Language::English, key}, {Language::Polish, key}}}});
        }
    }

    void TearDown() override {
        // Halts any music the menu started, so it does not carry into the next test.
        Mix_HaltMusic();
        FrontEndTest::TearDown();
    }

    // A click is still playing after a move, so Clicked at the next wait shows that the move
    // clicked.
    bool Clicked() const { return Playing("click.sound"); }
    // Stopping the click lets the next pass detect only a click made in that pass.
    void ForgetClick() const { Named("click.sound").sound().Stop(); }

    /// Runs menu on the batches, counting the sub-screens it runs; each is left with Escape at
    /// once. atWait sees every wait, the sub-screens' too.
    void RunMenu(MainMenu& menu, std::vector<std::vector<SDL_Event>> batches,
                 std::function<void(std::size_t)> atWait = {}) {
        // Only the three sub-screens are counted and sent Escape; any other screen, the menu
        // itself included, returns early and gets no event.
        TestSupport::ScreenStartHookScope hook([this](const Movra::Screens::ScreenBase& screen) {
            if (dynamic_cast<const Screens::About*>(&screen) != nullptr) {
                ++aboutRuns;
            } else if (dynamic_cast<const Screens::Controls*>(&screen) != nullptr) {
                ++controlsRuns;
            } else if (dynamic_cast<const Movra::Screens::Settings*>(&screen) != nullptr) {
                ++settingsRuns;
            } else {
                return;
            }
            Push(kEscape);
        });
        // Must be queued before Run, which returns only when the menu ends.
        FeedBatches(std::move(batches), std::move(atWait));
        menu.Run();
    }

    // Counters persist for the fixture's life, so a test that runs the menu several times resets
    // them itself.
    int aboutRuns = 0;
    int controlsRuns = 0;
    int settingsRuns = 0;
};

TEST_F(MainMenuTest, UpAndDownWrapAroundAndClickOnEveryMove) {
    MainMenu menu;
    std::vector<std::int32_t> seen;
    // At pass n, atWait sees the state left by batch n-1: Up from 0 wraps to 4, Down from 4 wraps
    // to 0, and the next Down gives 1. Only passes 1, 3 and 5, the ones after a press, may hear a
    // click.
    RunMenu(menu,
            {{kUp}, {kUpReleased}, {kDown}, {kDownReleased}, {kDown}, {kDownReleased}, {kEscape}},
            [&](std::size_t pass) {
                seen.push_back(menu.selected);
                EXPECT_EQ(Clicked(), pass == 1 || pass == 3 || pass == 5) << pass;
                ForgetClick();
            });
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 4, 4, 0, 0, 1, 1}));
    // The menu ended on its own Escape, not on the quit the fixture sends once the batches run
    // out.
    EXPECT_FALSE(ranOut);
}

TEST_F(MainMenuTest, HoldingDownMovesOneItemUntilPressedAgain) {
    MainMenu menu;
    const SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_DOWN, true);
    // Down moves 0 to 1; the two repeated presses are ignored; after the release, Down moves 1 to
    // 2.
    RunMenu(menu, {{kDown}, {}, {repeat}, {repeat}, {}, {kDownReleased}, {kDown}, {kEscape}});
    EXPECT_EQ(menu.selected, 2);
    EXPECT_FALSE(ranOut);
}

TEST_F(MainMenuTest, ConfirmWinsOverAMoveInTheSamePassAndEscapeOverConfirm) {
    MainMenu menu;
    menu.selected = 2;
    // With Up and Return in one pass, About opens and the selection stays at 2 instead of becoming
    // 1.
    RunMenu(menu, {{kUp, kReturn}, {}, {kEscape}});
    EXPECT_EQ(aboutRuns, 1);
    EXPECT_EQ(menu.selected, 2);
    EXPECT_FALSE(ranOut);

    // With Return and Escape in one pass, the menu ends and About is not opened again.
    RunMenu(menu, {{kReturn, kEscape}});
    EXPECT_EQ(aboutRuns, 1);
    EXPECT_FALSE(ranOut);
}

// The new game, which needs the whole level, is run from the menu in the application's test.
TEST_F(MainMenuTest, EachItemRunsItsScreenAndTheHighlightSurvivesIt) {
    // Items 1, 2 and 3 are Settings, About and Controls; item 0 starts a new game and is left out.
    for (std::int32_t item = 1; item < 4; ++item) {
        SCOPED_TRACE(item);
        aboutRuns = controlsRuns = settingsRuns = 0;
        MainMenu menu;
        menu.selected = item;
        // Each sub-screen closes at once by the hook's Escape, and the menu's own Escape in the
        // last batch ends it.
        RunMenu(menu, {{kReturn}, {}, {}, {kEscape}});
        EXPECT_EQ(menu.selected, item);
        EXPECT_EQ(aboutRuns, item == 2 ? 1 : 0);
        EXPECT_EQ(controlsRuns, item == 3 ? 1 : 0);
        EXPECT_EQ(settingsRuns, item == 1 ? 1 : 0);
        EXPECT_FALSE(ranOut);
    }
}

TEST_F(MainMenuTest, QuitAndAWindowCloseEndTheMenu) {
    MainMenu quitting;
    quitting.selected = 4;
    RunMenu(quitting, {{kReturn}});
    EXPECT_FALSE(ranOut);
    MainMenu closed;
    // The first, empty batch gives one pass with the menu running before the window close arrives.
    RunMenu(closed, {{}, {PlainEvent(SDL_QUIT)}});
    EXPECT_FALSE(ranOut);
}

TEST_F(MainMenuTest, TheMouseAndARepeatedEscapeDoNothing) {
    MainMenu menu;
    menu.selected = 1;
    const SDL_Event escapeRepeat = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true);
    // The mouse events lie over item 0's row (y 94 to 105 in the highlight test), yet the
    // selection must stay at 1.
    RunMenu(menu, {{TestSupport::MouseEvent(SDL_MOUSEMOTION, 80, 100)},
                   {TestSupport::MouseEvent(SDL_MOUSEBUTTONDOWN, 80, 100)},
                   {TestSupport::MouseEvent(SDL_MOUSEBUTTONUP, 80, 100)},
                   {escapeRepeat},
                   {escapeRepeat}});
    // Only the quit that the fixture sends once the batches are used up ends it.
    EXPECT_TRUE(ranOut);
    EXPECT_EQ(menu.selected, 1);
    EXPECT_EQ(aboutRuns + controlsRuns + settingsRuns, 0);
    EXPECT_FALSE(Clicked());
}

TEST_F(MainMenuTest, StartsTheMusicOnceAndAppliesTheVolumes) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.musicVolume = 40;
    settings.soundFxVolume = 30;
    MainMenu menu;
    menu.selected = 2;
    bool playingAtFirst = false;
    bool playingAfterAbout = true;
    RunMenu(menu, {{kReturn}, {}, {kEscape}}, [&](std::size_t pass) {
        if (pass == 0) {
            playingAtFirst = Mix_PlayingMusic() == 1;
        } else if (pass == 1) {
            // Inside the about screen: the music is stopped, and the menu must not restart it.
            Mix_HaltMusic();
        } else {
            playingAfterAbout = Mix_PlayingMusic() == 1;
        }
    });
    EXPECT_TRUE(playingAtFirst);
    EXPECT_FALSE(playingAfterAbout);
    EXPECT_EQ(Movra::Audio::AudioManager::Instance().GetMusicVolume(), 40);
    EXPECT_EQ(Movra::Audio::AudioManager::Instance().GetSfxVolume(), 30);
    settings.musicVolume = settings.soundFxVolume = 100;
}

// Rows are 12 pixels apart, the glyph height 8 plus 4, so item 3's box spans y 130 to 141.
TEST_F(MainMenuTest, TheHighlightBoxFollowsTheSelectionAndTheGlyphHeight) {
    MainMenu menu;
    for (const std::int32_t item : {0, 3}) {
        SCOPED_TRACE(item);
        menu.selected = item;
        renderer->Clear();
        menu.DrawItems();
        // Glyph height 8: the box spans x 25 to 134 and, for item 0, y 94 to 105.
        const int top = 94 + 12 * item;
        EXPECT_EQ(Rgb(25, top), kDimGrey);
        EXPECT_EQ(Rgb(134, top + 11), kDimGrey);
        EXPECT_EQ(Rgb(24, top), kBlack);
        EXPECT_EQ(Rgb(135, top + 11), kBlack);
        EXPECT_EQ(Rgb(25, top - 1), kBlack);
        EXPECT_EQ(Rgb(25, top + 12), kBlack);
        // The item's text, white, over the box.
        EXPECT_EQ(Rgb(80, top + 6), kWhite);
    }
}

TEST_F(MainMenuTest, DrawsTheTitleTheFooterAndTheHeroWhereTheyBelong) {
    MainMenu menu;
    // Starts the smoke so Draw has a frame to show at (70, 50).
    menu.animator.Restart("smoke", 0, Movra::Resources::AnimationPlaybackMode::Default);
    renderer->Clear();
    menu.Draw();
    EXPECT_EQ(Rgb(70, 50), kSmoke);
    EXPECT_EQ(Rgb(79, 59), kSmoke);
    // The logo spans x 110 to 209 and y 15 to 24, the background x 250 to 289 and y 95 to 134.
    EXPECT_EQ(Rgb(110, 15), kLogo);
    EXPECT_EQ(Rgb(209, 24), kLogo);
    EXPECT_EQ(Rgb(250, 95), kBackground);
    EXPECT_EQ(Rgb(289, 134), kBackground);
    // "SUB" in red ends at x 209 at the middle of y 36.
    EXPECT_EQ(Rgb(192, 32), kRed);
    EXPECT_EQ(Rgb(209, 39), kRed);
    EXPECT_EQ(Rgb(210, 36), kBlack);
    EXPECT_EQ(Rgb(191, 36), kBlack);
    // "0.25.1 (27.03.2026)", 19 glyphs on (80, 180); "(c) 2026 Quillmark", 18 on (80, 190).
    EXPECT_EQ(Rgb(23, 176), kGoldenrod);
    EXPECT_EQ(Rgb(136, 183), kGoldenrod);
    EXPECT_EQ(Rgb(22, 180), kBlack);
    EXPECT_EQ(Rgb(137, 180), kBlack);
    EXPECT_EQ(Rgb(26, 186), kGoldenrod);
    EXPECT_EQ(Rgb(133, 193), kGoldenrod);
    EXPECT_EQ(Rgb(25, 190), kBlack);
    EXPECT_EQ(Rgb(134, 190), kBlack);
    EXPECT_EQ(Rgb(80, 185), kBlack);
}

TEST_F(MainMenuTest, ItemsFollowTheLanguageWhenRebuiltAndTheSubTitleInEveryFrame) {
    MainMenu menu;
    Locales().current = Language::Polish;
    // Changing the language does not touch items already built; only BuildItems reads the texts
    // again.
    EXPECT_EQ(menu.items.front().text, "NEW GAME");
    menu.BuildItems();
    std::vector<std::string> texts;
    std::vector<MainMenu::MenuItemId> ids;
    for (const auto& item : menu.items) {
        texts.push_back(item.text);
        ids.push_back(item.id);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"NOWA GRA", "Ustawienia", "O GRZE", "STEROWANIE",
                                               "WYJDŹ"}));
    using Id = MainMenu::MenuItemId;
    EXPECT_EQ(ids, (std::vector<Id>{Id::NewGame, Id::Settings, Id::About, Id::Controls, Id::Quit}));
    // Ids are not list positions: Quit is the fifth item but has the value 10, so selected holds
    // an index, not an id.
    EXPECT_EQ(static_cast<int>(Id::Quit), 10);
    renderer->Clear();
    // DrawTitle reads the sub-title in the current language without any rebuild: 8 glyphs of 6
    // pixels ending at 209 start at 162.
    menu.DrawTitle();
    // "PODTYTUŁ", 8 glyphs, ends at x 209.
    EXPECT_EQ(Rgb(162, 36), kRed);
    EXPECT_EQ(Rgb(161, 36), kBlack);
}

TEST_F(MainMenuTest, ALanguageChosenInTheSettingsChangesItemsAndSubTitleButNotTheFooter) {
    Locales().languages = {Language::English, Language::Polish};
    // A static value, so the Settings screen opens on the language row, where Right picks the next
    // language.
    Movra::Screens::Settings::selectedRow = Movra::Screens::Settings::LanguageRow;
    MainMenu menu;
    menu.selected = 1;
    std::vector<std::uint32_t> footerBefore;
    std::vector<std::uint32_t> footerAfter;
    const auto footer = [this] {
        std::vector<std::uint32_t> row;
        for (int x = 0; x < 160; ++x) {
            row.push_back(Rgb(x, 180));
            row.push_back(Rgb(x, 190));
        }
        return row;
    };
    std::vector<std::string> itemsAfter;
    // FeedBatches is used without RunMenu, so no hook closes the Settings screen. Passes: 0 in the
    // menu, 1 in Settings with Right, 2 leaving Settings, 3 back in the menu, where the last
    // Escape ends it.
    FeedBatches({{kReturn}, {KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)}, {kEscape}, {kEscape}},
                [&](std::size_t pass) {
                    if (pass == 0) {
                        footerBefore = footer();
                        // In English the sub-title starts at x 192, so x 162 is still black.
                        EXPECT_EQ(Rgb(162, 36), kBlack);
                    } else if (pass == 3) {
                        footerAfter = footer();
                        // "PODTYTUŁ", 8 glyphs, ends at x 209.
                        EXPECT_EQ(Rgb(162, 36), kRed);
                        for (const auto& item : menu.items) {
                            itemsAfter.push_back(item.text);
                        }
                    }
                });
    menu.Run();
    EXPECT_FALSE(ranOut);
    EXPECT_EQ(Locales().current, Language::Polish);
    EXPECT_EQ(itemsAfter, (std::vector<std::string>{"NOWA GRA", "Ustawienia", "O GRZE",
                                                    "STEROWANIE", "WYJDŹ"}));
    EXPECT_EQ(footerAfter, footerBefore);
    // The footer must contain goldenrod, so an equality of two blank rows would not pass.
    EXPECT_NE(std::find(footerBefore.begin(), footerBefore.end(), kGoldenrod), footerBefore.end());
    EXPECT_EQ(menu.selected, 1);
}

TEST_F(MainMenuTest, AVolumeChangedInTheSettingsIsHeardAtOnce) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.musicVolume = 50;
    settings.soundFxVolume = 50;
    // The screen opens on the music row, where Left lowers the music volume by one step, here from
    // 50 to 40.
    Movra::Screens::Settings::selectedRow = Movra::Screens::Settings::MusicRow;
    MainMenu menu;
    menu.selected = 1;
    int musicInSettings = -1;
    FeedBatches({{kReturn}, {KeyEvent(SDL_KEYDOWN, SDLK_LEFT)}, {}, {kEscape}, {kEscape}},
                [&](std::size_t pass) {
                    // Pass 2 is still inside the Settings screen, so the audio manager already
                    // plays at the new volume before the screen is left.
                    if (pass == 2) {
                        musicInSettings = Movra::Audio::AudioManager::Instance().GetMusicVolume();
                    }
                });
    menu.Run();
    EXPECT_FALSE(ranOut);
    EXPECT_EQ(settings.musicVolume, 40);
    EXPECT_EQ(musicInSettings, 40);
    settings.musicVolume = settings.soundFxVolume = 100;
}

}  // namespace
