/*
 * Tests LiftIndicator on the world fixture's renderer. It checks that the indicator can be neither
 * copied nor moved, and that it starts with no lift, no platform and an offset of (-12, -20). It
 * draws an arrow whose colour depends on the platform's name, at that offset from the hero.
 * Nothing is drawn unless both onLift and a platform are set, and construction throws when the
 * catalogue holds no picture.
 */
#include "game/play/world/lift_indicator.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "tests/game/play/world/world_fixture.hpp"

namespace {

using Movra::Position;
using TestSupport::kBlack;

// The indicator can be neither copied nor moved, by construction or by assignment.
static_assert(!std::is_copy_constructible_v<LiftIndicator> &&
              !std::is_copy_assignable_v<LiftIndicator>);
static_assert(!std::is_move_constructible_v<LiftIndicator> &&
              !std::is_move_assignable_v<LiftIndicator>);

constexpr Position kHero{150, 100};
/// Where the 4 by 4 arrow begins: half the hero's 25 pixels to the left, 20 above.
constexpr Position kArrow{kHero.x - 12, kHero.y - 20};

/// A channel drawn at alpha 192 over black; SDL may round either way.
void ExpectQuarterTransparent(std::uint32_t pixel, std::uint32_t opaque) {
    // Only the red, green and blue bytes are checked. The expected value is the opaque channel
    // scaled by 192 / 255, within 1: a full 255 expects 192 and accepts 191 to 193.
    for (const int shift : {16, 8, 0}) {
        const int drawn = static_cast<int>((pixel >> shift) & 0xFF);
        const int full = static_cast<int>((opaque >> shift) & 0xFF);
        EXPECT_NEAR(drawn, full * 192 / 255, 1) << "channel at bit " << shift;
    }
}

using LiftIndicatorTest = WorldTests::WorldTest;

TEST_F(LiftIndicatorTest, DrawsTheArrowOfThePlatformAboveTheHero) {
    LiftIndicator indicator(*renderer);
    EXPECT_FALSE(indicator.onLift);
    EXPECT_FALSE(indicator.platform.has_value());
    // The default offset is the same one kArrow applies to kHero.
    EXPECT_EQ(indicator.offset, Position(-12, -20));

    struct Case {
        std::string name;
        std::uint32_t colour;
    };
    // An exact "up" draws red and an exact "down" draws green. Both "up.down" and an unrecognised
    // suffix draw blue.
    const Case cases[] = {
        {"lift.platform.up", TestSupport::kRed},
        {"lift.platform.down", TestSupport::kGreen},
        {"lift.platform.up.down", TestSupport::kBlue},
        {"lift.platform.anything", TestSupport::kBlue},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        indicator.onLift = true;
        indicator.platform = Platform(test.name, 0, 0);
        // Clearing before each draw keeps the previous case's arrow from passing the black checks.
        ClearFrame();
        indicator.Draw(kHero);
        // The arrow's first and last pixels, kArrow and kArrow + 3 on both axes, carry the colour.
        // The pixels just left of it, just above it and just past its far corner stay black.
        ExpectQuarterTransparent(PixelAt(kArrow.x, kArrow.y), test.colour);
        ExpectQuarterTransparent(PixelAt(kArrow.x + 3, kArrow.y + 3), test.colour);
        EXPECT_EQ(PixelAt(kArrow.x - 1, kArrow.y), kBlack);
        EXPECT_EQ(PixelAt(kArrow.x, kArrow.y - 1), kBlack);
        EXPECT_EQ(PixelAt(kArrow.x + 4, kArrow.y + 4), kBlack);
    }
}

TEST_F(LiftIndicatorTest, DrawsNothingUnlessTheHeroStandsOnAPlatform) {
    LiftIndicator indicator(*renderer);
    struct Case {
        bool onLift;
        bool platform;
    };
    // The three combinations in which the hero lacks a lift, a platform or both.
    for (const Case& test : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(test.onLift) + " " + std::to_string(test.platform));
        indicator.onLift = test.onLift;
        // Reset first, so a platform set by an earlier case does not carry over.
        indicator.platform.reset();
        if (test.platform) {
            indicator.platform = Platform("lift.platform.up", 0, 0);
        }
        ClearFrame();
        indicator.Draw(kHero);
        EXPECT_EQ(PixelAt(kArrow.x, kArrow.y), kBlack);
    }
}

TEST_F(LiftIndicatorTest, AMissingPictureFailsTheConstruction) {
    // With the catalogue released, the constructor's picture lookup fails with invalid_argument.
    catalogue.Release();
    EXPECT_THROW(LiftIndicator{*renderer}, std::invalid_argument);
}

}  // namespace
