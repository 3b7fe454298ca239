/*
 * Draws the bottom status bar: the HUD layer first, then five centred numbers. It brings the
 * status up to date before reading it, so the numbers shown are this frame's values. Food and
 * drink are each tinted by level, while keys, text parts and plan parts share one green tint. The
 * x positions come from eighths of the logical width, which is read only once.
 */
#include "game/play/hud/status_display.hpp"

#include <array>
#include <string>

#include "engine/core/color/color.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"

namespace {

/// The logical screen as the settings gave it when the status was first drawn.
const Movra::Size& ScreenSize() {
    // The static lambda runs on the first call only, so a later change to the logical size is
    // never seen.
    static const Movra::Size size = [] {
        const auto& settings = Movra::Settings::SettingsManager::Instance();
        return Movra::Size(settings.logicalWidth, settings.logicalHeight);
    }();
    return size;
}

/// Red when a level is critical, yellow when it runs low, green otherwise.
Movra::Color LevelColor(int level) {
    // With these thresholds, 10 is red, 11 and 40 are yellow, and 41 is lime.
    if (level <= 10) {
        return Movra::Colors::Red;
    }
    if (level <= 40) {
        return Movra::Colors::Yellow;
    }
    return Movra::Colors::Lime;
}

void DrawNumber(const SDL2::RendererScope& renderer, const Movra::Resources::Font& font,
                const Movra::Position& centre, int value) {
    font.DrawText(renderer, centre, {}, std::to_string(value), Movra::TextAlign::Center);
}

}  // namespace

void DrawStatusDisplay(const SDL2::RendererScope& renderer, Movra::UI::Layer& hud,
                       const Movra::Resources::Font& font, GameStatus& status) {
    const Movra::Size& screen = ScreenSize();
    // With a logical width of 320, eighth is 40, so the numbers are centred at x 100, 140, 180,
    // 220 and 260, six pixels above the bottom edge.
    const int eighth = screen.width / 8;
    const int y = screen.height - 6;

    hud.Draw(renderer);
    status.Update();

    for (const auto& [value, x] :
         {std::pair{status.food, eighth + 60}, std::pair{status.drink, (eighth + 30) * 2}}) {
        // A new scope each pass lets food and drink take different colours.
        const SDL2::TextureColorModScope tint(font.GetTexture(), LevelColor(value));
        DrawNumber(renderer, font, {x, y}, value);
    }

    // This single scope lasts to the end of the function and covers all three remaining numbers.
    const SDL2::TextureColorModScope green(font.GetTexture(), Movra::Colors::Lime);
    DrawNumber(renderer, font, {3 * eighth + 60, y}, status.keys);
    DrawNumber(renderer, font, {(eighth + 15) * 4, y}, status.textPartsCount);
    DrawNumber(renderer, font, {5 * eighth + 60, y}, status.planPartsCount);
}
