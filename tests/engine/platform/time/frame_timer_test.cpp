/*
 * Tests FrameTimer, which caps a loop at a frame rate. StartFrame marks a frame's start on a
 * GameClockCore. EndFrame sleeps through a time source for whatever is left of the frame length,
 * then updates a running average rate. The fixture's ManualTime records each sleep in delays and
 * moves time forward by it, so the tests can check every sleep and its effect on the next frame's
 * delta.
 */
#include "engine/platform/time/frame_timer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "support/manual_time.hpp"

namespace {

/// A 60 frames a second timer on a clock and sleeps that only manual time moves.
class FrameTimerTest : public ::testing::Test {
  protected:
    // The source starts at a non-zero tick, so any result that depends on the clock subtracting
    // its creation tick shows up.
    TestSupport::ManualTime time{77};
    SDL2::GameClockCore clock{time};
    FrameTimer timer{60, clock, time};
};

TEST_F(FrameTimerTest, StartsWithTheTargetFrameLength) {
    EXPECT_EQ(timer.fps, 60u);
    EXPECT_EQ(timer.frameMs, 16u);
    EXPECT_EQ(timer.averageFps, 0.0f);
    EXPECT_EQ(timer.deltaSeconds, 0.0f);
}

TEST_F(FrameTimerTest, WaitsOutOnlyTheRestOfAShortFrame) {
    struct Case {
        std::uint64_t workMs;
        std::vector<std::uint32_t> delays;
    };
    // The frame length is 1000 / 60 = 16 ms after truncation, so 5 ms of work leaves an 11 ms
    // sleep and 16 or more ms leave none.
    const Case cases[] = {{5, {11}}, {0, {16}}, {15, {1}}, {16, {}}, {20, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workMs);
        time.delays.clear();
        timer.StartFrame();
        time.Advance(c.workMs);
        timer.EndFrame();
        EXPECT_EQ(time.delays, c.delays);
    }
}

TEST_F(FrameTimerTest, AverageClimbsTowardTheInstantRate) {
    timer.StartFrame();
    timer.EndFrame();
    // The first frame lasts 16 ms with its sleep, an instant rate of 1000 / 16 = 62.5. Starting
    // from 0, the average moves a tenth of the way there, to 6.25.
    EXPECT_FLOAT_EQ(timer.averageFps, 6.25f);
    for (int frame = 0; frame < 200; ++frame) {
        timer.StartFrame();
        timer.EndFrame();
    }
    EXPECT_NEAR(timer.averageFps, 62.5f, 0.01f);
}

TEST_F(FrameTimerTest, DeltaIncludesThePreviousFramesDelay) {
    time.Advance(4);
    timer.StartFrame();
    EXPECT_FLOAT_EQ(timer.deltaSeconds, 0.004f);
    time.Advance(3);
    timer.EndFrame();
    timer.StartFrame();
    // 3 ms of work plus the 13 ms sleep make the next delta 16 ms.
    EXPECT_FLOAT_EQ(timer.deltaSeconds, 0.016f);
}

TEST_F(FrameTimerTest, WhileThePauseHoldsFramesTakeNoTimeAndCountAsTheTargetRate) {
    SDL2::GameClock pause{clock};
    timer.StartFrame();
    EXPECT_EQ(timer.deltaSeconds, 0.0f);
    timer.EndFrame();
    EXPECT_EQ(time.delays, std::vector<std::uint32_t>{16});
    // A held clock shows no elapsed time, so the full 16 ms is slept and the frame counts as
    // exactly 60, a tenth of which is 6.
    EXPECT_FLOAT_EQ(timer.averageFps, 6.0f);
    timer.StartFrame();
    EXPECT_EQ(timer.deltaSeconds, 0.0f);
}

TEST(FrameTimerRateTest, ZeroFramesASecondIsRejected) {
    TestSupport::ManualTime time;
    SDL2::GameClockCore clock{time};
    try {
        FrameTimer timer(0, clock, time);
        FAIL() << "0 frames a second must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "FrameTimer::FrameTimer(uint64_t, SDL2::GameClockCore&, SDL2::TimeSource&) "
                     "invalid fps (0), required >= 1");
    }
    // The constructor that takes only a rate checks the rate the same way.
    EXPECT_THROW(FrameTimer{0}, std::invalid_argument);
}

TEST(FrameTimerRateTest, DefaultTimerSleepsThroughTheInstalledSource) {
    TestSupport::ManualTime time{10};
    TestSupport::TimeSourceScope installed{time};
    SDL2::GameClockCore clock;
    FrameTimer timer(50, clock, SDL2::TimeSource::Current());
    timer.StartFrame();
    time.Advance(5);
    timer.EndFrame();
    // At 50 frames a second a frame is 20 ms, so 5 ms of work sleeps 15 through the installed
    // source.
    EXPECT_EQ(time.delays, std::vector<std::uint32_t>{15});
}

}  // namespace
