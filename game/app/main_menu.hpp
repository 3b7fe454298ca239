#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/animators/animator.hpp"
#include "engine/resources/audio/music.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/screens/app_screen_base.hpp"

namespace Screens {

/// The hub of the program: the game's logo and sub-title over a background with the hero
/// smoking beside them, the version and copyright lines and five items (a new game, the
/// settings, the about and controls slides, quit), to the menu music. Every sub-screen runs
/// inside the menu's loop and control comes back here; when Run returns the program ends.
class MainMenu : public Movra::Screens::AppScreenBase {
  public:
    enum class MenuItemId : std::int32_t {
        NewGame = 0,
        Settings = 1,
        About = 2,
        Controls = 3,
        Quit = 10,
    };

    struct MenuItem {
        /// In the language current when the items were built.
        std::string text;
        MenuItemId id;
    };

    /// Looks up the pictures and the music, copies the hero's animator and builds the items.
    MainMenu();
    ~MainMenu() override;

    /// Until the player quits, presses Escape or closes the window.
    void Run() override;

    /// The five items in the current language; the highlight stays where it is.
    void BuildItems();
    /// One frame's content, neither cleared nor presented.
    void Draw();
    /// The background, the logo and the sub-title, in red.
    void DrawTitle();
    /// The version and copyright lines.
    void DrawFooter();
    /// The highlight box and the item texts.
    void DrawItems();

    std::vector<MenuItem> items;
    /// The catalogue's; the menu does not own them.
    const Movra::Resources::Image& logo;
    const Movra::Resources::Image& background;
    const Movra::Resources::Music& music;
    /// The menu's own copy, so that switching its animation changes no other.
    Movra::Animators::Animator animator;
    /// The highlighted item's index; it survives every sub-screen.
    std::int32_t selected = 0;

  private:
    /// Clears, draws, presents and pumps the events once.
    void NextFrame();
    /// Runs the item's sub-screen; false for Quit.
    bool Act(MenuItemId id);
    void RunNewGame();
    void RunSettings();
    void RunAbout();
    void RunControls();
};

}  // namespace Screens
