/*
 * Plays the opening sequence on fixed timings: a black frame is held, then the logo, the localised
 * "presents" text and the title screen each fade in, stay and fade out.
 */
#include "game/screens/title_intro.hpp"

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/time/time_source.hpp"

namespace Screens {

namespace {

using Movra::Screens::RenderEffect::FadeIn;
using Movra::Screens::RenderEffect::FadeOut;

// With these values the sequence lasts about 4.6 seconds plus drawing: 500 black, 510 + 500 + 510
// for the logo, 200 + 400 + 200 for the text, 510 + 800 + 510 for the title.
constexpr unsigned int kBlackMs = 500;
constexpr unsigned int kLogoHoldMs = 500;
constexpr unsigned int kPresentsHoldMs = 400;
constexpr unsigned int kTitleHoldMs = 800;
constexpr unsigned int kImageFadeMs = 510;
constexpr unsigned int kTextFadeMs = 200;

/// A hold: nothing is drawn or presented, so the faded-in picture stays on screen.
void Hold(unsigned int ms) {
    SDL2::TimeSource::Current().Delay(ms);
}

}  // namespace

TitleIntro::TitleIntro() = default;

TitleIntro::~TitleIntro() = default;

void TitleIntro::Run() {
    NotifyRunStart();
    // Clear and Present give the black start frame that Hold then keeps on screen.
    renderer->Clear();
    renderer->Present();
    Hold(kBlackMs);
    RenderLogo(kLogoHoldMs);
    RenderPresents(kPresentsHoldMs);
    RenderTitle(kTitleHoldMs);
}

void TitleIntro::RenderLogo(unsigned int holdMs) {
    RenderImage("quillmark.logo", FadeIn, kImageFadeMs);
    Hold(holdMs);
    RenderImage("quillmark.logo", FadeOut, kImageFadeMs);
}

void TitleIntro::RenderPresents(unsigned int holdMs) {
    // Looked up now, so it follows the language chosen just before the intro.
    const std::string presents = Movra::Locales::LocalesManager::Instance().GetText("presents");
    RenderText(presents, terminalFont, Movra::Colors::Red, FadeIn, kTextFadeMs, {});
    Hold(holdMs);
    RenderText(presents, terminalFont, Movra::Colors::Red, FadeOut, kTextFadeMs, {});
}

void TitleIntro::RenderTitle(unsigned int holdMs) {
    RenderImage("title.screen", FadeIn, kImageFadeMs);
    Hold(holdMs);
    RenderImage("title.screen", FadeOut, kImageFadeMs);
}

}  // namespace Screens
