// Opens one screen of the engine or the game in a real window over the source tree's assets/,
// for a person to look at and for tools/screenshots.sh to take its picture.
#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/app/start_up.hpp"
#include "engine/screens/loading_assets.hpp"
#include "game/app/app_core.hpp"
#include "game/screens/game_texts.hpp"
#include "support/game_catalogue.hpp"
#include "support/window_settings.hpp"
#include "viewer_screens.hpp"

namespace {

constexpr const char* kTitle = "Tiber Varnek viewer";
/// Big enough to judge pixels on a screenshot; the script's virtual screen has the same size.
constexpr int kPixelScale = 3;

/// One line per shot: the screen's name, the language, the picture's file name without
/// extension and the actions, separated by tabs.
void List() {
    for (const Viewer::Screen& screen : Viewer::Screens()) {
        if (!screen.everyLanguage) {
            std::cout << screen.name << "\tEnglish\t" << screen.name << "\t" << screen.actions
                      << "\n";
            continue;
        }
        for (const auto language : OfferedLanguages()) {
            std::string file = screen.name + "." + Movra::Locales::enumToString(language);
            std::transform(file.begin(), file.end(), file.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::cout << screen.name << "\t" << language << "\t" << file << "\t" << screen.actions
                      << "\n";
        }
    }
}

int Usage() {
    std::cerr << "Usage: tiber_viewer <screen> [<language>] | --list\nScreens:\n";
    for (const Viewer::Screen& screen : Viewer::Screens()) {
        std::cerr << "  " << screen.name << "\n";
    }
    return 2;
}

const Viewer::Screen* Find(const std::string& name) {
    for (const Viewer::Screen& screen : Viewer::Screens()) {
        if (screen.name == name) {
            return &screen;
        }
    }
    return nullptr;
}

void LoadCatalogue() {
    Movra::Screens::LoadingAssets loading;
    TestSupport::LoadGameCatalogue(
        AppContext::Instance().renderer,
        [&loading](unsigned int done, unsigned int total) { loading.RenderProgress(done, total); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        List();
        return 0;
    }
    if (argc < 2 || argc > 3) {
        return Usage();
    }
    const Viewer::Screen* screen = Find(argv[1]);
    const std::optional<Movra::Locales::Language> language =
        argc == 3 ? Movra::Locales::stringToEnum(argv[2]) : Movra::Locales::Language::English;
    if (screen == nullptr || !language) {
        return Usage();
    }
    if (!Movra::Platform::StartUp(kTitle)) {
        return 1;
    }
    try {
        TestSupport::UseWindowSettings(kTitle, kPixelScale, false);
        SDL2App app(true);
        LoadCatalogue();
        RegisterGameTexts();
        Movra::Settings::SettingsManager::Instance().setLanguage(*language);
        // The screenshot script waits for this line before it acts and shoots.
        std::cout << "ready" << std::endl;
        screen->show();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "Exception: " << error.what() << std::endl;
        return 1;
    }
}
