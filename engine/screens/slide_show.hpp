#pragma once

#include <optional>
#include <vector>

#include "engine/screens/app_screen_base.hpp"
#include "engine/screens/screen_entity.hpp"

namespace Movra::Screens {

/// Pages shown one at a time, each faded in from black with "<press>" in the corner. Confirm,
/// an action button or Space plays the click and moves on, fading the old page out; the show
/// ends after the last page (on black), or at once on Escape or a window close. A subclass
/// supplies the pages through GetSlide. A show runs once: its page never goes back.
class SlideShow : public AppScreenBase {
  public:
    SlideShow(unsigned int fadeInMs, unsigned int fadeOutMs);

    void Run() override;
    /// The entities of page number page, built afresh on every call, or none past the last
    /// page. Pages are numbered from 0 without gaps.
    virtual std::optional<std::vector<ScreenEntity>> GetSlide(int page) = 0;

    /// Shows the current page, with the prompt on its full-strength frame; with a transition
    /// the previous page fades out and this one fades in. False when there is no current page.
    bool RenderCurrentScreen(bool withTransition);

    /// The page on screen, from 0.
    int page = 0;
    unsigned int fadeInMs;
    unsigned int fadeOutMs;
};

}  // namespace Movra::Screens
