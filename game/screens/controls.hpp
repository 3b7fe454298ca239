#pragma once

#include <optional>
#include <vector>

#include "engine/resources/graphics/image.hpp"
#include "engine/screens/screen_entity.hpp"
#include "engine/screens/slide_show.hpp"

namespace Screens {

/// Two slides on the game's keys: the keyboard, then a game controller or joystick, each a
/// picture of the device under a yellow header and light grey lines. Built at construction, in
/// the language current then.
class Controls : public Movra::Screens::SlideShow {
  public:
    Controls();
    ~Controls() override;

    /// A copy of the keyboard slide for page 0, of the controller slide for page 1; none for
    /// any other page.
    std::optional<std::vector<ScreenEntity>> GetSlide(int page) override;

  private:
    const Movra::Resources::Image* keyboardImage_;
    const Movra::Resources::Image* gamepadImage_;
    std::vector<ScreenEntity> keyboardSlide_;
    std::vector<ScreenEntity> gamepadSlide_;
};

}  // namespace Screens
