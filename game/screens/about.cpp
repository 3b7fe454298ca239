/*
 * Builds the three About slides from localized texts when it is constructed. Each body text is
 * laid out into lines that refer to the string members held here. Slide 2 adds a separator and
 * credit lines padded with dots by FormatCreditLine. GetSlide then hands out copies by page
 * number.
 */
#include "game/screens/about.hpp"

#include <cstddef>
#include <type_traits>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/core/text/text_utils.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "game/core/version.hpp"

namespace Screens {

static_assert(!std::is_copy_constructible_v<About> && !std::is_move_constructible_v<About> &&
                  !std::is_copy_assignable_v<About> && !std::is_move_assignable_v<About>,
              "the laid-out lines view the screen's own texts");

namespace {

using Movra::Color;
using Movra::Position;
using Movra::TextAlign;

// With a 10-character name and a 15-character role, 25 dots bring the line to 50.
constexpr std::size_t kCreditLineLength = 50;
constexpr unsigned int kFadeMs = 510;
constexpr int kLineSpacing = 2;

const Color kTitleColour = Movra::Colors::Green;
const Color kInfoColour = Movra::Colors::Gold;
const Color kRightsColour = Movra::Colors::Teal;
const Color kCreditColour = Movra::Colors::BlueViolet;

// The people behind this game.
constexpr const char* kDesignerAndCoder = "Oskar Brennick";
constexpr const char* kArtistAndTester = "Lidia Marvosz";
constexpr const char* kTester = "Emil Torrgate";

}  // namespace

std::string FormatCreditLine(const std::string& left, const std::string& right) {
    const std::size_t length =
        Movra::TextUtils::Utf8Length(left) + Movra::TextUtils::Utf8Length(right);
    // The guard keeps the unsigned subtraction from wrapping when the pair is already 50 or more.
    const std::size_t dots = length < kCreditLineLength ? kCreditLineLength - length : 0;
    return left + std::string(dots, '.') + right;
}

// Both SlideShow timings use kFadeMs.
About::About() : SlideShow(kFadeMs, kFadeMs) {
    const auto& texts = Movra::Locales::LocalesManager::Instance();
    info_ = texts.GetText("ABOUT_INFO");
    credits_ = {
        FormatCreditLine(kDesignerAndCoder, texts.GetText("design") + ", " + texts.GetText("code")),
        FormatCreditLine(kArtistAndTester, texts.GetText("gfx") + ", " + texts.GetText("testing")),
        FormatCreditLine(kTester, texts.GetText("testing")),
    };
    // Every text is stored in a member before any layout, because the laid-out lines refer to
    // these strings.
    originalGameInfo_ = texts.GetText("ABOUT_ORIGINAL_GAME_INFO");
    rightsInfo_ = texts.GetText("FINAL_COPYRIGHTS_INFO");

    const auto& settings = Movra::Settings::SettingsManager::Instance();
    const int centre = settings.logicalWidth / 2;
    // The box leaves 6 pixels on each side, starts at y 30 below the titles at y 10, and ends 10
    // pixels above the bottom.
    const Movra::Rectangle box(
        Position(6, 30), Movra::Size(settings.logicalWidth - 12, settings.logicalHeight - 40));
    infoLines_ = terminalFont.LayoutText(box, info_, kLineSpacing);
    originalGameLines_ = terminalFont.LayoutText(box, originalGameInfo_, kLineSpacing);
    rightsLines_ = terminalFont.LayoutText(box, rightsInfo_, kLineSpacing);

    const auto title = [&](const std::string& text) {
        return ScreenEntity(Position(centre, 10), text, terminalFont, kTitleColour,
                            TextAlign::Center);
    };
    // The laid-out lines carry their own positions, so the entity's position is just the origin.
    const auto lines = [&](const std::vector<Movra::Resources::TextLine>& laidOut,
                           const Color& colour) {
        return ScreenEntity(Position(0, 0), laidOut, terminalFont, colour);
    };
    slides_[0] = {title(std::string(".... ") + Version::kProgramName + " ...."),
                  lines(infoLines_, kInfoColour)};
    slides_[1] = {title(texts.GetText("ABOUT_ORIGINAL_GAME_HEADER")),
                  lines(originalGameLines_, kInfoColour)};
    // The separator sits at a fixed y 130, so a rights text long enough to reach it would overlap
    // it.
    slides_[2] = {title(texts.GetText("ABOUT_COPYRIGHTS_HEADER")),
                  lines(rightsLines_, kRightsColour),
                  ScreenEntity(Position(centre, 130), std::string(42, '-'), terminalFont,
                               kTitleColour, TextAlign::Center)};
    // Below the separator whatever the length of the rights text.
    for (std::size_t i = 0; i < credits_.size(); ++i) {
        // Credit lines go at y 145, 160 and 175, centred like the separator.
        slides_[2].emplace_back(Position(centre, 145 + 15 * static_cast<int>(i)), credits_[i],
                                terminalFont, kCreditColour, TextAlign::Center);
    }
}

About::~About() = default;

// A page outside 0 to 2 yields none, which the slide show takes to mean there is no such page.
std::optional<std::vector<ScreenEntity>> About::GetSlide(int page) {
    if (page < 0 || page >= static_cast<int>(slides_.size())) {
        return std::nullopt;
    }
    return slides_[static_cast<std::size_t>(page)];
}

}  // namespace Screens
