#include "game/app/app_core.hpp"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/asset_paths.hpp"
#include "engine/resources/catalogue/loading_stopped.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/screens/loading_assets.hpp"
#include "engine/screens/select_language.hpp"
#include "engine/ui/manager.hpp"
#include "game/app/main_menu.hpp"
#include "game/play/world/content_check.hpp"
#include "game/play/world/scene_id.hpp"
#include "game/screens/disclaimer.hpp"
#include "game/screens/game_texts.hpp"
#include "game/screens/introduction.hpp"
#include "game/screens/title_intro.hpp"

namespace {

using Movra::Locales::Language;

constexpr int kMixerChannels = 32;
/// The pause after each intro screen; nothing is drawn or pumped meanwhile.
constexpr std::uint32_t kAfterIntroScreenMs = 500;
/// How long the scene load reads on between two looks at the window's events. A look waits up to
/// 10 ms for an event, so looking at every check would slow the load many times over; at this
/// pace it costs a tenth at most, and a close waits a tenth of a second.
constexpr std::uint64_t kSceneLoadEventsEveryMs = 100;

Movra::Resources::AssetPaths GameAssetPaths() {
    Movra::Resources::AssetPaths paths;
    paths.sampleFolders = {"assets/sfx"};
    paths.musicFolders = {"assets/msx"};
    paths.graphicsFolders = {"assets/gfx", "assets/gfx/flags", "assets/gfx/font",
                             "assets/gfx/game"};
    paths.compoundFolders = {"assets/gfx/game/compounds"};
    return paths;
}

/// Once per process, however often Run is called.
void RegisterTextsOnce() {
    static const bool registered = (RegisterGameTexts(), true);
    (void)registered;
}

/// A settings file may name a language the game has no texts for; every screen would fail on
/// it, start after start, as the file is written back unchanged.
void KeepToOfferedLanguage() {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    const auto& offered = OfferedLanguages();
    if (std::find(offered.begin(), offered.end(), settings.language) != offered.end()) {
        return;
    }
    std::cerr << "Language " << settings.language << " is not offered, using " << Language::English
              << std::endl;
    settings.setLanguage(Language::English);
}

/// Reads the scenes and their prefabs while the full loading bar stays up, looking at the
/// window's events on the way as the bar does; a close ends the load with LoadingStopped.
void LoadScenes(Movra::Screens::LoadingAssets& loading, unsigned int files) {
    auto& scenes = SceneManager::Instance();
    scenes.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
    RequirePlayableScenes(scenes);
    std::optional<std::uint64_t> lastLook;
    auto& check = scenes.prefabManager.loadingCheck.function;
    check = [&] {
        auto& time = SDL2::TimeSource::Current();
        if (lastLook && time.GetTicks64() - *lastLook < kSceneLoadEventsEveryMs) {
            return;
        }
        loading.RenderProgress(files, files);
        lastLook = time.GetTicks64();
        if (loading.inputState.quit) {
            throw Movra::Resources::LoadingStopped();
        }
    };
    // The check refers to this frame's locals: it must not outlive the load.
    try {
        scenes.LoadAssets({"assets/scenes/prefabs"}, {"assets/scenes"});
    } catch (...) {
        check = nullptr;
        throw;
    }
    check = nullptr;
}

/// Loads every asset behind the loading screen; false when the window was closed meanwhile,
/// and then the load ends at the next file, or during the scenes' load at its next check: the
/// program is to end.
bool LoadEverything(bool introEnabled) {
    // The groups do not change what is loaded: every description file is read.
    std::set<std::string> groups;
    if (!introEnabled) {
        groups = {"ui-flags", "intro"};
    }
    try {
        Movra::Screens::LoadingAssets loading;
        unsigned int files = 0;
        Movra::Resources::ResourceManager::Instance().LoadAssets(
            AppContext::Instance().renderer, GameAssetPaths(), groups,
            [&loading, &files](unsigned int done, unsigned int total) {
                files = total;
                loading.RenderProgress(done, total);
                if (loading.inputState.quit) {
                    throw Movra::Resources::LoadingStopped();
                }
            },
            false);
        LoadScenes(loading, files);
    } catch (const Movra::Resources::LoadingStopped&) {
        return false;
    }
    Movra::Animators::AnimatorManager::Instance().LoadAssets({"assets/animators"});
    Movra::UI::Manager::Instance().LoadAssets({"assets/ui"});
    RequireLoadedContent("assets/scenes", "assets/ui");
    return true;
}

/// Runs a screen of the intro, then pauses before the next; false when the window was closed
/// there, and then at once. A screen that does not read the close leaves it to the next one.
template <class Screen>
bool RunIntroScreen() {
    Screen screen;
    screen.Run();
    if (screen.inputState.quit) {
        return false;
    }
    SDL2::TimeSource::Current().Delay(kAfterIntroScreenMs);
    return true;
}

}  // namespace

const std::vector<Language>& OfferedLanguages() {
    static const std::vector<Language> languages = {
        Language::English, Language::Polish,    Language::Czech,
        Language::Slovak,  Language::Hungarian, Language::Italian,
        Language::German,  Language::French,    Language::Spanish};
    return languages;
}

AppCore::AppCore() : SDL2App(true) {}

void AppCore::Run() {
    RegisterTextsOnce();
    KeepToOfferedLanguage();
    AppContext::Instance().mixer.AllocateChannels(kMixerChannels);
    auto& settings = Movra::Settings::SettingsManager::Instance();
    // A window closed on any screen ends the program, settings saved as at every end.
    if (!LoadEverything(settings.introEnabled)) {
        return;
    }
    Movra::Locales::LocalesManager::Instance().languages = OfferedLanguages();

    if (settings.introEnabled) {
        auto selection = Movra::Screens::MakeSelectLanguage(OfferedLanguages());
        const auto chosen = selection.Run();
        if (!chosen) {
            return;
        }
        settings.setLanguage(*chosen);
        if (!RunIntroScreen<Screens::Disclaimer>() || !RunIntroScreen<Screens::Introduction>() ||
            !RunIntroScreen<Screens::TitleIntro>()) {
            return;
        }
    }
    Screens::MainMenu menu;
    menu.Run();
}
