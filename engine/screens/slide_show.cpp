/*
 * Runs a paged show: RenderCurrentScreen gets a page from the subclass through GetSlide and
 * renders it with or without a fade, and Run advances page on a press until GetSlide returns
 * nothing.
 */
#include "engine/screens/slide_show.hpp"

namespace Movra::Screens {

SlideShow::SlideShow(unsigned int fadeInMs, unsigned int fadeOutMs)
    : fadeInMs(fadeInMs), fadeOutMs(fadeOutMs) {}

bool SlideShow::RenderCurrentScreen(bool withTransition) {
    const auto prompt = [this] { DrawPressPrompt(); };
    // The previous page is fetched again and faded out first; the first page has nothing to fade.
    if (withTransition && page > 0) {
        if (const auto previous = GetSlide(page - 1)) {
            RenderScreen(*previous, RenderEffect::FadeOut, fadeOutMs, {});
        }
    }
    const auto current = GetSlide(page);
    // Past the last page, the previous page has already faded out, so the show ends on black.
    if (!current) {
        return false;
    }
    RenderScreen(*current, withTransition ? RenderEffect::FadeIn : RenderEffect::DrawOnce, fadeInMs,
                 prompt);
    return true;
}

void SlideShow::Run() {
    NotifyRunStart();
    // A show with no first page returns at once.
    if (!RenderCurrentScreen(true)) {
        return;
    }
    for (;;) {
        ProcessEvents();
        if (redraw) {
            RenderCurrentScreen(false);
            redraw = false;
        }
        bool pageShown = true;
        if (inputState.IsConfirm() || inputState.IsAnyButton() || inputState.IsSpace()) {
            clickSound.Play();
            ++page;
            pageShown = RenderCurrentScreen(true);
        }
        // A press past the last page ends the loop, just as Escape does.
        if (inputState.quit || inputState.IsEscape() || !pageShown) {
            return;
        }
    }
}

}  // namespace Movra::Screens
