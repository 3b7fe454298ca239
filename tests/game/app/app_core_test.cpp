// The application's whole run in this process, over the source tree's asset tree, with the
// screens' start hook standing in for the player.
#include "game/app/app_core.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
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
#include "engine/screens/pause.hpp"
#include "engine/screens/select_language.hpp"
#include "game/app/main_menu.hpp"
#include "game/play/game/game.hpp"
#include "game/screens/disclaimer.hpp"
#include "game/screens/introduction.hpp"
#include "game/screens/title_intro.hpp"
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

/// The application in a folder of its own whose assets/ is the source tree's, on a manual clock.
/// Each screen that starts is recorded, and the keys scripted for its type are fed to it, one
/// batch per wait of its event pump.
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
                    SDL_PushEvent(&event);
                }
                pending.pop_front();
                idleWaits = 0;
            } else if (++idleWaits == kIdleWaitsBeforeQuit) {
                // A script that left a screen waiting ends the run instead of hanging the test.
                ranOut = true;
                SDL_Event quit = TestSupport::PlainEvent(SDL_QUIT);
                SDL_PushEvent(&quit);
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
            const auto found = script.find(type);
            pending = found != script.end() ? found->second : Batches{};
        });
        AppCore app;
        app.Run();
        return started;
    }

    TestSupport::TempDir dir;
    fs::path previousDir;
    TestSupport::ManualTime time{1000};
    TestSupport::TimeSourceScope timeScope{time};
    std::map<std::type_index, Batches> script;
    Batches pending;
    /// The last sleep before each screen started.
    std::vector<std::uint32_t> lastDelays;
    /// The texts of the last menu's items as it started.
    std::vector<std::string> menuItems;
    /// Whether music played at each wait of an event pump.
    std::vector<bool> musicPlaying;
    /// Set when the script ran out and a window close ended the run.
    bool ranOut = false;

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
    script[kSelection] = {{TestSupport::PlainEvent(SDL_QUIT)}};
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
    const std::string emptyMap =
        "scene 'Secret bunker' has no mini-map: the tiles matrix of layer "
        "'background:black.and.others' has 0x0 cells, required 1 to 8192 a side";
    const Case cases[] = {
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

}  // namespace
