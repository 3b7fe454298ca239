/*
 * Plays the end screen: an old-monitor picture that flickers now and then, a text scrolling from
 * right to left, and a frame drawn over them. Run fades it in while a buzz plays, then redraws
 * about every 16 ms until any leaving input. It then fades out, unless the window was closed.
 * FadeScreen builds a still image of the current scene for the fades.
 */
#include "game/screens/game_finished.hpp"

#include <vector>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"

using Movra::Resources::CatalogueEntry;

namespace Screens {

namespace {

constexpr Movra::Position kPicture{160, 92};
constexpr Movra::Position kFlickeringPicture{162, 92};
constexpr Movra::Position kFrame{160, 100};
constexpr int kTextY = 146;
// The picture flickers for 100 ms at the start of every 3000 ms of the clock.
constexpr std::uint64_t kFlickerPeriodMs = 3000;
constexpr std::uint64_t kFlickerMs = 100;
constexpr std::uint32_t kPassDelayMs = 16;
constexpr unsigned int kFadeInMs = 3000;
constexpr unsigned int kFadeOutMs = 2000;

}  // namespace

// scrollX starts at the right edge, so the text enters from the right.
GameFinished::GameFinished(SDL2::GameClockCore& clock)
    : scrollX(Movra::Settings::SettingsManager::Instance().logicalWidth),
      setImage_(&CatalogueEntry("end.screen").image()),
      pictureImage_(&CatalogueEntry("retro.screen").image()),
      buzzSound_(&CatalogueEntry("crt.buzz.sound").sound()),
      scrollText_(Movra::Locales::LocalesManager::Instance().GetText("GAME_FINISHED_SCROLL")),
      clock_(clock) {
    // Measured once; Run uses the width to know when the text has fully left the screen.
    textSize = terminalFont.TextSize(scrollText_);
}

GameFinished::~GameFinished() = default;

void GameFinished::Run() {
    NotifyRunStart();
    auto& audio = Movra::Audio::AudioManager::Instance();
    const auto& settings = Movra::Settings::SettingsManager::Instance();
    // The buzz plays at full volume; the player's setting is restored at the end of Run.
    audio.SetSfxVolume(100);
    buzzSound_->Play();
    FadeScreen(true);
    for (;;) {
        renderer->Clear();
        DrawScreen();
        renderer->Present();
        ProcessEvents();
        if (inputState.quit || inputState.IsEscape() || inputState.IsConfirm() ||
            inputState.IsAnyButton() || inputState.IsSpace()) {
            break;
        }
        // Moves one pixel per pass. With a 200-pixel text, it wraps once scrollX reaches -201,
        // meaning the text's right end has passed the left edge.
        --scrollX;
        if (scrollX < -textSize.width) {
            scrollX = settings.logicalWidth;
        }
        // Sets the pace: one pixel per pass plus about 16 ms of waiting, so the scroll speed
        // depends on the delay and the drawing time.
        SDL2::TimeSource::Current().Delay(kPassDelayMs);
    }
    // A close ends the program: the fade out would only keep the window from going.
    if (!inputState.quit) {
        clickSound.Play();
        FadeScreen(false);
    }
    audio.SetSfxVolume(settings.soundFxVolume);
}

void GameFinished::DrawScreen() {
    // During the flicker, the picture shifts 2 pixels right and is tinted grey.
    const bool flicker = clock_.GetTicks() % kFlickerPeriodMs < kFlickerMs;
    pictureImage_->Draw(*renderer, flicker ? kFlickeringPicture : kPicture, Movra::Flip{},
                        std::nullopt, flicker ? Movra::Colors::Grey : Movra::Colors::White);
    {
        SDL2::TextureColorModScope cyan(terminalFont.GetTexture(), Movra::Colors::Cyan);
        terminalFont.DrawText(*renderer, Movra::Position(scrollX, kTextY), Movra::Flip{},
                              scrollText_, Movra::TextAlign::Left);
    }
    // The frame is drawn last, so it covers the picture's edges and the ends of the text.
    setImage_->Draw(*renderer, kFrame, Movra::Flip{}, std::nullopt, std::nullopt);
}

void GameFinished::FadeScreen(bool fadeIn) {
    // The fade uses the unflickered picture and the text at the current scrollX, so the fade out
    // starts from the text's last place.
    const std::vector<ScreenEntity> entities = {
        ScreenEntity(kPicture, *pictureImage_),
        ScreenEntity(Movra::Position(scrollX, kTextY), scrollText_, terminalFont,
                     Movra::Colors::Cyan, Movra::TextAlign::Left),
        ScreenEntity(kFrame, *setImage_),
    };
    RenderScreen(
        entities,
        fadeIn ? Movra::Screens::RenderEffect::FadeIn : Movra::Screens::RenderEffect::FadeOut,
        fadeIn ? kFadeInMs : kFadeOutMs, {});
}

}  // namespace Screens
