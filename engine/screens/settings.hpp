#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/text/language.hpp"
#include "engine/screens/app_screen_base.hpp"
#include "engine/screens/screen_entity.hpp"

namespace Movra::Screens {

/// The options screen: window mode, window scale, music and effects levels, the intro and the
/// language, one row each, changed with Left and Right and applied at once. Every change goes
/// straight into the settings manager (which writes the file at exit), the window and the text
/// table; there is nothing to cancel.
class Settings : public AppScreenBase {
  public:
    /// The rows, top to bottom.
    enum Row : int { ModeRow, ScalingRow, MusicRow, EffectsRow, IntroRow, LanguageRow, BackRow };

    /// Shows the settings as they are and the text table's offered languages. onChange, when
    /// it holds a non-empty function, runs after every Left or Right step.
    explicit Settings(const std::optional<std::function<void()>>& onChange);
    ~Settings() override;

    /// The loop: leaves on confirm over "back", Escape or a window close, with a click.
    void Run() override;
    /// Replaces the texts by those of the current language, with the language window around
    /// the current language.
    void BuildEntities();
    /// Draws the screen into the frame. Neither clears nor presents.
    void Draw();

    /// The row selected in every settings screen; it outlives them, so a screen opens where
    /// the last one was left.
    static inline int selectedRow = ModeRow;

    std::optional<std::function<void()>> onChange;
    /// The text table's offered languages, as they were at construction.
    std::vector<Locales::Language> languages;
    std::vector<ScreenEntity> entities;
    /// 0 for the largest scale that fits the desktop, else the scale.
    int scale = 0;
    /// 1 in full screen, 0 windowed.
    int fullScreen = 0;
    /// 0 to 10: tenths of the volume.
    int musicLevel = 0;
    int soundEffectsLevel = 0;
    /// The current language's place in languages.
    int languageIndex = 0;
    /// 1 when the intro is skipped.
    int skipIntro = 0;
    /// Where the values begin; the labels end there.
    int valueColumn = 110;
    /// One step of a level bar, and all ten.
    int segmentWidth = 0;
    int barWidth = 0;

  private:
    /// The Left (-1) or Right (1) action of the selected row.
    void Step(int direction);
    void SetLanguageAt(int index);
    void AddLanguageWindow();
};

/// Sets the audio manager's music and effects volumes from the settings: what the settings
/// screen's callers run after each step, so that a new level is heard at once.
void ApplyVolumeSettings();

}  // namespace Movra::Screens
