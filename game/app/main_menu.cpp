/*
 * Runs the main menu screen. The constructor fetches the logo, background, music and player
 * animator by name and builds the item list in the current language. Each pass of Run draws a full
 * frame through NextFrame, then reads inputState: Escape or a close ends the menu, confirm or any
 * button hands the highlighted item to Act, and up or down moves the highlight. Act runs the
 * matching sub-screen in place and then resets the input; the game and settings screens also
 * rebuild the items, since the language may have changed there.
 */
#include "game/app/main_menu.hpp"

#include <functional>
#include <optional>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/screens/settings.hpp"
#include "game/core/version.hpp"
#include "game/play/game/game.hpp"
#include "game/screens/about.hpp"
#include "game/screens/controls.hpp"

namespace Screens {

namespace {

using Movra::Position;
using Movra::TextAlign;
using Movra::Resources::CatalogueEntry;

constexpr std::uint32_t kFramePauseMs = 16;
// Item i is centred at y = 100 + 12 * i, so the third item (i = 2) sits at 124. The highlight box
// uses the same values.
constexpr int kFirstItemY = 100;
constexpr int kItemSpacing = 12;
constexpr int kBoxLeft = 25;

const Movra::Settings::SettingsManagerCore& PlayerSettings() {
    return Movra::Settings::SettingsManager::Instance();
}

}  // namespace

// The animator is found with at, which throws std::out_of_range when no animator is loaded under
// that name.
MainMenu::MainMenu()
    : logo(CatalogueEntry("game.logo").image()),
      background(CatalogueEntry("background.pistol").image()),
      music(CatalogueEntry("main.menu.music").music()),
      animator(Movra::Animators::AnimatorManager::Instance().animators.at("player.animator")) {
    BuildItems();
}

MainMenu::~MainMenu() = default;

// The order here sets which item each value of selected points to: index 0 is NewGame and index 4
// is Quit.
void MainMenu::BuildItems() {
    const auto& texts = Movra::Locales::LocalesManager::Instance();
    items = {{texts.GetText("NewGame"), MenuItemId::NewGame},
             {texts.GetText("Settings"), MenuItemId::Settings},
             {texts.GetText("About"), MenuItemId::About},
             {texts.GetText("Controls"), MenuItemId::Controls},
             {texts.GetText("Quit"), MenuItemId::Quit}};
}

// The animator is drawn first, so the title, footer and items are painted over it.
void MainMenu::Draw() {
    animator.Draw(*renderer, Position(70, 50), Movra::Flip{}, std::nullopt, std::nullopt);
    DrawTitle();
    DrawFooter();
    DrawItems();
}

void MainMenu::DrawTitle() {
    const int width = PlayerSettings().logicalWidth;
    const int height = PlayerSettings().logicalHeight;
    // With a 320-pixel logical width and a logo 200 pixels wide, logoHalf is 100. The background
    // is then placed at x 220, and the subtitle ends at x 260, under the logo's right edge.
    const int logoHalf = logo.GetWidth() / 2;
    // The red tint lasts until the scope ends with this function, so it covers only the subtitle
    // drawn below.
    SDL2::TextureColorModScope red(terminalFont.GetTexture(), Movra::Colors::Red);
    background.Draw(*renderer, Position(width - logoHalf, height / 2 + 15), Movra::Flip{},
                    std::nullopt, std::nullopt);
    logo.Draw(*renderer, Position(width / 2, 20), Movra::Flip{}, std::nullopt, std::nullopt);
    // Looked up in every frame, so it follows a language change made in a sub-screen.
    terminalFont.DrawText(*renderer, Position(width / 2 + logoHalf, 36), Movra::Flip{},
                          Movra::Locales::LocalesManager::Instance().GetText("GAME_SUB_TITLE"),
                          TextAlign::Right);
}

void MainMenu::DrawFooter() {
    const int quarter = PlayerSettings().logicalWidth / 4;
    const int height = PlayerSettings().logicalHeight;
    SDL2::TextureColorModScope goldenrod(terminalFont.GetTexture(), Movra::Colors::DarkGoldenrod);
    terminalFont.DrawText(*renderer, Position(quarter, height - 20), Movra::Flip{},
                          Version::VersionLine(), TextAlign::Center);
    terminalFont.DrawText(*renderer, Position(quarter, height - 10), Movra::Flip{},
                          Version::CopyrightLine(), TextAlign::Center);
}

void MainMenu::DrawItems() {
    const int width = PlayerSettings().logicalWidth;
    const int glyphHeight = terminalFont.GetHeight();
    {
        // With a glyph height of 8 and selected 1, the box starts at y = 100 - 2 - 4 + 12 = 106
        // and is 12 pixels tall, framing the item centred at 112. It runs from x 25 to 135, which
        // centres it on width / 4 = 80, where the items are centred.
        SDL2::DrawColorScope dimGrey(*renderer, Movra::ColorRGBA(Movra::Colors::DimGray, 255));
        renderer->FillRect(Movra::Rectangle(
            Position(kBoxLeft, kFirstItemY - 2 - glyphHeight / 2 + kItemSpacing * selected),
            Movra::Size(width / 2 - 2 * kBoxLeft, glyphHeight + 4)));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        terminalFont.DrawText(*renderer,
                              Position(width / 4, kFirstItemY + kItemSpacing * static_cast<int>(i)),
                              Movra::Flip{}, items[i].text, TextAlign::Center);
    }
}

// The events are read after Present, so the input that Run checks next comes from the frame just
// shown.
void MainMenu::NextFrame() {
    renderer->Clear();
    Draw();
    renderer->Present();
    ProcessEvents();
}

void MainMenu::Run() {
    NotifyRunStart();
    Movra::Screens::ApplyVolumeSettings();
    // Without a restart: music that plays already, as after a game, simply goes on.
    music.Play(false);
    animator.Restart("smoke", 0, Movra::Resources::AnimationPlaybackMode::Default);
    NextFrame();
    bool upBefore = false;
    bool downBefore = false;
    // count is 5 here, so the wrap below turns Up on item 0 into 4, and Down on item 4 into (4 +
    // 1) % 5 = 0.
    const auto count = static_cast<std::int32_t>(items.size());
    for (;;) {
        if (inputState.quit || inputState.IsEscape()) {
            return;
        }
        if (inputState.IsConfirm() || inputState.IsAnyButton()) {
            // Act returns false only for Quit, which ends the menu.
            if (!Act(items[static_cast<std::size_t>(selected)].id)) {
                return;
            }
            // No pause follows a sub-screen. The input was reset there, so the confirm that opened
            // it is not acted on a second time.
            NextFrame();
            continue;
        }
        // Held keys report on every pass: the highlight moves on a new press only.
        const bool up = inputState.IsUp();
        if (up && !upBefore) {
            clickSound.Play();
            selected = selected == 0 ? count - 1 : selected - 1;
        }
        const bool down = inputState.IsDown();
        if (down && !downBefore) {
            clickSound.Play();
            selected = (selected + 1) % count;
        }
        upBefore = up;
        downBefore = down;
        // The pause is spent before drawing; the loop has no other frame timing.
        SDL2::TimeSource::Current().Delay(kFramePauseMs);
        NextFrame();
    }
}

bool MainMenu::Act(MenuItemId id) {
    switch (id) {
        case MenuItemId::NewGame:
            RunNewGame();
            break;
        case MenuItemId::Settings:
            RunSettings();
            break;
        case MenuItemId::About:
            RunAbout();
            break;
        case MenuItemId::Controls:
            RunControls();
            break;
        case MenuItemId::Quit:
            return false;
    }
    return true;
}

void MainMenu::RunNewGame() {
    {
        // The same renderer as the menu's, which the screen base holds read-only.
        Game game(AppContext::Instance().renderer);
        // The game lives only in this block, so it is destroyed before the items are rebuilt.
        game.Run();
    }
    // The language may have changed in the game's pause menu.
    inputState.Reset();
    BuildItems();
}

void MainMenu::RunSettings() {
    // A volume changed there is heard at once.
    Movra::Screens::Settings settings{std::function<void()>(&Movra::Screens::ApplyVolumeSettings)};
    settings.Run();
    // The Return that opened it is held here still, its release read there; the language may
    // have changed there.
    inputState.Reset();
    BuildItems();
}

void MainMenu::RunAbout() {
    Screens::About about;
    about.Run();
    // Input left from the About screen would otherwise be read by the menu's next pass.
    inputState.Reset();
}

void MainMenu::RunControls() {
    Screens::Controls controls;
    controls.Run();
    inputState.Reset();
}

}  // namespace Screens
