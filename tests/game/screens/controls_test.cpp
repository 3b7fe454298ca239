/*
 * Tests for the Controls screen. Its two slides each hold a full-screen device picture followed by
 * a yellow header and light grey lines, all centred on x 160 and ten pixels apart. The fixture
 * gives the ten control texts lengths of 2, 4 up to 20 characters, so every expected text shows
 * which key it came from. The tests compare slide entities, probe rendered pixels around each
 * centred line, and check that GetSlide returns independent copies.
 */
#include "game/screens/controls.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/screens/screen_base.hpp"
#include "support/front_end_fixture.hpp"

namespace {

using Movra::Position;
using Movra::Locales::Language;
namespace RenderEffect = Movra::Screens::RenderEffect;

// The keyboard picture's fill colour, the loaded 0xFF203040 without its alpha byte.
constexpr std::uint32_t kKeyboard = 0x203040;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kLightGrey = 0xD3D3D3;

/// Full-screen device pictures and texts whose lengths tell the lines apart.
class ControlsTest : public TestSupport::FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // Both pictures are 320 by 200, so a pixel of picture colour anywhere means no text covers
        // it.
        LoadCornerImage("controls.keyboard", 320, 200, 0xFF203040);
        LoadCornerImage("controls.gamepad.joystick", 320, 200, 0xFF402030);
        const char* keys[] = {"CONTROLS_HEADER",          "CONTROLS_MOVE",
                              "CONTROLS_INTERACT",        "CONTROLS_PLAN",
                              "CONTROLS_PAUSE",           "CONTROLS_FULLSCREEN",
                              "CONTROLS_PADJOY_HEADER",   "CONTROLS_PADJOY_MOVE",
                              "CONTROLS_PADJOY_INTERACT", "CONTROLS_PADJOY_PLAN"};
        // Key k in the list gets 2 + 2k x's: the header "xx", the move line "xxxx", and so on,
        // ending with 20 for the gamepad plan line.
        int length = 2;
        for (const char* key : keys) {
            AddTexts({{key, {{Language::English, std::string(length, 'x')}}}});
            length += 2;
        }
    }

    struct Text {
        Position position;
        std::string text;
        std::uint32_t rgb;
        Movra::TextAlign align;
        bool operator==(const Text&) const = default;
    };

    /// The texts of a slide, after its picture.
    static std::vector<Text> TextsOf(const std::vector<ScreenEntity>& slide) {
        std::vector<Text> texts;
        for (std::size_t i = 1; i < slide.size(); ++i) {
            const auto& text = std::get<ScreenTextEntity>(slide[i].content);
            texts.push_back({slide[i].position, std::get<std::string>(text.text),
                             (static_cast<std::uint32_t>(text.colour.r) << 16) |
                                 (static_cast<std::uint32_t>(text.colour.g) << 8) | text.colour.b,
                             text.align});
        }
        return texts;
    }
};

TEST_F(ControlsTest, TwoSlidesOfAPictureAHeaderAndCentredLinesTenPixelsApart) {
    Screens::Controls controls;
    const auto keyboard = controls.GetSlide(0);
    const auto gamepad = controls.GetSlide(1);
    // The keyboard slide is the picture, the header and five lines; the gamepad slide is the
    // picture, the header and three lines.
    ASSERT_TRUE(keyboard && gamepad);
    ASSERT_EQ(keyboard->size(), 7u);
    ASSERT_EQ(gamepad->size(), 5u);
    EXPECT_FALSE(controls.GetSlide(2).has_value());
    EXPECT_FALSE(controls.GetSlide(-1).has_value());

    const auto centre = Movra::TextAlign::Center;
    const std::vector<Text> keyboardTexts = {
        {Position(160, 10), "xx", kYellow, centre},
        {Position(160, 30), "xxxx", kLightGrey, centre},
        {Position(160, 40), "xxxxxx", kLightGrey, centre},
        {Position(160, 50), "xxxxxxxx", kLightGrey, centre},
        {Position(160, 60), "xxxxxxxxxx", kLightGrey, centre},
        {Position(160, 70), "xxxxxxxxxxxx", kLightGrey, centre}};
    EXPECT_EQ(TextsOf(*keyboard), keyboardTexts);
    const std::vector<Text> gamepadTexts = {
        {Position(160, 10), std::string(14, 'x'), kYellow, centre},
        {Position(160, 30), std::string(16, 'x'), kLightGrey, centre},
        {Position(160, 40), std::string(18, 'x'), kLightGrey, centre},
        {Position(160, 50), std::string(20, 'x'), kLightGrey, centre}};
    EXPECT_EQ(TextsOf(*gamepad), gamepadTexts);
    // Both pictures sit at the origin and come first, so they are drawn under the texts.
    for (const auto* slide : {&*keyboard, &*gamepad}) {
        EXPECT_EQ(slide->front().position, Position(0, 0));
        EXPECT_TRUE(std::holds_alternative<ScreenImageEntity>(slide->front().content));
    }
}

TEST_F(ControlsTest, TheKeyboardSlideDrawsItsLinesCentredOverThePicture) {
    Screens::Controls controls;
    controls.RenderScreen(*controls.GetSlide(0), RenderEffect::DrawOnce, 0, {});
    EXPECT_EQ(Rgb(0, 0), kKeyboard);
    EXPECT_EQ(Rgb(319, 199), kKeyboard);
    // Line n (4 + 2n glyphs of 6 pixels) centred on (160, 30 + 10n): rows 26 + 10n to 33 + 10n.
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Half the width of line n is 3 × (4 + 2n). For n = 0 that is 4 glyphs, 24 pixels, lit
        // from x 148 to 171; x 147 and 172 must still show the picture.
        const int half = 3 * (4 + 2 * n);
        const int y = 30 + 10 * n;
        EXPECT_EQ(Rgb(160 - half, y - 4), kLightGrey);
        EXPECT_EQ(Rgb(159 + half, y + 3), kLightGrey);
        EXPECT_EQ(Rgb(159 - half, y), kKeyboard);
        EXPECT_EQ(Rgb(160 + half, y), kKeyboard);
        // Four rows below each line's centre is picture again, the gap before the next line.
        EXPECT_EQ(Rgb(160, y + 4), kKeyboard);
    }
}

// Entity 1 is the header. Recolouring it and clearing the whole first copy must leave a second
// call with the same size and a yellow header.
TEST_F(ControlsTest, EachCallReturnsAFreshCopy) {
    Screens::Controls controls;
    for (int page = 0; page < 2; ++page) {
        auto first = controls.GetSlide(page);
        const std::size_t size = first->size();
        Movra::Screens::SetEntityColor(*first, 1, Movra::Color(1, 2, 3));
        first->clear();
        const auto second = controls.GetSlide(page);
        ASSERT_EQ(second->size(), size);
        EXPECT_EQ(TextsOf(*second).front().rgb, kYellow);
    }
}

}  // namespace
