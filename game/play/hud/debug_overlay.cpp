#include "game/play/hud/debug_overlay.hpp"

#include <cstdio>
#include <string>

#include "engine/core/color/color.hpp"
#include "engine/core/global_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"

namespace {

/// "FPS: " and the rate with two decimals; an absurd rate is cut short, never overflows.
std::string FrameRateText(float averageFps) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(averageFps));
    return std::string("FPS: ") + digits;
}

}  // namespace

void DrawDebugOverlay(const SDL2::RendererScope& renderer, const Movra::Resources::Font& font,
                      const Movra::Precise::Position& position, float averageFps, bool godMode,
                      PlayerState state, GameStatus& status) {
    if (!Movra::GlobalContext::Instance().debugMode) {
        return;
    }
    font.DrawText(renderer, {1, 5}, {}, position.ToString(), Movra::TextAlign::Left);
    const int width = Movra::Settings::SettingsManager::Instance().logicalWidth;
    font.DrawText(renderer, {width - 1, 5}, {}, FrameRateText(averageFps), Movra::TextAlign::Right);

    if (!godMode) {
        return;
    }
    const SDL2::TextureColorModScope red(font.GetTexture(), Movra::Colors::Red);
    font.DrawText(renderer, {5, 15}, {}, "GOD MODE", Movra::TextAlign::Left);
    if (state != PlayerState::HitLeft && state != PlayerState::HitRight) {
        // Whether the hero overeats does not matter here: the refill must never make him vomit.
        status.Eat();
        status.Drink();
    }
}
