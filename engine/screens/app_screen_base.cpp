#include "engine/screens/app_screen_base.hpp"

#include "engine/core/color/named_colors.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Screens {

namespace {

const Resources::Entry& Named(const std::string& nameId) {
    auto& catalogue = Resources::ResourceManager::Instance();
    return catalogue.resources.at(catalogue.CheckNameId(nameId));
}

}  // namespace

AppScreenBase::AppScreenBase()
    : clickSound(Named("click.sound").sound()), terminalFont(Named("terminal.font").font()) {}

AppScreenBase::~AppScreenBase() = default;

void AppScreenBase::DrawPressPrompt() const {
    const auto& settings = Settings::SettingsManager::Instance();
    SDL2::TextureColorModScope cyan(terminalFont.GetTexture(), Colors::Cyan);
    terminalFont.DrawText(*renderer,
                          Position(settings.logicalWidth - 2, settings.logicalHeight - 6), Flip{},
                          "<press>", TextAlign::Right);
}

}  // namespace Movra::Screens
