/*
 * Builds the pause menu from localized texts and draws it over the still background, with a black
 * band and a grey highlight on the selected line. The loop moves the highlight once per new up or
 * down press and acts on confirm or any button. Escape or pause leaves like continue. Settings
 * runs nested; afterwards the input is reset and the menu is rebuilt in whatever language was
 * chosen there. The layout is computed once, at the first drawing.
 */
#include "engine/screens/pause.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/screens/settings.hpp"

namespace Movra::Screens {

namespace {

constexpr int kContinue = 0;
constexpr int kSettings = 1;
constexpr int kExitToMainMenu = 2;
// Both wrap-arounds of selected turn on this, so a new item must become the last one here.
constexpr int kLastItem = kExitToMainMenu;
constexpr int kLinePitch = 12;
constexpr int kBandHalfHeight = 20;
// Each pass sleeps this long through the time source, on top of the pump's own wait.
constexpr std::uint32_t kPassMs = 33;

/// Where the menu stands: laid out once, at the first drawing, for the logical screen and the
/// number of items of that moment.
struct MenuLayout {
    int centreX;
    int firstItemY;
};

const MenuLayout& Layout(std::size_t itemCount) {
    // The static is set only on the first call, so later calls ignore itemCount and any change of
    // logical size. With 320x200 and 3 items: centreX 160, centreY 100, 3/2 is 1, so firstItemY is
    // 88 and the lines stand at 88, 100 and 112.
    static const MenuLayout layout = [itemCount] {
        const auto& settings = Movra::Settings::SettingsManager::Instance();
        const int centreY = settings.logicalHeight / 2;
        return MenuLayout{settings.logicalWidth / 2,
                          centreY - kLinePitch * (static_cast<int>(itemCount) / 2)};
    }();
    return layout;
}

}  // namespace

Pause::Pause(const SDL2::TextureScope* background) : background(background) {
    BuildMenu();
}

Pause::~Pause() = default;

void Pause::BuildMenu() {
    const auto& texts = Locales::LocalesManager::Instance();
    items = {{texts.GetText("Continue"), kContinue},
             {texts.GetText("Settings"), kSettings},
             {texts.GetText("ExitToMainMenu"), kExitToMainMenu}};
}

void Pause::Draw() {
    const auto& settings = Movra::Settings::SettingsManager::Instance();
    background->Render(*renderer);
    {
        SDL2::DrawColorScope black(*renderer, ColorRGBA(Colors::Black, 255));
        // The band is 2*20+1 = 41 pixels tall, from centreY-20 through centreY+20.
        renderer->FillRect(Rectangle(Position(0, settings.logicalHeight / 2 - kBandHalfHeight),
                                     Size(settings.logicalWidth, 2 * kBandHalfHeight + 1)));
    }
    DrawMenu();
}

void Pause::DrawMenu() {
    const MenuLayout& layout = Layout(items.size());
    const int glyphHeight = terminalFont.GetHeight();
    {
        SDL2::DrawColorScope grey(*renderer, ColorRGBA(Colors::DimGray, 255));
        // The highlight spans from centreX/2 over centreX pixels, the middle half of the screen.
        // With an 8-pixel font and item 1 selected, its top is 88-4-2+12 = 94 and its height is
        // 12.
        renderer->FillRect(
            Rectangle(Position(layout.centreX / 2,
                               layout.firstItemY - glyphHeight / 2 - 2 + selected * kLinePitch),
                      Size(layout.centreX, glyphHeight + 4)));
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        terminalFont.DrawText(
            *renderer,
            Position(layout.centreX, layout.firstItemY + static_cast<int>(index) * kLinePitch),
            Flip{}, items[index].text, TextAlign::Center);
    }
}

void Pause::Run() {
    NotifyRunStart();
    bool up = false;
    bool down = false;
    for (;;) {
        renderer->Clear();
        Draw();
        renderer->Present();
        ProcessEvents();
        if (inputState.quit) {
            exit = true;
            return;
        }
        if (inputState.IsEscape() || inputState.IsPause()) {
            return;
        }
        if (inputState.IsConfirm() || inputState.IsAnyButton()) {
            if (selected == kContinue) {
                return;
            }
            if (selected == kExitToMainMenu) {
                exit = true;
                return;
            }
            if (selected == kSettings) {
                // The settings screen gets the volume callback, so that volume changes made there
                // are applied.
                const std::optional<std::function<void()>> volumes(&ApplyVolumeSettings);
                Settings settings(volumes);
                settings.Run();
                // The confirm that opened the settings is held here still, its release read
                // there: forget it, and show a language chosen there at once. A close made
                // there comes back at the next pump.
                inputState.Reset();
                BuildMenu();
                continue;
            }
        }
        const bool upHeld = inputState.IsUp();
        // Only the rising edge moves the highlight, so holding up moves it one line, not one line
        // per pass.
        if (upHeld && !up) {
            clickSound.Play();
            selected = selected == 0 ? kLastItem : selected - 1;
        }
        up = upHeld;
        const bool downHeld = inputState.IsDown();
        if (downHeld && !down) {
            clickSound.Play();
            selected = selected == kLastItem ? 0 : selected + 1;
        }
        down = downHeld;
        SDL2::TimeSource::Current().Delay(kPassMs);
    }
}

}  // namespace Movra::Screens
