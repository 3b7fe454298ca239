#pragma once

#include "engine/resources/audio/sound.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/screens/screen_base.hpp"

namespace Movra::Screens {

/// The base of every screen with a loop of its own: the click sound and the terminal font of
/// the catalogue, and the "<press>" prompt.
class AppScreenBase : public ScreenBase {
  public:
    /// Looks up "click.sound" and "terminal.font"; a missing or mistyped one throws and the
    /// screen is not made.
    AppScreenBase();
    virtual ~AppScreenBase();

    /// The screen's blocking loop (see ScreenBase for the pattern); it calls NotifyRunStart()
    /// first and returns when the screen is done, leaving its results in its fields.
    virtual void Run() = 0;

    /// Draws "<press>" in cyan in the bottom right corner. Neither clears nor presents.
    void DrawPressPrompt() const;

    /// Played on menu moves and choices; the catalogue owns it.
    const Resources::Sound& clickSound;
    /// The default font of every screen; the catalogue owns it.
    const Resources::Font& terminalFont;
};

}  // namespace Movra::Screens
