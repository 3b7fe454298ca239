#include "game/play/hud/debug_overlay.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/play/hud/hud_fixture.hpp"

namespace {

using HudTests::kBlack;
using HudTests::kRed;
using Movra::Precise::Position;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kCell = TestSupport::CellFont::kWidth;

class DebugOverlayTest : public HudTests::HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        Movra::GlobalContext::Instance().debugMode = true;
    }

    /// Whether any pixel of the frame is lit.
    bool AnythingDrawn() const {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (PixelAt(x, y) != kBlack) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(DebugOverlayTest, ShowsThePositionLeftAndTheFrameRateRight) {
    status->food = 80;
    status->drink = 30;
    DrawDebugOverlay(*renderer, Font(), Position(12345, -500), 59.94f, false, PlayerState::Idle,
                     *status);

    const std::string where = "(x:12.345, y:-0.500)";
    EXPECT_EQ(TextAt(1, 0, static_cast<int>(where.size()), kWhite), Framed(where));
    const std::string rate = "FPS: 59.94";
    EXPECT_EQ(TextAt(319 - 10 * kCell, 0, 10, kWhite), Framed(rate));
    EXPECT_EQ(TextAt(5, 10, 8, kRed), Framed("        ")) << "no god mode mark";
    EXPECT_EQ(status->food, 80);
    EXPECT_EQ(status->drink, 30);

    // The right edge follows the settings in every frame; a rate too long for its buffer is
    // cut, not written past it.
    Movra::Settings::SettingsManager::Instance().logicalWidth = 300;
    ClearFrame();
    DrawDebugOverlay(*renderer, Font(), Position(0, 0), 1e30f, false, PlayerState::Idle, *status);
    // The position text reaches into the cell before the rate, so only the cells after it count.
    EXPECT_EQ(TestSupport::CellFont::ReadCells(*renderer, {299 - 20 * kCell, 0}, 21, kWhite),
              TestSupport::CellFont::Pattern("FPS: 100000001504746 "));
}

TEST_F(DebugOverlayTest, GodModeMarksItselfAndRefillsExceptWhileTheHeroDies) {
    for (int state = 0; state < 14; ++state) {
        SCOPED_TRACE("state " + std::to_string(state));
        const bool dying = state == 10 || state == 11;
        status->food = 80;
        status->drink = 30;
        ClearFrame();
        DrawDebugOverlay(*renderer, Font(), Position(0, 0), 60.0f, true,
                         static_cast<PlayerState>(state), *status);
        EXPECT_EQ(TextAt(5, 10, 8, kRed), Framed("GOD MODE"));
        EXPECT_EQ(status->food, dying ? 80 : 99);
        EXPECT_EQ(status->drink, dying ? 30 : 80);
    }
    // The refill happens every frame, up to the top.
    DrawDebugOverlay(*renderer, Font(), Position(0, 0), 60.0f, true, PlayerState::Idle, *status);
    EXPECT_EQ(status->drink, 99);
    // The red is the mark's alone.
    ClearFrame();
    DrawDebugOverlay(*renderer, Font(), Position(0, 0), 60.0f, true, PlayerState::Idle, *status);
    EXPECT_EQ(TextAt(319 - 10 * kCell, 0, 10, kWhite), Framed("FPS: 60.00"));
}

TEST_F(DebugOverlayTest, WithoutDebugModeNothingHappens) {
    Movra::GlobalContext::Instance().debugMode = false;
    status->food = 80;
    status->drink = 30;
    DrawDebugOverlay(*renderer, Font(), Position(12345, 678), 60.0f, true, PlayerState::Idle,
                     *status);
    EXPECT_FALSE(AnythingDrawn());
    EXPECT_EQ(status->food, 80);
    EXPECT_EQ(status->drink, 30);
}

}  // namespace
