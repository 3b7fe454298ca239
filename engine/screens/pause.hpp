#pragma once

#include <string>
#include <vector>

#include "engine/platform/render/texture_scope.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/screens/app_screen_base.hpp"
#include "engine/screens/sound_pause_scope.hpp"

namespace Movra::Screens {

/// One line of a menu.
struct MenuItem {
    /// Already in the language of the moment the menu was built.
    std::string text;
    int id;
};

/// The menu shown over a still picture of play: continue, the settings screen, or back to the
/// main menu. Game time and every effects channel stand still for as long as the menu exists,
/// however Run ends and even when it never runs, so play goes on exactly where it stopped.
class Pause : public AppScreenBase {
  public:
    /// Pauses the game clock, then the sound, and builds the menu in the current language. A
    /// clock that is paused already throws, and then no sound was paused.
    explicit Pause(const SDL2::TextureScope* background);
    /// Resumes the sound, then the clock.
    ~Pause() override;

    /// The loop; afterwards exit tells whether the player left the game, and the input state's
    /// quit flag whether the window was closed here or in the settings opened from here.
    void Run() override;
    /// Replaces the items by the three entries in the current language; selected stays.
    void BuildMenu();
    /// Draws the background, the band and the menu into the frame. Neither clears nor presents.
    void Draw();
    /// Draws the highlight and the items.
    void DrawMenu();

  private:
    // Declared first, so that they are made before and released after everything else, the
    // sound before the clock.
    SDL2::GameClock clockPause_;
    SoundPauseScope soundPause_;

  public:
    /// Continue (id 0), settings (1), exit to the main menu (2), in display order.
    std::vector<MenuItem> items;
    /// The picture behind the menu; the caller keeps it alive while the menu exists.
    const SDL2::TextureScope* background;
    /// Index of the highlighted item.
    int selected = 0;
    /// Set when the player chose the main menu or closed the window.
    bool exit = false;
};

}  // namespace Movra::Screens
