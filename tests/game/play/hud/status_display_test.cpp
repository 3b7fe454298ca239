/*
 * Checks that drawing the status display updates the game status first, then draws the layer's bar
 * and five numbers centred at x 100, 140, 180, 220 and 260 near the bottom. Each number is read as
 * cell-font text, with a blank cell on either side. Food and drink take their ink from their own
 * level, and the three counters stay green.
 */
#include "game/play/hud/status_display.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/play/hud/hud_fixture.hpp"

namespace {

using HudTests::kBlue;
using HudTests::kGreen;
using HudTests::kRed;
using HudTests::kYellow;

/// The top row of the numbers: centred on y 194, 11 pixels high.
constexpr int kTop = 189;

class StatusDisplayTest : public HudTests::HudTest {
  protected:
    /// The cells around a number centred on x, read in ink.
    std::string NumberAt(int x, int value, std::uint32_t ink) const {
        // The left edge is x less half the text's width in cells, so a two-digit number starts one
        // cell left of x.
        const std::string text = std::to_string(value);
        const int width = static_cast<int>(text.size()) * TestSupport::CellFont::kWidth;
        return TextAt(x - width / 2, kTop, static_cast<int>(text.size()), ink);
    }
};

TEST_F(StatusDisplayTest, DrawsTheBarThenFiveCentredNumbersOfTheUpdatedStatus) {
    status->keys = 3;
    status->textPartsCount = 12;
    status->planPartsCount = 9;
    // Drawing drains: food loses one every 2000 ms, drink every 3000 ms.
    time.Advance(4000);
    DrawStatusDisplay(*renderer, *hud, Font(), *status);

    // The periods are 2000 and 3000 ms, so 4000 ms hold two whole food periods and one drink
    // period: 99 becomes 97 and 98.
    EXPECT_EQ(status->food, 97);
    EXPECT_EQ(status->drink, 98);
    EXPECT_EQ(NumberAt(100, 97, kGreen), Framed("97"));
    EXPECT_EQ(NumberAt(140, 98, kGreen), Framed("98"));
    EXPECT_EQ(NumberAt(180, 3, kGreen), Framed("3"));
    EXPECT_EQ(NumberAt(220, 12, kGreen), Framed("12"));
    EXPECT_EQ(NumberAt(260, 9, kGreen), Framed("9"));
    // The bar lies under the numbers: it shows through their gaps and around them.
    EXPECT_EQ(PixelAt(92, kTop + 10), kBlue) << "the gap of the 9";
    // Row 180 is inside the bar, which covers rows 176 to 199; row 170 lies above it and stays
    // black.
    EXPECT_EQ(PixelAt(5, 180), kBlue);
    EXPECT_EQ(PixelAt(5, 170), HudTests::kBlack);
}

TEST_F(StatusDisplayTest, FoodAndDrinkAreEachColouredByTheirOwnLevel) {
    // Food and drink take levels from opposite ends of the list (j is 5 - i), so one level cannot
    // colour the other; 10 and 11, and 40 and 41, sit on the edges between red, yellow and green.
    const int levels[] = {0, 10, 11, 40, 41, 99};
    const std::uint32_t colours[] = {kRed, kRed, kYellow, kYellow, kGreen, kGreen};
    for (int i = 0; i < 6; ++i) {
        const int j = 5 - i;
        SCOPED_TRACE("food " + std::to_string(levels[i]) + ", drink " + std::to_string(levels[j]));
        status->food = levels[i];
        status->drink = levels[j];
        ClearFrame();
        DrawStatusDisplay(*renderer, *hud, Font(), *status);
        EXPECT_EQ(NumberAt(100, levels[i], colours[i]), Framed(std::to_string(levels[i])));
        EXPECT_EQ(NumberAt(140, levels[j], colours[j]), Framed(std::to_string(levels[j])));
        EXPECT_EQ(NumberAt(180, 0, kGreen), Framed("0")) << "the counters stay green";
    }
}

TEST_F(StatusDisplayTest, TheScreenSizeIsTakenOnceForTheWholeRun) {
    DrawStatusDisplay(*renderer, *hud, Font(), *status);
    auto& settings = Movra::Settings::SettingsManager::Instance();
    // The second draw ignores these new logical sizes and still puts the numbers where the 320 by
    // 200 layout placed them.
    settings.logicalWidth = 240;
    settings.logicalHeight = 150;
    ClearFrame();
    DrawStatusDisplay(*renderer, *hud, Font(), *status);
    EXPECT_EQ(NumberAt(100, 99, kGreen), Framed("99"));
    EXPECT_EQ(NumberAt(260, 0, kGreen), Framed("0"));
}

}  // namespace
