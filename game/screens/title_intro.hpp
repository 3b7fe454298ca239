#pragma once

#include "engine/screens/app_screen_base.hpp"

namespace Screens {

/// The maker's logo, the word "presents" and the game's title, each faded in, held and faded
/// out on black. A fixed timed sequence: it pumps no events, so nothing the player does skips it
/// and whatever was typed meanwhile waits in the queue for the next screen.
class TitleIntro : public Movra::Screens::AppScreenBase {
  public:
    TitleIntro();
    ~TitleIntro() override;

    /// Plays the whole sequence and returns when the title has faded out.
    void Run() override;

    /// Each shows its element with its fades and holds it, fully shown, for holdMs.
    void RenderLogo(unsigned int holdMs);
    void RenderPresents(unsigned int holdMs);
    void RenderTitle(unsigned int holdMs);
};

}  // namespace Screens
