// The application's whole run in this process, over the source tree's asset tree, with the
// screens' start hook standing in for the player.
#include "game/app/app_core.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/screens/loading_assets.hpp"
#include "engine/screens/pause.hpp"
#include "engine/screens/select_language.hpp"
#include "engine/screens/settings.hpp"
#include "game/app/main_menu.hpp"
#include "game/play/game/game.hpp"
#include "game/play/world/scene_id.hpp"
#include "game/screens/about.hpp"
#include "game/screens/controls.hpp"
#include "game/screens/disclaimer.hpp"
#include "game/screens/game_finished.hpp"
#include "game/screens/game_over.hpp"
#include "game/screens/introduction.hpp"
#include "game/screens/plan_preview.hpp"
#include "game/screens/title_intro.hpp"
#include "support/audio_fixture.hpp"
#include "support/child_run.hpp"
#include "support/manual_time.hpp"
#include "support/screen_start_hook.hpp"
#include "support/sdl_events.hpp"
#include "support/stream_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/window_settings.hpp"

namespace {

namespace fs = std::filesystem;
using Movra::Locales::Language;
using TestSupport::KeyEvent;

using Batches = std::deque<std::vector<SDL_Event>>;

const SDL_Event kReturn = KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
const SDL_Event kEscape = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
const SDL_Event kClose = TestSupport::PlainEvent(SDL_QUIT);
/// Stands in a script for the system's request to end the program (SIGTERM).
const SDL_Event kTerminate = TestSupport::PlainEvent(SDL_USEREVENT);

/// The application in a folder of its own whose assets/ is the source tree's, on a manual clock.
/// Each screen that starts is recorded, and the keys scripted for its type are fed to it, one
/// batch per wait of its event pump, the first time a screen of that type starts; what is left
/// of a script when its screen ends goes to the screen that pumps next. The loading screen,
/// which has no loop, gets its script at the first progress report.
class AppCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestSupport::MakeGameClockOnSystemTime();
        fs::create_directory_symlink(fs::path(TV_SOURCE_DIR) / "assets", dir.Path() / "assets");
        previousDir = fs::current_path();
        fs::current_path(dir.Path());
        TestSupport::UseWindowSettings("AppCore Test", 1, false);
        time.onWait = [this] {
            musicPlaying.push_back(Mix_PlayingMusic() == 1);
            if (!pending.empty()) {
                for (SDL_Event event : pending.front()) {
                    if (event.type == kTerminate.type) {
                        // SDL turns the signal into a close at its next pump.
                        std::raise(SIGTERM);
                    } else {
                        SDL_PushEvent(&event);
                    }
                }
                pending.pop_front();
                idleWaits = 0;
            } else if (++idleWaits == kIdleWaitsBeforeQuit) {
                // A script that left a screen waiting ends the run instead of hanging the test:
                // a close ends most screens, Escape the others.
                ranOut = true;
                SDL_Event quit = TestSupport::PlainEvent(SDL_QUIT);
                SDL_PushEvent(&quit);
                SDL_Event escape = kEscape;
                SDL_PushEvent(&escape);
            }
        };
    }

    void TearDown() override {
        time.onWait = nullptr;
        fs::current_path(previousDir);
    }

    static Movra::Settings::SettingsManagerCore& Settings() {
        return Movra::Settings::SettingsManager::Instance();
    }

    /// Runs a fresh application; the screens it started, by type, in order.
    std::vector<std::type_index> Run() {
        std::vector<std::type_index> started;
        TestSupport::ScreenStartHookScope hook([&](const Movra::Screens::ScreenBase& screen) {
            const std::type_index type(typeid(screen));
            started.push_back(type);
            lastDelays.push_back(time.delays.empty() ? 0 : time.delays.back());
            if (const auto* menu = dynamic_cast<const Screens::MainMenu*>(&screen)) {
                menuItems.clear();
                for (const auto& item : menu->items) {
                    menuItems.push_back(item.text);
                }
            }
            for (SDL_Event event : queuedAtStart[type]) {
                SDL_PushEvent(&event);
            }
            pending = TakeScript(type);
        });
        pending = TakeScript(typeid(Movra::Screens::LoadingAssets));
        AppCore app;
        app.Run();
        return started;
    }

    /// The script of a type, once: a screen started again waits for input, so a run that comes
    /// back to a screen by mistake ends through ranOut instead of playing its keys once more.
    Batches TakeScript(std::type_index type) {
        const auto found = script.find(type);
        if (found == script.end()) {
            return {};
        }
        Batches batches = std::move(found->second);
        script.erase(found);
        return batches;
    }

    TestSupport::TempDir dir;
    fs::path previousDir;
    TestSupport::ManualTime time{1000};
    TestSupport::TimeSourceScope timeScope{time};
    std::map<std::type_index, Batches> script;
    /// Events queued as a screen of the type starts, before it draws or pumps anything.
    std::map<std::type_index, std::vector<SDL_Event>> queuedAtStart;
    Batches pending;
    /// The last sleep before each screen started.
    std::vector<std::uint32_t> lastDelays;
    /// The texts of the last menu's items as it started.
    std::vector<std::string> menuItems;
    /// Whether music played at each wait of an event pump.
    std::vector<bool> musicPlaying;
    /// Set when the script ran out and a window close ended the run.
    bool ranOut = false;

    /// Bounds a run in a copy of the process: enough for a whole run on a slow machine.
    static constexpr unsigned int kSecondsPerRun = 30;

  private:
    static constexpr int kIdleWaitsBeforeQuit = 2000;
    int idleWaits = 0;
};

/// Fills target with links to every entry of source, except that the folders on the way to file
/// (a path relative to source) are made afresh, and file itself is left out.
void LinkAllBut(const fs::path& source, const fs::path& target, const fs::path& file) {
    fs::create_directories(target);
    const fs::path first = *file.begin();
    for (const auto& entry : fs::directory_iterator(source)) {
        const fs::path name = entry.path().filename();
        if (name != first) {
            fs::create_symlink(entry.path(), target / name);
        } else if (file != first) {
            LinkAllBut(entry.path(), target / name, file.lexically_relative(first));
        }
    }
}

const std::type_index kSelection(typeid(Movra::Screens::SelectLanguage));
const std::type_index kDisclaimer(typeid(Screens::Disclaimer));
const std::type_index kIntroduction(typeid(Screens::Introduction));
const std::type_index kTitle(typeid(Screens::TitleIntro));
const std::type_index kMenu(typeid(Screens::MainMenu));
const std::type_index kGame(typeid(Game));
const std::type_index kPause(typeid(Movra::Screens::Pause));
const std::type_index kSettings(typeid(Movra::Screens::Settings));
const std::type_index kPlanPreview(typeid(PlanPreview));
const std::type_index kLoading(typeid(Movra::Screens::LoadingAssets));
const std::type_index kAbout(typeid(Screens::About));
const std::type_index kControls(typeid(Screens::Controls));
const std::type_index kGameOver(typeid(Screens::GameOver));
const std::type_index kGameFinished(typeid(Screens::GameFinished));

const SDL_Event kDown = KeyEvent(SDL_KEYDOWN, SDLK_DOWN);
const SDL_Event kDownUp = KeyEvent(SDL_KEYUP, SDLK_DOWN);
const SDL_Event kUp = KeyEvent(SDL_KEYDOWN, SDLK_UP);
const SDL_Event kUpUp = KeyEvent(SDL_KEYUP, SDLK_UP);
const SDL_Event kReturnUp = KeyEvent(SDL_KEYUP, SDLK_RETURN);
const SDL_Event kShift = KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT);

/// The game's first frame ends it: the hero has starved, or has reached the goal.
void Starve(Game& game) {
    game.status.food = 0;
}
void Win(Game& game) {
    game.status.finished = true;
}

/// The screens as a test failure names them.
std::string Names(const std::vector<std::type_index>& screens) {
    std::string names;
    for (const std::type_index& screen : screens) {
        names += std::string(names.empty() ? "" : ", ") + screen.name();
    }
    return names;
}

TEST_F(AppCoreTest, WithoutTheIntroTheMenuIsTheFirstScreen) {
    Settings().introEnabled = false;
    script[kMenu] = {{kEscape}};
    EXPECT_EQ(Run(), std::vector<std::type_index>{kMenu});
    const auto& texts = Movra::Locales::LocalesManager::Instance();
    EXPECT_EQ(texts.languages,
              (std::vector<Language>{Language::English, Language::Polish, Language::Czech,
                                     Language::Slovak, Language::Hungarian, Language::Italian,
                                     Language::German, Language::French, Language::Spanish}));
}

TEST_F(AppCoreTest, WithTheIntroClosingTheLanguageSelectionEndsTheRun) {
    Settings().introEnabled = true;
    script[kSelection] = {{kClose}};
    EXPECT_EQ(Run(), std::vector<std::type_index>{kSelection});
}

TEST_F(AppCoreTest, WithTheIntroTheChosenLanguageLeadsThroughEveryIntroScreenToTheMenu) {
    Settings().introEnabled = true;
    Settings().language = Language::English;
    // The second flag is Polish.
    script[kSelection] = {{KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)}, {kReturn}};
    script[kDisclaimer] = {{kReturn}};
    script[kIntroduction] = {{kEscape}};
    script[kMenu] = {{kEscape}};
    EXPECT_EQ(Run(), (std::vector<std::type_index>{kSelection, kDisclaimer, kIntroduction, kTitle,
                                                   kMenu}));
    EXPECT_EQ(Settings().language, Language::Polish);
    EXPECT_EQ(Movra::Locales::LocalesManager::Instance().current, Language::Polish);
    EXPECT_EQ(menuItems.front(), "NOWA GRA");
    // Each intro screen is followed by half a second of nothing.
    ASSERT_EQ(lastDelays.size(), 5u);
    EXPECT_EQ(lastDelays[2], 500u);
    EXPECT_EQ(lastDelays[3], 500u);
    EXPECT_EQ(lastDelays[4], 500u);
}

TEST_F(AppCoreTest, TheMenusNewGamePlaysTheBunkerAndComesBackToTheMenu) {
    Settings().introEnabled = false;
    script[kMenu] = {{kReturn}};
    // A few frames of play, then the pause menu's exit; the menu's Escape follows.
    script[kGame] = {{}, {}, {}, {kEscape}};
    script[kPause] = {{KeyEvent(SDL_KEYDOWN, SDLK_UP)}, {kReturn}, {kEscape}};
    int frames = 0;
    std::size_t sceneLayers = 0;
    bool menuMusicInGame = false;
    const auto previousProbe = Game::SetFrameProbe([&](Game& game) {
        if (frames++ == 0) {
            menuMusicInGame = Mix_PlayingMusic() == 1;
        }
        sceneLayers = game.scene.layers.size();
        // Music started again after the game would be the menu's doing.
        Mix_HaltMusic();
    });
    EXPECT_EQ(Run(), (std::vector<std::type_index>{kMenu, kGame, kPause}));
    Game::SetFrameProbe(previousProbe);
    EXPECT_FALSE(ranOut);
    EXPECT_GE(frames, 3);
    EXPECT_GT(sceneLayers, 0u);
    EXPECT_TRUE(menuMusicInGame);
    ASSERT_FALSE(musicPlaying.empty());
    EXPECT_FALSE(musicPlaying.back());
}

TEST_F(AppCoreTest, ALanguageTheGameDoesNotOfferFallsBackToEnglishWithOneLine) {
    Settings().introEnabled = false;
    Settings().language = Language::Ukrainian;
    script[kMenu] = {{kEscape}};
    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_EQ(Run(), std::vector<std::type_index>{kMenu});
    EXPECT_EQ(errors.Text(), "Language Ukrainian is not offered, using English\n");
    EXPECT_EQ(Settings().language, Language::English);
    EXPECT_EQ(menuItems,
              (std::vector<std::string>{"NEW GAME", "Settings", "About", "Controls", "Quit"}));
}

TEST_F(AppCoreTest, AWindowCloseOnAnyScreenEndsTheProgramWithTheSettingsSaved) {
    struct Case {
        const char* name;
        bool intro;
        std::map<std::type_index, Batches> script;
        std::map<std::type_index, std::vector<SDL_Event>> queuedAtStart;
        /// What the first frame of play does to the game, if anything.
        void (*firstFrame)(Game&);
        /// The screens that start, the one the close reaches last.
        std::vector<std::type_index> started;
    };
    const Batches toSettings = {{kDown}, {kReturn}};
    const Batches toAbout = {{kDown}, {kDownUp}, {kDown}, {kReturn}};
    const Batches toControls = {{kUp}, {kUpUp}, {kUp}, {kReturn}};
    const Batches intoPlay = {{kReturn}};
    const Case cases[] = {
        {"SIGTERM at the loading bar's first report",
         false,
         {{kLoading, {{kTerminate}}}},
         {},
         nullptr,
         {}},
        {"window closed while the bar fills",
         false,
         {{kLoading, {{}, {}, {}, {kClose}}}},
         {},
         nullptr,
         {}},
        {"window closed in the language selection",
         true,
         {{kSelection, {{kClose}}}},
         {},
         nullptr,
         {kSelection}},
        {"SIGTERM on the disclaimer",
         true,
         {{kSelection, {{kReturn}}}, {kDisclaimer, {{kTerminate}}}},
         {},
         nullptr,
         {kSelection, kDisclaimer}},
        {"window closed in the introduction",
         true,
         {{kSelection, {{kReturn}}}, {kDisclaimer, {{kReturn}}}, {kIntroduction, {{}, {kClose}}}},
         {},
         nullptr,
         {kSelection, kDisclaimer, kIntroduction}},
        // The title intro reads no events: the close waits for the menu, which ends at once.
        {"window closed during the title intro",
         true,
         {{kSelection, {{kReturn}}}, {kDisclaimer, {{kReturn}}}, {kIntroduction, {{kEscape}}}},
         {{kTitle, {kClose}}},
         nullptr,
         {kSelection, kDisclaimer, kIntroduction, kTitle, kMenu}},
        {"window closed in the menu", false, {{kMenu, {{kClose}}}}, {}, nullptr, {kMenu}},
        {"SIGTERM in the menu's settings",
         false,
         {{kMenu, toSettings}, {kSettings, {{}, {kTerminate}}}},
         {},
         nullptr,
         {kMenu, kSettings}},
        {"window closed in the about slides",
         false,
         {{kMenu, toAbout}, {kAbout, {{kClose}}}},
         {},
         nullptr,
         {kMenu, kAbout}},
        {"SIGTERM in the controls slides",
         false,
         {{kMenu, toControls}, {kControls, {{}, {kTerminate}}}},
         {},
         nullptr,
         {kMenu, kControls}},
        {"window closed in play",
         false,
         {{kMenu, intoPlay}, {kGame, {{}, {}, {kClose}}}},
         {},
         nullptr,
         {kMenu, kGame}},
        {"SIGTERM in play",
         false,
         {{kMenu, intoPlay}, {kGame, {{}, {}, {kTerminate}}}},
         {},
         nullptr,
         {kMenu, kGame}},
        {"window closed in the pause menu",
         false,
         {{kMenu, intoPlay}, {kGame, {{}, {kEscape}}}, {kPause, {{}, {kClose}}}},
         {},
         nullptr,
         {kMenu, kGame, kPause}},
        {"SIGTERM in the pause menu's settings",
         false,
         {{kMenu, intoPlay},
          {kGame, {{}, {kEscape}}},
          {kPause, {{kDown}, {kReturn}}},
          {kSettings, {{}, {kTerminate}}}},
         {},
         nullptr,
         {kMenu, kGame, kPause, kSettings}},
        {"window closed in the dossier",
         false,
         {{kMenu, intoPlay}, {kGame, {{}, {kShift}}}, {kPlanPreview, {{}, {kClose}}}},
         {},
         nullptr,
         {kMenu, kGame, kPlanPreview}},
        {"window closed on the game-over screen",
         false,
         {{kMenu, intoPlay}, {kGameOver, {{}, {kClose}}}},
         {},
         Starve,
         {kMenu, kGame, kGameOver}},
        {"window closed on the game-finished screen",
         false,
         {{kMenu, intoPlay}, {kGameFinished, {{}, {kClose}}}},
         {},
         Win,
         {kMenu, kGame, kGameFinished}},
    };
    constexpr int kMarkedVolume = 41;
    const fs::path settingsFile = dir.Path() / "settings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(settingsFile);
        // A copy of this process runs the program and ends as its entry does once the run
        // returns: every static object goes, the settings manager last, writing the file.
        const TestSupport::ChildResult child = TestSupport::RunInChild(
            [&] {
                Settings().introEnabled = c.intro;
                Settings().musicVolume = kMarkedVolume;
                script = c.script;
                queuedAtStart = c.queuedAtStart;
                bool played = false;
                Game::SetFrameProbe([&](Game& game) {
                    if (c.firstFrame != nullptr && !played) {
                        c.firstFrame(game);
                    }
                    played = true;
                });
                const std::vector<std::type_index> started = Run();
                if (started != c.started || ranOut) {
                    std::cerr << "screens: " << Names(started)
                              << (ranOut ? "; then the program waited for input" : "") << std::endl;
                    return 1;
                }
                std::exit(0);
            },
            kSecondsPerRun);
        EXPECT_EQ(child.exitStatus, 0) << child.standardError;
        EXPECT_TRUE(fs::exists(settingsFile));
        if (fs::exists(settingsFile)) {
            EXPECT_NE(TestSupport::ReadFile(settingsFile)
                          .find("\"music_volume\": " + std::to_string(kMarkedVolume)),
                      std::string::npos);
        }
    }
}

TEST_F(AppCoreTest, AKeyHeldOnAfterANestedScreenEndedActsNoMoreOnTheScreenBelow) {
    // The key that ends a nested screen is often still down as the screen below comes back, and
    // keeps repeating there; only a new press of it acts there.
    const SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_RETURN, true);
    const Batches heldThenReleased = {{repeat}, {repeat}, {repeat}, {kReturnUp}};
    const auto endingOn = [&](Batches lead, const SDL_Event& last) {
        lead.insert(lead.end(), heldThenReleased.begin(), heldThenReleased.end());
        lead.push_back({last});
        return lead;
    };
    const SDL_Event shiftRepeat = KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, true);
    struct Case {
        const char* name;
        std::map<std::type_index, Batches> script;
        void (*firstFrame)(Game&);
        std::vector<std::type_index> started;
    };
    const Case cases[] = {
        {"the game-over screen's Return, held into the menu",
         {{kMenu, {{kReturn}}},
          {kGame, {{kReturnUp}}},
          {kGameOver, endingOn({{kReturn}}, kEscape)}},
         Starve,
         {kMenu, kGame, kGameOver}},
        {"the game-finished screen's Return, held into the menu",
         {{kMenu, {{kReturn}}},
          {kGame, {{kReturnUp}}},
          {kGameFinished, endingOn({{kReturn}}, kEscape)}},
         Win,
         {kMenu, kGame, kGameFinished}},
        {"the settings' Return on their last row, held into the menu",
         {{kMenu, {{kDown}, {kReturn}}}, {kSettings, endingOn({{kUp}, {kReturn}}, kEscape)}},
         nullptr,
         {kMenu, kSettings}},
        {"the last about slide's Return, held into the menu",
         {{kMenu, {{kDown}, {kDownUp}, {kDown}, {kReturn}}},
          {kAbout, endingOn({{kReturn}, {kReturnUp}, {kReturn}, {kReturnUp}, {kReturn}}, kEscape)}},
         nullptr,
         {kMenu, kAbout}},
        {"the last controls slide's Return, held into the menu",
         {{kMenu, {{kUp}, {kUpUp}, {kUp}, {kReturn}}},
          {kControls, endingOn({{kReturn}, {kReturnUp}, {kReturn}}, kEscape)}},
         nullptr,
         {kMenu, kControls}},
        {"the settings' Return, held into the pause menu",
         {{kMenu, {{kReturn}}},
          {kGame, {{kReturnUp}, {kEscape}}},
          {kPause, {{kDown}, {kReturn}}},
          {kSettings, endingOn({{kUp}, {kReturn}}, kClose)}},
         nullptr,
         {kMenu, kGame, kPause, kSettings}},
        {"the Shift that ended the dossier, held into play",
         {{kMenu, {{kReturn}}},
          {kGame, {{kReturnUp}, {kShift}}},
          {kPlanPreview,
           {{shiftRepeat},
            {shiftRepeat},
            {shiftRepeat},
            {KeyEvent(SDL_KEYUP, SDLK_LSHIFT)},
            {kClose}}}},
         nullptr,
         {kMenu, kGame, kPlanPreview}},
    };
    Settings().introEnabled = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = c.script;
        ranOut = false;
        // The settings screen opens on the row it was left on; from the first, Up is Back.
        Movra::Screens::Settings::selectedRow = Movra::Screens::Settings::ModeRow;
        bool played = false;
        const auto previousProbe = Game::SetFrameProbe([&](Game& game) {
            if (c.firstFrame != nullptr && !played) {
                c.firstFrame(game);
            }
            played = true;
        });
        const std::vector<std::type_index> started = Run();
        Game::SetFrameProbe(previousProbe);
        EXPECT_EQ(started, c.started) << Names(started);
        EXPECT_FALSE(ranOut) << "a screen waited for input its script had not kept for it";
    }
}

TEST_F(AppCoreTest, WithoutASoundDeviceEveryScreenAndTheGameRunSilently) {
    // A device that cannot open, in a fresh process whose mixer was never opened.
    AudioTests::EnvOverride environment;
    environment.Set("SDL_AUDIODRIVER", "disk");
    environment.Set("SDL_DISKAUDIOFILE", "/no-such-folder/sound.raw");
    Settings().introEnabled = true;
    Settings().musicVolume = 40;
    Settings().soundFxVolume = 70;
    // Plays from the language selection to a game's pause menu and back out; true when every
    // screen came and the sound played into the silent device.
    const auto playsSilently = [this] {
        script[kSelection] = {{kReturn}};
        script[kDisclaimer] = {{kReturn}};
        script[kIntroduction] = {{kEscape}};
        script[kMenu] = {{kReturn}};
        script[kGame] = {{}, {}, {kEscape}};
        // The pause menu's last item leads back to the menu, which Escape ends.
        script[kPause] = {{KeyEvent(SDL_KEYDOWN, SDLK_UP)}, {kReturn}, {kEscape}};
        std::string driverInGame;
        bool musicInGame = false;
        const auto previousProbe = Game::SetFrameProbe([&](Game& /*game*/) {
            driverInGame = SDL_GetCurrentAudioDriver();
            musicInGame = Mix_PlayingMusic() == 1;
        });
        const std::vector<std::type_index> started = Run();
        Game::SetFrameProbe(previousProbe);
        const std::vector<std::type_index> expected = {
            kSelection, kDisclaimer, kIntroduction, kTitle, kMenu, kGame, kPause};
        return started == expected && !ranOut && driverInGame == "dummy" && musicInGame &&
               Settings().musicVolume == 40 && Settings().soundFxVolume == 70;
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool played = playsSilently();
            std::cerr.flush();
            std::_Exit(played ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^No sound: Mix_OpenAudio\\(\\.\\.\\) failed, error: [^\n]+; the game goes on without "
        "sound\n$");
}

TEST_F(AppCoreTest, ContentThatNoGameCouldStartWithEndsTheStartAndNamesItsFile) {
    // The source tree's assets, each folder linked, with one file replaced, added or taken out.
    struct Case {
        const char* name;
        /// The file, below assets/, and its new text; an empty text takes the file out.
        const char* file;
        std::function<std::string(std::string)> edit;
        /// The line that names the file, when the loader writes one, and the exception's text.
        std::string line;
        std::string exception;
    };
    const std::string variables =
        "std::vector<std::vector<std::shared_ptr<Movra::Scenes::Modifier> > > "
        "Movra::Scenes::JsonBase::DetectAndParseResourceModifiers(const json&, const Movra::Size&, "
        "std::vector<Movra::Position, std::allocator<Movra::Position> >&, "
        "std::optional<Movra::Scenes::ObjectAttributes>&, Movra::Resources::Object&) const "
        "global variable ";
    const auto replaced = [](std::string from, std::string to) {
        return [from, to](std::string text) {
            const auto at = text.find(from);
            return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
        };
    };
    const auto removed = [](const std::string&) { return std::string(); };
    const auto mappedToNumbers = [&replaced](std::string text) {
        return replaced(R"("value": true)", R"("value": 1)")(
            replaced(R"("value": false)", R"("value": 0)")(std::move(text)));
    };
    const std::string undefinedLogo =
        "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const string&) "
        "const undefined name.id=game.logo";
    const std::string emptyMap =
        "scene 'Secret bunker' has no mini-map: the tiles matrix of layer "
        "'background:black.and.others' has 0x0 cells, required 1 to 8192 a side";
    const Case cases[] = {
        // The skipped file no longer holds the name that the menu misses: only the line written
        // as it was skipped leads to it.
        {"a logo description whose pictures are no object", "gfx/logo.json",
         [](const std::string&) { return std::string(R"({"group": "menu", "gfx": [1, 2]})"); },
         "Warning: assets/gfx/logo.json was skipped as its 'gfx' is no object", undefinedLogo},
        {"no status layout", "ui/main.hud.json", removed, "",
         "assets/ui: no layout file holds the layout 'main.hud'"},
        {"no scene file", "scenes/secret.bunker.json", removed, "",
         "assets/scenes: no scene file holds the scene 'secret.bunker'"},
        {"a tile map without cells for the mini-map", "scenes/secret.bunker.json",
         [](std::string text) {
             auto scene = nlohmann::json::parse(text);
             for (auto& layer : scene["scene"]["backgrounds"]) {
                 if (layer["name.id"] == "background:black.and.others") {
                     layer["objects"][0]["data"] = nlohmann::json::array();
                 }
             }
             return scene.dump();
         },
         "assets/scenes/secret.bunker.json: " + emptyMap, emptyMap},
        {"a modifier variable of an unknown name", "scenes/prefabs/decor.json",
         replaced(R"("variable": "riding.lift")", R"("variable": "riding.lifts")"),
         "assets/scenes/prefabs/decor.json: " + variables + "'riding.lifts' doesn't exist",
         variables + "'riding.lifts' doesn't exist"},
        {"a modifier variable of another type", "scenes/prefabs/decor.json", mappedToNumbers,
         "assets/scenes/prefabs/decor.json: " + variables +
             "'riding.lift' has different type (3) than expected (0)",
         variables + "'riding.lift' has different type (3) than expected (0)"},
    };
    Settings().introEnabled = false;
    const fs::path source = fs::path(TV_SOURCE_DIR) / "assets";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path() / "assets");
        LinkAllBut(source, dir.Path() / "assets", c.file);
        const std::string text = c.edit(TestSupport::ReadFile(source / c.file));
        if (!text.empty()) {
            dir.Write(std::string("assets/") + c.file, text);
        }

        TestSupport::StreamCapture errors(std::cerr);
        std::string thrown = "no throw";
        try {
            Run();
        } catch (const std::exception& error) {
            thrown = error.what();
        }
        EXPECT_EQ(thrown, c.exception);
        if (!c.line.empty()) {
            EXPECT_NE(errors.Text().find(c.line + "\n"), std::string::npos) << errors.Text();
        }
    }
}

TEST_F(AppCoreTest, AWindowCloseWhileTheScenesLoadEndsTheLoadAndTheProgram) {
    // The close comes once the loading bar is full and the scenes' load has begun; the load
    // looks at the window's events at its first check, before the first prefab file.
    constexpr int kMarkedVolume = 43;
    const fs::path settingsFile = dir.Path() / "settings.json";
    const TestSupport::ChildResult child = TestSupport::RunInChild(
        [&] {
            Settings().introEnabled = false;
            Settings().musicVolume = kMarkedVolume;
            auto& scenes = SceneManager::Instance();
            scenes.nameIds.clear();
            bool closed = false;
            const std::function<void()> feed = time.onWait;
            time.onWait = [&] {
                // The game names its scenes just before it loads them.
                if (!closed && !scenes.nameIds.empty()) {
                    closed = true;
                    SDL_Event close = kClose;
                    SDL_PushEvent(&close);
                }
                feed();
            };
            const std::vector<std::type_index> started = Run();
            if (!closed || !started.empty() || ranOut) {
                std::cerr << (closed ? "closed" : "never closed") << "; screens: " << Names(started)
                          << std::endl;
                return 1;
            }
            std::exit(0);
        },
        kSecondsPerRun);
    EXPECT_EQ(child.exitStatus, 0) << child.standardError;
    EXPECT_EQ(child.standardError, "") << "nothing failed";
    ASSERT_TRUE(fs::exists(settingsFile));
    EXPECT_NE(TestSupport::ReadFile(settingsFile)
                  .find("\"music_volume\": " + std::to_string(kMarkedVolume)),
              std::string::npos);
}

}  // namespace
