/*
 * Plays the three-page story before the title. The constructor fetches the pictures, sounds and
 * localised texts and lays each text out once. Page turns a page's picture and lines into screen
 * entities on first request and keeps them. RenderCurrentScreen swaps the sounds and fades from
 * the previous page to the requested one. Run pumps events and turns the page while a confirm,
 * action or Space input is active.
 */
#include "game/screens/introduction.hpp"

#include <cstddef>
#include <type_traits>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"

using Movra::Resources::CatalogueEntry;

namespace Screens {

static_assert(!std::is_copy_constructible_v<Introduction> &&
                  !std::is_move_constructible_v<Introduction> &&
                  !std::is_copy_assignable_v<Introduction> &&
                  !std::is_move_assignable_v<Introduction>,
              "the laid-out lines view the screen's own texts");

namespace {

using Movra::Position;
namespace RenderEffect = Movra::Screens::RenderEffect;

constexpr int kPageCount = 3;
constexpr unsigned int kFadeInMs = 300;
constexpr unsigned int kFadeOutMs = 50;
constexpr int kLineSpacing = 2;

}  // namespace

Introduction::Introduction()
    : londonImage_(&CatalogueEntry("introduction.london").image()),
      plansImage_(&CatalogueEntry("introduction.plans").image()),
      bunkerImage_(&CatalogueEntry("introduction.bunker.entry").image()),
      alarmSound_(&CatalogueEntry("civil.alarm").sound()),
      typewriterSound_(&CatalogueEntry("typewriting.sound").sound()),
      footstepsSound_(&CatalogueEntry("footsteps.on.gravel").sound()) {
    const auto& texts = Movra::Locales::LocalesManager::Instance();
    londonText_ = texts.GetText("INTRODUCTION_LONDON");
    plansText_ = texts.GetText("INTRODUCTION_PLANS");
    objectivesText_ = texts.GetText("INTRODUCTION_OBJECTIVES");
    const auto& settings = Movra::Settings::SettingsManager::Instance();
    // The text box fills the lower half, 16 pixels in from each side: a 320×200 logical screen
    // would put it at (16, 100), sized 288×100.
    const int halfHeight = settings.logicalHeight / 2;
    const Movra::Rectangle box(Position(16, halfHeight),
                               Movra::Size(settings.logicalWidth - 32, halfHeight));
    // Laid out only after the member texts are set, because the lines view those strings.
    londonLines_ = terminalFont.LayoutText(box, londonText_, kLineSpacing);
    plansLines_ = terminalFont.LayoutText(box, plansText_, kLineSpacing);
    objectivesLines_ = terminalFont.LayoutText(box, objectivesText_, kLineSpacing);
}

Introduction::~Introduction() = default;

const std::vector<ScreenEntity>& Introduction::Page(int number) {
    // at throws for a number outside 0 to 2, so the plain array index below stays in range.
    auto& built = pages_.at(static_cast<std::size_t>(number));
    if (!built) {
        struct Layout {
            const Movra::Resources::Image* image;
            Position position;
            const std::vector<Movra::Resources::TextLine>* lines;
        };
        const Layout layouts[kPageCount] = {{londonImage_, Position(25, 5), &londonLines_},
                                            {plansImage_, Position(55, 5), &plansLines_},
                                            {bunkerImage_, Position(85, 5), &objectivesLines_}};
        const Layout& layout = layouts[number];
        built = std::vector<ScreenEntity>{
            ScreenEntity(layout.position, *layout.image),
            ScreenEntity(Position(0, 0), *layout.lines, terminalFont, Movra::Colors::Brown)};
    }
    return *built;
}

void Introduction::RenderCurrentScreen(int number, bool withEffects) {
    // Number 3 passes: with effects it only fades the last page out; without effects it draws
    // nothing.
    if (number < 0 || number > kPageCount) {
        return;
    }
    const auto prompt = [this] { DrawPressPrompt(); };
    if (!withEffects) {
        if (number < kPageCount) {
            RenderScreen(Page(number), RenderEffect::DrawOnce, 0, prompt);
        }
        return;
    }
    // Indexed by page, so sounds[number - 1] is the sound of the page being left.
    const Movra::Resources::Sound* sounds[kPageCount] = {alarmSound_, typewriterSound_,
                                                         footstepsSound_};
    // Page 0 has no page before it, so the first call only starts the alarm and fades in.
    if (number > 0) {
        sounds[number - 1]->Stop();
        RenderScreen(Page(number - 1), RenderEffect::FadeOut, kFadeOutMs, {});
    }
    if (number < kPageCount) {
        sounds[number]->Play();
        RenderScreen(Page(number), RenderEffect::FadeIn, kFadeInMs, prompt);
    }
}

void Introduction::Run() {
    NotifyRunStart();
    RenderCurrentScreen(page, true);
    for (;;) {
        ProcessEvents();
        if (redraw) {
            RenderCurrentScreen(page, false);
            redraw = false;
        }
        // Held, not pressed: a key still down after a page faded in turns the next one too.
        if (inputState.IsConfirm() || inputState.IsAnyButton() || inputState.IsSpace()) {
            clickSound.Play();
            // Turning from page 1 to 2: the typewriter stops, page 1 fades out in 50 ms, the
            // footsteps start and page 2 fades in over 300 ms.
            ++page;
            RenderCurrentScreen(page, true);
        }
        // Reaching page 3 ends the loop after its fade-out has already run; Escape or a close end
        // it without a fade.
        if (inputState.quit || inputState.IsEscape() || page >= kPageCount) {
            break;
        }
    }
    // Needed on Escape or a close, where the current page's sound is still playing.
    alarmSound_->Stop();
    typewriterSound_->Stop();
    footstepsSound_->Stop();
}

}  // namespace Screens
