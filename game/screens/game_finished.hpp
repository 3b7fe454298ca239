#pragma once

#include <string>

#include "engine/core/geometry/size.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/resources/audio/sound.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/screens/app_screen_base.hpp"

namespace Screens {

/// The closing screen after a won game: a flickering picture in its frame with a line of text
/// scrolling through it, over a buzz, until a key is pressed or the window is closed.
class GameFinished : public Movra::Screens::AppScreenBase {
  public:
    /// The flicker follows clock (the single game clock by default).
    explicit GameFinished(SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance());
    ~GameFinished() override;

    /// Fades in, scrolls the text one pixel a pass until Escape, confirm, an action button or
    /// Space, then clicks and fades out. A window close ends it at once, without click or fade,
    /// and is passed on to the screen below. Effects play at full volume meanwhile.
    void Run() override;

    /// The left edge of the text; it starts at the right edge of the screen.
    int scrollX;
    /// The text's size in the terminal font.
    Movra::Size textSize;

  private:
    /// One frame: the picture (darkened and shifted during a flicker), the text, the frame.
    void DrawScreen();
    void FadeScreen(bool fadeIn);

    const Movra::Resources::Image* setImage_;
    const Movra::Resources::Image* pictureImage_;
    const Movra::Resources::Sound* buzzSound_;
    std::string scrollText_;
    SDL2::GameClockCore& clock_;
};

}  // namespace Screens
