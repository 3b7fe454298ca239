/*
 * Gives each screen the catalogue's click sound and terminal font, and draws the shared press
 * prompt.
 */
#include "engine/screens/app_screen_base.hpp"

#include "engine/core/color/named_colors.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"

namespace Movra::Screens {

// Both lookups run in the member initialisers, so the references are bound before any derived
// screen's constructor body runs.
AppScreenBase::AppScreenBase()
    : clickSound(Resources::CatalogueEntry("click.sound").sound()),
      terminalFont(Resources::CatalogueEntry("terminal.font").font()) {}

AppScreenBase::~AppScreenBase() = default;

void AppScreenBase::DrawPressPrompt() const {
    const auto& settings = Settings::SettingsManager::Instance();
    SDL2::TextureColorModScope cyan(terminalFont.GetTexture(), Colors::Cyan);
    // Right-aligned 2 pixels in from the right edge and 6 up from the bottom of the logical size;
    // at 320 by 240 that is (318, 234).
    terminalFont.DrawText(*renderer,
                          Position(settings.logicalWidth - 2, settings.logicalHeight - 6), Flip{},
                          "<press>", TextAlign::Right);
}

}  // namespace Movra::Screens
