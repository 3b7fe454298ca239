/*
 * Shows the start-up notice: the texts are fetched and the body is laid out once, when the screen
 * is made. AppScreenStaticContent's loop then calls DrawContent whenever a redraw is needed.
 */
#include "game/screens/disclaimer.hpp"

#include <type_traits>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"

namespace Screens {

static_assert(!std::is_copy_constructible_v<Disclaimer> &&
                  !std::is_move_constructible_v<Disclaimer> &&
                  !std::is_copy_assignable_v<Disclaimer> && !std::is_move_assignable_v<Disclaimer>,
              "the body lines view the screen's own body text");

Disclaimer::Disclaimer() {
    const auto& texts = Movra::Locales::LocalesManager::Instance();
    title_ = texts.GetText("DISCLAIMER_TITLE");
    body_ = texts.GetText("DISCLAIMER");
    confirm_ = texts.GetText("DISCLAIMER_CONFIRM");
    const auto& settings = Movra::Settings::SettingsManager::Instance();
    // The box keeps 4 pixels at each side, starts at y 25 below the title, and takes the full
    // screen height.
    const Movra::Rectangle box(Movra::Position(4, 25),
                               Movra::Size(settings.logicalWidth - 8, settings.logicalHeight));
    // Lays out the stored body member, not a temporary, because the lines refer to that string.
    bodyLines_ = terminalFont.LayoutText(box, body_, 1);
}

Disclaimer::~Disclaimer() = default;

void Disclaimer::DrawContent() {
    const auto& settings = Movra::Settings::SettingsManager::Instance();
    renderer->Clear();
    DrawCenteredText(10, title_, terminalFont, Movra::Colors::Red);
    {
        // The gold tint is set on the font texture only for this block, so the later centred texts
        // keep their own colours.
        SDL2::TextureColorModScope gold(terminalFont.GetTexture(), Movra::Colors::Gold);
        terminalFont.DrawTextLines(*renderer, Movra::Flip{}, bodyLines_, Movra::TextAlign::Default);
    }
    // The body is not clipped: a longer text would run under the confirm line.
    DrawCenteredText(settings.logicalHeight - 15, confirm_, terminalFont, Movra::Colors::Khaki);
    DrawPressPrompt();
    // Present comes last, so the whole screen appears at once.
    renderer->Present();
}

}  // namespace Screens
