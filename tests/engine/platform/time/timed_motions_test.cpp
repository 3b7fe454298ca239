/*
 * Tests ArcMotion, which carries a point along a half-sine hop over a fixed time and then refuses
 * new starts until a cooldown has passed. Also tests LinearMotion, which moves a Precise position
 * sideways one whole pixel at a time. Both read game time from a GameClockCore, so a paused clock
 * freezes them. Arc Update returns the change since the last call, and line Update returns the
 * current position; the tests check each frame against values worked out by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/time/arc_motion.hpp"
#include "engine/platform/time/linear_motion.hpp"
#include "support/manual_time.hpp"

namespace {

using Movra::Position;
using Movra::Translation;
namespace P = Movra::Precise;

// Game time that the test steps by hand: the clock's 0 lies at source tick 500.
class TimedMotions : public testing::Test {
  protected:
    // Moves the source by the gap to the wanted game time; the gap is unsigned, so the target must
    // not be behind the clock.
    void AdvanceTo(std::uint64_t gameTime) { time.Advance(gameTime - clock.GetTicks()); }

    TestSupport::ManualTime time{500};
    SDL2::GameClockCore clock{time};
};

TEST_F(TimedMotions, ArcRisesFallsAndCoolsDown) {
    // An arc 60 pixels wide and 25 high that lasts 1200 ms, with 200 ms before it may start again.
    ArcMotion arc(60, 25, 1200, 200, clock);
    AdvanceTo(1000);
    ASSERT_TRUE(arc.Start(Position(100, 150), 1));
    struct Step {
        std::uint64_t at;
        Position point;
        bool active;
    };
    // degrees = elapsed * 180 / 1200; rise = trunc(25 sin); advance = trunc(60 * elapsed / 1200)
    const std::vector<Step> steps = {
        {1000, {100, 150}, true}, {1200, {110, 138}, true}, {1600, {130, 125}, true},
        {2000, {150, 138}, true}, {2199, {159, 150}, true}, {2200, {160, 150}, false},
    };
    // At 1200, 200 ms in, the angle is 30°: the rise is trunc(12.5) = 12, giving y 138, and the
    // advance is 10, giving x 110.
    Position point(100, 150);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        AdvanceTo(step.at);
        const Translation move = arc.Update();
        point = Position(point.x + move.dx, point.y + move.dy);
        EXPECT_EQ(point, step.point);
        EXPECT_EQ(arc.current, step.point);
        EXPECT_EQ(arc.active, step.active);
    }
    // The cooldown counts from the update that saw the end: 2200 + 200.
    EXPECT_EQ(arc.notBefore, 2400u);
    EXPECT_EQ(arc.Update(), Translation(0, 0));
    AdvanceTo(2300);
    EXPECT_FALSE(arc.Start(Position(0, 0), 1));
    AdvanceTo(2400);
    EXPECT_TRUE(arc.Start(Position(0, 0), -1));
}

TEST_F(TimedMotions, LateFramesStillEndExactlyAtTheArcsEnd) {
    ArcMotion arc(60, 25, 1200, 200, clock);
    ASSERT_TRUE(arc.Start(Position(100, 150), -1));
    AdvanceTo(300);
    const Translation first = arc.Update();
    AdvanceTo(5000);
    const Translation last = arc.Update();
    // The one late update still lands exactly on 100 - 60 = 40. The end was seen at 5000, so the
    // cooldown runs to 5200, not 1400.
    EXPECT_EQ(Position(100 + first.dx + last.dx, 150 + first.dy + last.dy), Position(40, 150));
    EXPECT_EQ(arc.notBefore, 5200u);
}

TEST_F(TimedMotions, StraightUpArcAndStartsThatAreRefused) {
    ArcMotion arc(60, 25, 1200, 200, clock);
    ASSERT_TRUE(arc.Start(Position(10, 50), 0));
    AdvanceTo(600);
    // Direction 0 gives no sideways move. Halfway through is the top of the arc, 25 up, and up is
    // negative y.
    EXPECT_EQ(arc.Update(), Translation(0, -25));
    EXPECT_FALSE(arc.Start(Position(0, 0), 1));
    // The refused Start left the running arc's start and direction as they were.
    EXPECT_EQ(arc.start, Position(10, 50));
    EXPECT_EQ(arc.direction, 0);

    arc.Stop();
    EXPECT_FALSE(arc.active);
    EXPECT_EQ(arc.notBefore, 800u);

    ArcMotion idle(10, 10, 100, 300, clock);
    idle.Stop();
    // Stop on an arc that never started still sets a cooldown: 600 + 300.
    EXPECT_EQ(idle.notBefore, 900u);
    EXPECT_FALSE(idle.Start(Position(0, 0), 1));
}

TEST_F(TimedMotions, PausedClockHoldsTheArc) {
    ArcMotion arc(60, 25, 1200, 200, clock);
    ASSERT_TRUE(arc.Start(Position(0, 0), 1));
    AdvanceTo(600);
    arc.Update();
    clock.Pause();
    time.Advance(5000);
    EXPECT_EQ(arc.Update(), Translation(0, 0));
    EXPECT_EQ(arc.Update(), Translation(0, 0));
    EXPECT_TRUE(arc.active);
    clock.Resume();
}

TEST_F(TimedMotions, LinearMoveStepsInWholePixelsAndReportsItsEndOnceMore) {
    LinearMotion move(1000, 50, clock);
    EXPECT_FALSE(move.Update());
    AdvanceTo(100);
    // 1000 ms for 50 pixels is one pixel per 20 ms, and a pixel is 1000 Precise units, so x steps
    // by 1000 only at each 20 ms boundary.
    move.Start(P::Position(10000, 5000), false);
    struct Step {
        std::uint64_t elapsed;
        std::optional<P::Position> point;
        bool active;
    };
    // Past the end, one more Update returns the final position with active already cleared; after
    // that, Update returns nothing.
    const std::vector<Step> steps = {
        {0, P::Position(10000, 5000), true},
        {19, P::Position(10000, 5000), true},
        {20, P::Position(11000, 5000), true},
        {500, P::Position(35000, 5000), true},
        {1000, P::Position(60000, 5000), true},
        {1001, P::Position(60000, 5000), false},
        {1500, std::nullopt, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.elapsed);
        AdvanceTo(100 + step.elapsed);
        EXPECT_EQ(move.Update(), step.point);
        EXPECT_EQ(move.active, step.active);
    }
}

TEST_F(TimedMotions, LinearMoveLeftIgnoresRestartsAndHoldsWhilePaused) {
    LinearMotion move(200, 10, clock);
    move.Start(P::Position(0, -700), true);
    AdvanceTo(100);
    // A Start while moving is ignored, so the leftward move from (0, -700) goes on: 100 ms at 20
    // ms a pixel is 5 pixels.
    move.Start(P::Position(99000, 99000), false);
    EXPECT_EQ(move.Update(), P::Position(-5000, -700));
    clock.Pause();
    time.Advance(1000);
    EXPECT_EQ(move.Update(), P::Position(-5000, -700));
    EXPECT_EQ(move.Update(), P::Position(-5000, -700));
    clock.Resume();
    AdvanceTo(300);
    // The pause hid 1000 ms of source time. At game time 300 the 200 ms move is over, 10 pixels
    // left.
    EXPECT_EQ(move.Update(), P::Position(-10000, -700));
}

TEST(TimedMotionChecks, LinearMoveRejectsZeroDurationAndNegativeDistance) {
    struct Case {
        std::uint64_t duration;
        int distance;
        std::string message;
    };
    const std::vector<Case> cases = {
        {0, 5, "LinearMotion::LinearMotion(uint64_t, int) invalid duration (0), required >= 1"},
        {100, -3, "LinearMotion::LinearMotion(uint64_t, int) invalid distance (-3), required >= 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            LinearMotion motion(c.duration, c.distance);
            FAIL() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // A 1 ms move of 0 pixels is the smallest one accepted.
    EXPECT_NO_THROW(LinearMotion(1, 0));
}

}  // namespace
