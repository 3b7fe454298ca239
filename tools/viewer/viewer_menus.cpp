/*
 * Builds the viewer's menu screens: the pause menu and the status bar over a hand-drawn bunker
 * room, and the settings screen with preset values. Press builds the xdotool key steps the
 * screenshot script runs against them. ShowPause and ShowHud share one picture: StartedHud loads
 * the ui layouts and starts the "main.hud" layer, then the room and that layer are drawn onto a
 * cleared renderer. ShowPause makes its texture only after that drawing. ShowSettings changes
 * shared settings before it builds its screen.
 */
#include "viewer_menus.hpp"

#include <optional>
#include <string>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/screens/pause.hpp"
#include "engine/screens/screen_base.hpp"
#include "engine/screens/settings.hpp"
#include "engine/ui/manager.hpp"
#include "game/app/app_core.hpp"
#include "support/game_catalogue.hpp"

namespace Viewer {

namespace {

using Movra::Position;
using Movra::Resources::CatalogueEntry;

// Draws the named catalogue image at (x, y), unflipped, with both optional arguments left empty.
void DrawImage(const SDL2::RendererScope& renderer, const std::string& nameId, int x, int y) {
    CatalogueEntry(nameId).image().Draw(renderer, Position(x, y), Movra::Flip{}, std::nullopt,
                                        std::nullopt);
}

// Always frame 0, so every shot shows the same pose.
void DrawFirstFrame(const SDL2::RendererScope& renderer, const std::string& nameId, int x, int y) {
    CatalogueEntry(nameId).animation().Draw(renderer, Position(x, y), Movra::Flip{}, 0,
                                            std::nullopt, std::nullopt);
}

/// A room of the bunker as play shows it above the status bar: the backdrop, a floor, a wall,
/// a platform, things lying about, the hero and a robot.
void DrawPlayPicture(const SDL2::RendererScope& renderer) {
    // Four copies of the backdrop, at x 0 and 200 and y 0 and 120.
    for (const int x : {0, 200}) {
        for (const int y : {0, 120}) {
            DrawImage(renderer, "backdrop.far", x, y);
        }
    }
    const auto& tiles = CatalogueEntry("bunker.tiles").tileSet();
    // Floor row at y 156: sixteen 20-pixel tiles span x 0 to 320. Tile 14 is used where x is a
    // multiple of 40 (0, 40, 80…), and tile 15 in between.
    for (int x = 0; x < 320; x += 20) {
        tiles.DrawTile(renderer, Position(x, 156), Movra::Flip{}, x % 40 == 0 ? 14 : 15);
    }
    // Wall column at x 0: y runs -4, 16, … 136, which is eight tiles, the last ending at the
    // floor's 156.
    for (int y = -4; y < 156; y += 20) {
        tiles.DrawTile(renderer, Position(0, y), Movra::Flip{}, 19);
    }
    // A platform: its left end, three middles and its right end.
    const int platform[] = {41, 42, 42, 42, 43};
    // Five platform tiles at y 56, from x 200 to 280, so the platform ends at 300.
    for (int i = 0; i < 5; ++i) {
        tiles.DrawTile(renderer, Position(200 + 20 * i, 56), Movra::Flip{}, platform[i]);
    }
    DrawImage(renderer, "sign.achtung", 90, 40);
    DrawImage(renderer, "lamp.wall", 60, 90);
    DrawImage(renderer, "decor.crate", 30, 136);
    DrawImage(renderer, "decor.barrel", 52, 136);
    DrawImage(renderer, "door.steel", 290, 116);
    DrawImage(renderer, "item.key", 240, 40);
    DrawFirstFrame(renderer, "robot.walk", 180, 136);
    DrawFirstFrame(renderer, "tiber.idle.right", 110, 120);
}

Movra::UI::Layer StartedHud() {
    auto& layouts = Movra::UI::Manager::Instance();
    // Layouts are loaded again on every call. The returned layer is a started copy of the loaded
    // "main.hud" entry.
    layouts.LoadAssets({TestSupport::AssetFolder("ui")});
    Movra::UI::Layer hud = layouts.layers.at("main.hud");
    hud.Start();
    return hud;
}

}  // namespace

std::string Press(const std::string& key, int times) {
    std::string steps;
    for (int i = 0; i < times; ++i) {
        // Each press is keydown, wait, keyup, wait, with 0.15 s per wait. Press("Down", 2) gives
        // two such groups (0.6 s in all); times 0 gives an empty string.
        steps += "keydown " + key + "; sleep 0.15; keyup " + key + "; sleep 0.15; ";
    }
    return steps;
}

void ShowPause() {
    const SDL2::RendererScope& renderer = AppContext::Instance().renderer;
    Movra::UI::Layer hud = StartedHud();
    // Clear, then the room, then the hud, so the hud lies on top of the room.
    renderer.Clear();
    DrawPlayPicture(renderer);
    hud.Draw(renderer);
    // The still picture that play hands to the menu.
    const SDL2::TextureScope picture(renderer);
    // The pause screen gets picture's address. It is destroyed before picture, since locals end in
    // reverse order.
    Movra::Screens::Pause pause(&picture);
    pause.Run();
}

void ShowSettings(std::optional<Movra::Locales::Language> language, bool fullscreen) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    // The manager's language list is replaced before the screen is made.
    Movra::Locales::LocalesManager::Instance().languages = ::OfferedLanguages();
    if (language) {
        // Set before the screen is built, so it opens in that language.
        settings.setLanguage(*language);
    }
    settings.musicVolume = 70;
    settings.soundFxVolume = 50;
    settings.introEnabled = true;
    // Only ever switched on here; with false the window keeps the mode UseWindowSettings left.
    if (fullscreen) {
        AppContext::Instance().SetFullscreen(true);
    }
    const std::optional<std::function<void()>> volumes(&Movra::Screens::ApplyVolumeSettings);
    Movra::Screens::Settings screen(volumes);
    screen.Run();
}

void ShowHud() {
    const SDL2::RendererScope& renderer = AppContext::Instance().renderer;
    Movra::UI::Layer hud = StartedHud();
    Movra::Screens::ScreenBase screen;
    // The whole frame is redrawn on each pass until ProcessEvents sets the quit flag.
    while (!screen.inputState.quit) {
        renderer.Clear();
        DrawPlayPicture(renderer);
        hud.Draw(renderer);
        renderer.Present();
        screen.ProcessEvents();
    }
}

}  // namespace Viewer
