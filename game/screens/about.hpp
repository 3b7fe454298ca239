#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/graphics/font.hpp"
#include "engine/screens/screen_entity.hpp"
#include "engine/screens/slide_show.hpp"

namespace Screens {

/// left, dots, then right, 50 characters in all as the engine counts UTF-8 characters, so that
/// centred credit lines share their columns. A pair longer than that gets no dot.
std::string FormatCreditLine(const std::string& left, const std::string& right);

/// Three slides about the game: what it is, the earlier game it honours, and the rights with
/// the credits. Built whole at construction, in the language current then.
class About : public Movra::Screens::SlideShow {
  public:
    About();
    ~About() override;
    // The laid-out lines view the screen's own texts: a copy or move would leave them dangling.
    About(const About&) = delete;
    About& operator=(const About&) = delete;
    About(About&&) = delete;
    About& operator=(About&&) = delete;

    /// A copy of slide page 0, 1 or 2; none for any other page.
    std::optional<std::vector<ScreenEntity>> GetSlide(int page) override;

  private:
    std::string info_;
    std::vector<Movra::Resources::TextLine> infoLines_;
    std::vector<std::string> credits_;
    std::string originalGameInfo_;
    std::vector<Movra::Resources::TextLine> originalGameLines_;
    std::string rightsInfo_;
    std::vector<Movra::Resources::TextLine> rightsLines_;
    std::array<std::vector<ScreenEntity>, 3> slides_;
};

}  // namespace Screens
