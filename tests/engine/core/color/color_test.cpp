/*
 * Checks how LerpColor and PingPongColor blend two colors, the single-value and alpha
 * constructors, and the exact text written for Color and ColorRGBA. It also checks every constant
 * in Colors against the CSS named color values, and the banner PrintEngineVersion writes to
 * standard output. Blends and named colors run as tables: Channels turns each color into text
 * before comparing, and SCOPED_TRACE tags each row so a failure names its case. The banner test
 * reads the revision from build_revision.hpp, so it passes for any build.
 */
#include "engine/core/color/color.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/build_revision.hpp"
#include "support/text_forms.hpp"

namespace {

using namespace Movra;
using TestSupport::BothForms;

// Joins the three channels as decimal numbers, such as 89,134,33; std::to_string prints each
// channel as a number even for a narrow integer type, so a failed comparison shows the values
// readably.
std::string Channels(const Color& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// LerpColor has a double overload taking a fraction clamped to 0..1 and an int overload taking a
// percent clamped to 0..100, so -3 and 7 as fractions, or -5 and 250 as percents, land on the two
// ends. A literal 0 or 1 written without a decimal point picks the percent overload.
TEST(ColorBlend, ClampsAndTruncates) {
    const Color black = Colors::Black;
    const Color white = Colors::White;
    // The two colors move each channel a different way: red rises by 240, green falls by 200 and
    // blue rises by only 1, so truncation shows on each.
    const Color from(10, 200, 33);
    const Color to(250, 0, 34);
    struct Case {
        const char* name;
        Color result;
        Color expected;
    };
    // The expected blends follow start + (end - start) * t with the fraction dropped. Black to
    // white, or white to black, at one half gives 127.5, kept as 127. At 33 percent, red 10 + 240
    // * 0.33 = 89.2 becomes 89, green 200 - 66 = 134 and blue 33.33 becomes 33. PingPongColor
    // reaches the second color at 0.5 and is back at the first at 1, so 0.25 and 0.75 both sit
    // halfway: white to red gives 255 - 127.5, kept as 127, in green and blue. Both -1 and 2 give
    // the first color.
    const std::vector<Case> cases = {
        {"t 0", LerpColor(from, to, 0.0), from},
        {"t 1", LerpColor(from, to, 1.0), to},
        {"t -3", LerpColor(from, to, -3.0), from},
        {"t 7", LerpColor(from, to, 7.0), to},
        {"percent 0", LerpColor(from, to, 0), from},
        {"percent 100", LerpColor(from, to, 100), to},
        {"percent -5", LerpColor(from, to, -5), from},
        {"percent 250", LerpColor(from, to, 250), to},
        {"half by fraction", LerpColor(black, white, 0.5), Color(127, 127, 127)},
        {"half by percent", LerpColor(black, white, 50), Color(127, 127, 127)},
        {"half downwards by percent", LerpColor(white, black, 50), Color(127, 127, 127)},
        {"half downwards by fraction", LerpColor(white, black, 0.5), Color(127, 127, 127)},
        {"percent 33", LerpColor(from, to, 33), Color(89, 134, 33)},
        {"fraction 0.33", LerpColor(from, to, 0.33), Color(89, 134, 33)},
        {"ping 0", PingPongColor(white, Colors::Red, 0.0), white},
        {"ping 1", PingPongColor(white, Colors::Red, 1.0), white},
        {"ping 0.5", PingPongColor(white, Colors::Red, 0.5), Colors::Red},
        {"ping 0.25", PingPongColor(white, Colors::Red, 0.25), Color(255, 127, 127)},
        {"ping 0.75", PingPongColor(white, Colors::Red, 0.75), Color(255, 127, 127)},
        {"ping -1", PingPongColor(white, Colors::Red, -1.0), white},
        {"ping 2", PingPongColor(white, Colors::Red, 2.0), white},
    };
    // Every blend was computed while the table was built; the loop only compares results, tagging
    // each row with its name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Channels(c.result), Channels(c.expected));
    }
}

// A single value fills all three channels, so Color(200) is a grey.
TEST(ColorConstruction, GreyAndAlpha) {
    EXPECT_EQ(Color(200), Color(200, 200, 200));
    // ColorRGBA takes the channels of an existing Color, here Gold at 255, 215, 0, and adds the
    // alpha as a fourth channel.
    const ColorRGBA gold(Colors::Gold, 255);
    EXPECT_EQ(gold.r, 255);
    EXPECT_EQ(gold.g, 215);
    EXPECT_EQ(gold.b, 0);
    EXPECT_EQ(gold.a, 255);
}

TEST(ColorTextForms, PadOnlyTheRedChannel) {
    // Red is written with two hex digits, while green, blue and alpha use as few as the value
    // needs. So green 10 is 0xa and blue 0 is 0x0, but red 5 is 0x05 and red 0 is 0x00. ColorRGBA
    // appends its alpha as a second parenthesised group right after the Color text, with no
    // separator.
    const std::vector<TestSupport::TextForms> cases = {
        BothForms(Color(255, 10, 0), "(r:0xff,g:0xa,b:0x0)"),
        BothForms(Color(0, 0, 0), "(r:0x00,g:0x0,b:0x0)"),
        BothForms(Color(5, 171, 16), "(r:0x05,g:0xab,b:0x10)"),
        BothForms(ColorRGBA(Color(1, 2, 3), 128), "(r:0x01,g:0x2,b:0x3)(a:0x80)"),
        BothForms(ColorRGBA(Color(255, 255, 255), 0), "(r:0xff,g:0xff,b:0xff)(a:0x0)"),
    };
    // ExpectTextForms checks every value in the list against the exact text paired with it.
    TestSupport::ExpectTextForms(cases);
}

TEST(NamedColors, HoldTheCssValues) {
    struct Named {
        const char* name;
        Color constant;
        Color expected;
    };
    const std::vector<Named> table = {
        {"AliceBlue", Colors::AliceBlue, Color(240, 248, 255)},
        {"AntiqueWhite", Colors::AntiqueWhite, Color(250, 235, 215)},
        {"Aqua", Colors::Aqua, Color(0, 255, 255)},
        {"Aquamarine", Colors::Aquamarine, Color(127, 255, 212)},
        {"Azure", Colors::Azure, Color(240, 255, 255)},
        {"Beige", Colors::Beige, Color(245, 245, 220)},
        {"Bisque", Colors::Bisque, Color(255, 228, 196)},
        {"Black", Colors::Black, Color(0, 0, 0)},
        {"BlanchedAlmond", Colors::BlanchedAlmond, Color(255, 235, 205)},
        {"Blue", Colors::Blue, Color(0, 0, 255)},
        {"BlueViolet", Colors::BlueViolet, Color(138, 43, 226)},
        {"Brown", Colors::Brown, Color(165, 42, 42)},
        {"BurlyWood", Colors::BurlyWood, Color(222, 184, 135)},
        {"CadetBlue", Colors::CadetBlue, Color(95, 158, 160)},
        {"Chartreuse", Colors::Chartreuse, Color(127, 255, 0)},
        {"Chocolate", Colors::Chocolate, Color(210, 105, 30)},
        {"Coral", Colors::Coral, Color(255, 127, 80)},
        {"CornflowerBlue", Colors::CornflowerBlue, Color(100, 149, 237)},
        {"Cornsilk", Colors::Cornsilk, Color(255, 248, 220)},
        {"Crimson", Colors::Crimson, Color(220, 20, 60)},
        {"Cyan", Colors::Cyan, Color(0, 255, 255)},
        {"DarkBlue", Colors::DarkBlue, Color(0, 0, 139)},
        {"DarkGoldenrod", Colors::DarkGoldenrod, Color(184, 134, 11)},
        {"DarkGray", Colors::DarkGray, Color(169, 169, 169)},
        {"DarkGreen", Colors::DarkGreen, Color(0, 100, 0)},
        {"DarkGrey", Colors::DarkGrey, Color(169, 169, 169)},
        {"DarkKhaki", Colors::DarkKhaki, Color(189, 183, 107)},
        {"DarkMagenta", Colors::DarkMagenta, Color(139, 0, 139)},
        {"DarkOliveGreen", Colors::DarkOliveGreen, Color(85, 107, 47)},
        {"DarkOrange", Colors::DarkOrange, Color(255, 140, 0)},
        {"DarkOrchid", Colors::DarkOrchid, Color(153, 50, 204)},
        {"DarkRed", Colors::DarkRed, Color(139, 0, 0)},
        {"DarkSalmon", Colors::DarkSalmon, Color(233, 150, 122)},
        {"DarkSeaGreen", Colors::DarkSeaGreen, Color(143, 188, 143)},
        {"DarkSlateBlue", Colors::DarkSlateBlue, Color(72, 61, 139)},
        {"DarkSlateGray", Colors::DarkSlateGray, Color(47, 79, 79)},
        {"DarkSlateGrey", Colors::DarkSlateGrey, Color(47, 79, 79)},
        {"DarkTurquoise", Colors::DarkTurquoise, Color(0, 206, 209)},
        {"DarkViolet", Colors::DarkViolet, Color(148, 0, 211)},
        {"DeepPink", Colors::DeepPink, Color(255, 20, 147)},
        {"DeepSkyBlue", Colors::DeepSkyBlue, Color(0, 191, 255)},
        {"DimGray", Colors::DimGray, Color(105, 105, 105)},
        {"DodgerBlue", Colors::DodgerBlue, Color(30, 144, 255)},
        {"FireBrick", Colors::FireBrick, Color(178, 34, 34)},
        {"FloralWhite", Colors::FloralWhite, Color(255, 250, 240)},
        {"ForestGreen", Colors::ForestGreen, Color(34, 139, 34)},
        {"Fuchsia", Colors::Fuchsia, Color(255, 0, 255)},
        {"Gainsboro", Colors::Gainsboro, Color(220, 220, 220)},
        {"GhostWhite", Colors::GhostWhite, Color(248, 248, 255)},
        {"Gold", Colors::Gold, Color(255, 215, 0)},
        {"Goldenrod", Colors::Goldenrod, Color(218, 165, 32)},
        {"Gray", Colors::Gray, Color(128, 128, 128)},
        {"Green", Colors::Green, Color(0, 128, 0)},
        {"GreenYellow", Colors::GreenYellow, Color(173, 255, 47)},
        {"Grey", Colors::Grey, Color(128, 128, 128)},
        {"HoneyDew", Colors::HoneyDew, Color(240, 255, 240)},
        {"HotPink", Colors::HotPink, Color(255, 105, 180)},
        {"IndianRed", Colors::IndianRed, Color(205, 92, 92)},
        {"Indigo", Colors::Indigo, Color(75, 0, 130)},
        {"Ivory", Colors::Ivory, Color(255, 255, 240)},
        {"Khaki", Colors::Khaki, Color(240, 230, 140)},
        {"LawnGreen", Colors::LawnGreen, Color(124, 252, 0)},
        {"LemonChiffon", Colors::LemonChiffon, Color(255, 250, 205)},
        {"LightBlue", Colors::LightBlue, Color(173, 216, 230)},
        {"LightCoral", Colors::LightCoral, Color(240, 128, 128)},
        {"LightCyan", Colors::LightCyan, Color(224, 255, 255)},
        {"LightGoldenrodYellow", Colors::LightGoldenrodYellow, Color(250, 250, 210)},
        {"LightGray", Colors::LightGray, Color(211, 211, 211)},
        {"LightGreen", Colors::LightGreen, Color(144, 238, 144)},
        {"LightGrey", Colors::LightGrey, Color(211, 211, 211)},
        {"LightPink", Colors::LightPink, Color(255, 182, 193)},
        {"LightSalmon", Colors::LightSalmon, Color(255, 160, 122)},
        {"LightSeaGreen", Colors::LightSeaGreen, Color(32, 178, 170)},
        {"LightSkyBlue", Colors::LightSkyBlue, Color(135, 206, 250)},
        {"LightSlateGray", Colors::LightSlateGray, Color(119, 136, 153)},
        {"LightSlateGrey", Colors::LightSlateGrey, Color(119, 136, 153)},
        {"LightYellow", Colors::LightYellow, Color(255, 255, 224)},
        {"Lime", Colors::Lime, Color(0, 255, 0)},
        {"LimeGreen", Colors::LimeGreen, Color(50, 205, 50)},
        {"Linen", Colors::Linen, Color(250, 240, 230)},
        {"Magenta", Colors::Magenta, Color(255, 0, 255)},
        {"Maroon", Colors::Maroon, Color(128, 0, 0)},
        {"MediumAquamarine", Colors::MediumAquamarine, Color(102, 205, 170)},
        {"MediumBlue", Colors::MediumBlue, Color(0, 0, 205)},
        {"MediumOrchid", Colors::MediumOrchid, Color(186, 85, 211)},
        {"MediumPurple", Colors::MediumPurple, Color(147, 112, 219)},
        {"MediumSeaGreen", Colors::MediumSeaGreen, Color(60, 179, 113)},
        {"MediumSlateBlue", Colors::MediumSlateBlue, Color(123, 104, 238)},
        {"MediumSpringGreen", Colors::MediumSpringGreen, Color(0, 250, 154)},
        {"MediumTurquoise", Colors::MediumTurquoise, Color(72, 209, 204)},
        {"MediumVioletRed", Colors::MediumVioletRed, Color(199, 21, 133)},
        {"MintCream", Colors::MintCream, Color(245, 255, 250)},
        {"MistyRose", Colors::MistyRose, Color(255, 228, 225)},
        {"Moccasin", Colors::Moccasin, Color(255, 228, 181)},
        {"NavajoWhite", Colors::NavajoWhite, Color(255, 222, 173)},
        {"Navy", Colors::Navy, Color(0, 0, 128)},
        {"OldLace", Colors::OldLace, Color(253, 245, 230)},
        {"Olive", Colors::Olive, Color(128, 128, 0)},
        {"OliveDrab", Colors::OliveDrab, Color(107, 142, 35)},
        {"Orange", Colors::Orange, Color(255, 165, 0)},
        {"OrangeRed", Colors::OrangeRed, Color(255, 69, 0)},
        {"Orchid", Colors::Orchid, Color(218, 112, 214)},
        {"PaleGoldenrod", Colors::PaleGoldenrod, Color(238, 232, 170)},
        {"PaleGreen", Colors::PaleGreen, Color(152, 251, 152)},
        {"PaleTurquoise", Colors::PaleTurquoise, Color(175, 238, 238)},
        {"PaleVioletRed", Colors::PaleVioletRed, Color(219, 112, 147)},
        {"PapayaWhip", Colors::PapayaWhip, Color(255, 239, 213)},
        {"PeachPuff", Colors::PeachPuff, Color(255, 218, 185)},
        {"Peru", Colors::Peru, Color(205, 133, 63)},
        {"Pink", Colors::Pink, Color(255, 192, 203)},
        {"Plum", Colors::Plum, Color(221, 160, 221)},
        {"PowderBlue", Colors::PowderBlue, Color(176, 224, 230)},
        {"Purple", Colors::Purple, Color(128, 0, 128)},
        {"RebeccaPurple", Colors::RebeccaPurple, Color(102, 51, 153)},
        {"Red", Colors::Red, Color(255, 0, 0)},
        {"RosyBrown", Colors::RosyBrown, Color(188, 143, 143)},
        {"RoyalBlue", Colors::RoyalBlue, Color(65, 105, 225)},
        {"SaddleBrown", Colors::SaddleBrown, Color(139, 69, 19)},
        {"Salmon", Colors::Salmon, Color(250, 128, 114)},
        {"SandyBrown", Colors::SandyBrown, Color(244, 164, 96)},
        {"SeaGreen", Colors::SeaGreen, Color(46, 139, 87)},
        {"SeaShell", Colors::SeaShell, Color(255, 245, 238)},
        {"Sienna", Colors::Sienna, Color(160, 82, 45)},
        {"Silver", Colors::Silver, Color(192, 192, 192)},
        {"SkyBlue", Colors::SkyBlue, Color(135, 206, 235)},
        {"SlateBlue", Colors::SlateBlue, Color(106, 90, 205)},
        {"SlateGray", Colors::SlateGray, Color(112, 128, 144)},
        {"SlateGrey", Colors::SlateGrey, Color(112, 128, 144)},
        {"Snow", Colors::Snow, Color(255, 250, 250)},
        {"SpringGreen", Colors::SpringGreen, Color(0, 255, 127)},
        {"SteelBlue", Colors::SteelBlue, Color(70, 130, 180)},
        {"Tan", Colors::Tan, Color(210, 180, 140)},
        {"Teal", Colors::Teal, Color(0, 128, 128)},
        {"Tomato", Colors::Tomato, Color(255, 99, 71)},
        {"Turquoise", Colors::Turquoise, Color(64, 224, 208)},
        {"Violet", Colors::Violet, Color(238, 130, 238)},
        {"Wheat", Colors::Wheat, Color(245, 222, 179)},
        {"White", Colors::White, Color(255, 255, 255)},
        {"WhiteSmoke", Colors::WhiteSmoke, Color(245, 245, 245)},
        {"Yellow", Colors::Yellow, Color(255, 255, 0)},
        {"YellowGreen", Colors::YellowGreen, Color(154, 205, 50)},
    };
    // A set of channel triples keeps one entry per distinct color, so names that share a value
    // collapse into one.
    std::set<std::tuple<int, int, int>> distinct;
    for (const Named& n : table) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(Channels(n.constant), Channels(n.expected));
        distinct.insert({n.constant.r, n.constant.g, n.constant.b});
    }
    // The row count is pinned at 141, so adding or removing a named constant means updating the
    // table, this count and the distinct count together.
    EXPECT_EQ(table.size(), 141u);
    // Eight pairs of names share a value: Aqua and Cyan, Fuchsia and Magenta, and Gray and Grey in
    // the plain, Dark, DarkSlate, Light, LightSlate and Slate forms. That leaves 133 distinct
    // colors out of 141 rows.
    EXPECT_EQ(distinct.size(), 133u);
    // Two of those aliases are also compared through Color's own operator==, not only through
    // their channel text.
    EXPECT_EQ(Colors::Gray, Colors::Grey);
    EXPECT_EQ(Colors::Aqua, Colors::Cyan);
}

// The banner is one line: fixed title and version text, then the build revision in square
// brackets, then a newline.
TEST(EngineBanner, NamesTheEngineVersionAndRevision) {
    // Standard output is captured only between CaptureStdout and GetCapturedStdout, so anything
    // else printed inside that window would join the compared text and fail the check.
    testing::internal::CaptureStdout();
    PrintEngineVersion();
    const std::string printed = testing::internal::GetCapturedStdout();
    // kBuildRevision is spliced in rather than written out, so the check holds for any revision;
    // changing the title or version text in the engine means changing this literal.
    EXPECT_EQ(printed, std::string("('Agent Q-81 - 2D Engine') v0.21.3 (27.03.2026) [") +
                           kBuildRevision + "]\n");
    // The revision is expected to be exactly 40 characters long.
    EXPECT_EQ(std::string(kBuildRevision).size(), 40u);
}

}  // namespace
