/*
 * Builds two slides of control help from catalogue pictures and localized lines when it is
 * constructed, and returns copies of them by page. A shared lambda makes both slides the same way:
 * the device picture, a header, then its lines.
 */
#include "game/screens/controls.hpp"

#include <initializer_list>
#include <string>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"

using Movra::Resources::CatalogueEntry;

namespace Screens {

namespace {

using Movra::Position;

constexpr unsigned int kFadeMs = 510;

}  // namespace

// The pointers hold the images the catalogue returns; the slides below draw them.
Controls::Controls()
    : SlideShow(kFadeMs, kFadeMs),
      keyboardImage_(&CatalogueEntry("controls.keyboard").image()),
      gamepadImage_(&CatalogueEntry("controls.gamepad.joystick").image()) {
    const auto& texts = Movra::Locales::LocalesManager::Instance();
    const int centre = Movra::Settings::SettingsManager::Instance().logicalWidth / 2;
    // The picture under a header and one line every 10 pixels from y 30.
    const auto build = [&](const Movra::Resources::Image& image, const char* header,
                           std::initializer_list<const char*> lines) {
        // The picture comes first in the slide, at the top-left, so the header and lines lie over
        // it.
        std::vector<ScreenEntity> slide{
            ScreenEntity(Position(0, 0), image),
            ScreenEntity(Position(centre, 10), texts.GetText(header), terminalFont,
                         Movra::Colors::Yellow, Movra::TextAlign::Center)};
        // The keyboard slide's five lines fall at y 30 to 70; the controller slide's three lines
        // fall at y 30 to 50.
        int y = 30;
        for (const char* line : lines) {
            slide.emplace_back(Position(centre, y), texts.GetText(line), terminalFont,
                               Movra::Colors::LightGray, Movra::TextAlign::Center);
            y += 10;
        }
        return slide;
    };
    keyboardSlide_ = build(*keyboardImage_, "CONTROLS_HEADER",
                           {"CONTROLS_MOVE", "CONTROLS_INTERACT", "CONTROLS_PLAN", "CONTROLS_PAUSE",
                            "CONTROLS_FULLSCREEN"});
    gamepadSlide_ =
        build(*gamepadImage_, "CONTROLS_PADJOY_HEADER",
              {"CONTROLS_PADJOY_MOVE", "CONTROLS_PADJOY_INTERACT", "CONTROLS_PADJOY_PLAN"});
}

Controls::~Controls() = default;

// Any page other than 0 or 1 yields none, which ends the show.
std::optional<std::vector<ScreenEntity>> Controls::GetSlide(int page) {
    if (page == 0) {
        return keyboardSlide_;
    }
    if (page == 1) {
        return gamepadSlide_;
    }
    return std::nullopt;
}

}  // namespace Screens
