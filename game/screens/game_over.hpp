#pragma once

#include <string>

#include "game/screens/app_screen_static_content.hpp"

namespace Screens {

/// Shown when the hero has lost: one line in the middle of the screen.
class GameOver : public AppScreenStaticContent {
  public:
    GameOver();
    ~GameOver() override;

  protected:
    void DrawContent() override;

  private:
    std::string text_;
};

}  // namespace Screens
