#pragma once

#include <string>
#include <vector>

#include "engine/resources/graphics/font.hpp"
#include "game/screens/app_screen_static_content.hpp"

namespace Screens {

/// The notice shown once at start: a title, the body wrapped under it and the line the player
/// accepts, in the language current when the screen is made.
class Disclaimer : public AppScreenStaticContent {
  public:
    Disclaimer();
    ~Disclaimer() override;
    // The laid-out lines view the body string: a copy or move would leave them dangling.
    Disclaimer(const Disclaimer&) = delete;
    Disclaimer& operator=(const Disclaimer&) = delete;
    Disclaimer(Disclaimer&&) = delete;
    Disclaimer& operator=(Disclaimer&&) = delete;

  protected:
    void DrawContent() override;

  private:
    std::string title_;
    std::string body_;
    std::vector<Movra::Resources::TextLine> bodyLines_;
    std::string confirm_;
};

}  // namespace Screens
