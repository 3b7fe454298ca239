/*
 * Tests for the About screen. They check how credit lines are padded with dots to fifty
 * characters, counted in UTF-8 characters rather than bytes. They check the three slides that
 * GetSlide builds, and that each call returns an independent copy. They also render slides and
 * probe pixels to check where the title, rights text, ruler and credits are drawn. The fixture
 * installs short texts so the slide sizes and pixel extents are predictable, and copies the slide
 * texts into Polish so that a Polish About finds every key.
 */
#include "game/screens/about.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/text/text_utils.hpp"
#include "engine/screens/screen_base.hpp"
#include "game/app/app_core.hpp"
#include "game/screens/game_texts.hpp"
#include "support/front_end_fixture.hpp"

namespace {

using Movra::Locales::Language;
using Movra::TextUtils::Utf8Length;
namespace RenderEffect = Movra::Screens::RenderEffect;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kTitleGreen = 0x008000;
constexpr std::uint32_t kGold = 0xFFD700;
constexpr std::uint32_t kTeal = 0x008080;
constexpr std::uint32_t kCredit = 0x8A2BE2;

// The screen is neither copyable nor movable, so every test builds its own About in place.
static_assert(!std::is_copy_constructible_v<Screens::About> &&
              !std::is_move_constructible_v<Screens::About>);

// The dot count is fifty minus the UTF-8 lengths of both sides, never below zero. For example,
// "Ann" (3) plus "code" (4) leaves 43 dots, and two sides totalling 60 characters get no dots and
// are not cut.
TEST(FormatCreditLine, FillsWithDotsToFiftyCharactersCountedAsTheFontCountsThem) {
    struct Case {
        const char* name;
        std::string left;
        std::string right;
        std::size_t dots;
    };
    const Case cases[] = {
        // 16 characters in 18 bytes: the dots make 50 characters, not 50 bytes.
        {"accented role", "Abcdefghijklm", "grafika, testóws", 21},
        {"short", "Ann", "code", 43},
        {"exactly fifty", std::string(30, 'a'), std::string(20, 'b'), 0},
        {"longer than fifty", std::string(40, 'a'), std::string(20, 'b'), 0},
        {"empty", "", "", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line;
        // The longer-than-fifty case must not throw; there the line simply stays longer than fifty
        // characters.
        ASSERT_NO_THROW(line = Screens::FormatCreditLine(c.left, c.right));
        // The expected line is the two sides joined by the expected dots, so any trimming or
        // padding elsewhere would fail here.
        EXPECT_EQ(line, c.left + std::string(c.dots, '.') + c.right);
    }
    // Counted in characters, the accented line is exactly fifty, though its byte length is larger.
    EXPECT_EQ(Utf8Length(Screens::FormatCreditLine("Abcdefghijklm", "grafika, testóws")), 50u);
}

/// Short texts for the three slides; the rights text wraps over three lines, and the role texts
/// of the second language hold accented letters.
class AboutTest : public TestSupport::FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        AddTexts({
            {"ABOUT_INFO", {{Language::English, "What the game is."}}},
            {"ABOUT_ORIGINAL_GAME_HEADER", {{Language::English, "THE ORIGINAL"}}},
            {"ABOUT_ORIGINAL_GAME_INFO", {{Language::English, "Made long ago.\nBy others."}}},
            {"ABOUT_COPYRIGHTS_HEADER", {{Language::English, "RIGHTS"}}},
            {"FINAL_COPYRIGHTS_INFO", {{Language::English, "One.\nTwo.\nThree."}}},
            {"design", {{Language::English, "design"}, {Language::Polish, "projektowanie"}}},
            {"code", {{Language::English, "code"}, {Language::Polish, "kod"}}},
            {"gfx", {{Language::English, "gfx"}, {Language::Polish, "grafika"}}},
            {"testing", {{Language::English, "testing"}, {Language::Polish, "testów łącz"}}},
        });
        // The Polish texts of the slides are not needed; the English ones stand in.
        for (const char* key :
             {"ABOUT_INFO", "ABOUT_ORIGINAL_GAME_HEADER", "ABOUT_ORIGINAL_GAME_INFO",
              "ABOUT_COPYRIGHTS_HEADER", "FINAL_COPYRIGHTS_INFO"}) {
            // Without this copy, switching to Polish would leave the five slide keys with no
            // Polish text.
            Locales().texts[Language::Polish][key] = Locales().texts[Language::English][key];
        }
    }

    /// The single-line text of a slide's entity.
    static std::string LineOf(const ScreenEntity& entity) {
        // std::get throws std::bad_variant_access when the entity is not text or its text is not a
        // plain string, which fails the test.
        return std::get<std::string>(std::get<ScreenTextEntity>(entity.content).text);
    }
};

// Pages 0 to 2 exist; any other index, negative included, yields an empty optional rather than a
// slide.
TEST_F(AboutTest, BuildsThreeSlidesOfTwoTwoAndSixEntitiesAndNothingBeyond) {
    Screens::About about;
    std::vector<std::size_t> sizes;
    for (int page = 0; page < 3; ++page) {
        const auto slide = about.GetSlide(page);
        ASSERT_TRUE(slide.has_value());
        sizes.push_back(slide->size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2, 6}));
    EXPECT_FALSE(about.GetSlide(3).has_value());
    EXPECT_FALSE(about.GetSlide(-1).has_value());
    // The first slide opens with the dotted name title, not with a text from the table.
    EXPECT_EQ(LineOf(about.GetSlide(0)->front()), ".... Tiber Varnek ....");
    EXPECT_EQ(LineOf(about.GetSlide(1)->front()), "THE ORIGINAL");
}

// Changing the colour of the first copy and dropping its last entity must leave the next GetSlide
// untouched. That next slide has six entities and a green title, which shows that slides are
// returned by value.
TEST_F(AboutTest, EachCallReturnsAFreshCopy) {
    Screens::About about;
    auto first = about.GetSlide(2);
    Movra::Screens::SetEntityColor(*first, 0, Movra::Color(1, 2, 3));
    first->pop_back();
    const auto second = about.GetSlide(2);
    ASSERT_EQ(second->size(), 6u);
    EXPECT_EQ(std::get<ScreenTextEntity>(second->front().content).colour, Movra::Color(0, 128, 0));
}

TEST_F(AboutTest, CreditLinesAreFiftyCharactersInEveryLanguage) {
    for (const Language language : {Language::English, Language::Polish}) {
        SCOPED_TRACE(static_cast<int>(language));
        Locales().current = language;
        Screens::About about;
        const auto slide = about.GetSlide(2);
        // Entities 3 to 5 of the rights slide are the three credit lines. Each must be fifty
        // characters, and the name before the first dot must be 12 to 14 bytes long.
        for (std::size_t i = 3; i < 6; ++i) {
            const std::string credit = LineOf((*slide)[i]);
            EXPECT_EQ(Utf8Length(credit), 50u) << credit;
            const std::size_t name = credit.find('.');
            ASSERT_NE(name, std::string::npos) << credit;
            EXPECT_GE(name, 12u);
            EXPECT_LE(name, 14u);
        }
        // The first credit joins its role texts in the current language, such as "projektowanie,
        // kod" in Polish.
        EXPECT_NE(LineOf((*slide)[3])
                      .find(language == Language::English ? "design, code" : "projektowanie, kod"),
                  std::string::npos);
    }
}

TEST_F(AboutTest, TheRightsSlideStandsWhereItShould) {
    Screens::About about;
    // The title "RIGHTS" is 6 glyphs of 6 pixels centred on x 160: x 142 to 177, so x 141 is still
    // black.
    about.RenderScreen(*about.GetSlide(2), RenderEffect::DrawOnce, 0, {});
    // The title, 6 glyphs on (160, 10); the rights text from (6, 30), lines 10 pixels apart.
    EXPECT_EQ(Rgb(142, 10), kTitleGreen);
    EXPECT_EQ(Rgb(141, 10), kBlack);
    EXPECT_EQ(Rgb(6, 30), kTeal);
    EXPECT_EQ(Rgb(6, 50), kTeal);
    // 42 '-' on (160, 130): x 34 to 285, y 126 to 133.
    EXPECT_EQ(Rgb(34, 126), kTitleGreen);
    EXPECT_EQ(Rgb(285, 133), kTitleGreen);
    EXPECT_EQ(Rgb(33, 130), kBlack);
    EXPECT_EQ(Rgb(286, 130), kBlack);
    EXPECT_EQ(Rgb(160, 125), kBlack);
    // The credits, 50 glyphs each on y 145, 160 and 175: x 10 to 309.
    for (const int y : {145, 160, 175}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(Rgb(10, y), kCredit);
        EXPECT_EQ(Rgb(309, y), kCredit);
        EXPECT_EQ(Rgb(9, y), kBlack);
        EXPECT_EQ(Rgb(310, y), kBlack);
        // The black row just above each credit line shows the lines do not run into each other.
        EXPECT_EQ(Rgb(160, y - 5), kBlack);
    }
}

TEST_F(AboutTest, TheFirstSlideShowsItsTextInGoldInTheBox) {
    Screens::About about;
    about.RenderScreen(*about.GetSlide(0), RenderEffect::DrawOnce, 0, {});
    // ".... Tiber Varnek ....", 22 glyphs on (160, 10).
    EXPECT_EQ(Rgb(94, 10), kTitleGreen);
    EXPECT_EQ(Rgb(225, 10), kTitleGreen);
    EXPECT_EQ(Rgb(93, 10), kBlack);
    // "What the game is.": 17 glyphs from (6, 30).
    EXPECT_EQ(Rgb(6, 30), kGold);
    // 17 glyphs from x 6 end on column 6 + 102 - 1 = 107, so x 108 is past the text.
    EXPECT_EQ(Rgb(107, 37), kGold);
    EXPECT_EQ(Rgb(108, 30), kBlack);
    EXPECT_EQ(Rgb(5, 30), kBlack);
}

// With the game's real texts, every offered language must still fit each name and its roles into
// fifty characters with at least three dots to spare.
TEST_F(AboutTest, EveryOfferedLanguageGivesCreditLinesOfFiftyCharacters) {
    RegisterGameTexts();
    for (const Language language : OfferedLanguages()) {
        SCOPED_TRACE(Movra::Locales::enumToString(language));
        Locales().current = language;
        Screens::About about;
        const auto slide = about.GetSlide(2);
        ASSERT_TRUE(slide.has_value());
        for (std::size_t i = 3; i < 6; ++i) {
            const std::string credit = LineOf((*slide)[i]);
            EXPECT_EQ(Utf8Length(credit), 50u) << credit;
            EXPECT_NE(credit.find("..."), std::string::npos) << credit;
        }
    }
}

}  // namespace
