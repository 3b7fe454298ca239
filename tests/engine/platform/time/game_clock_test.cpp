/*
 * Tests GameClockCore, a millisecond clock that counts from its own creation and stops counting
 * while paused, and GameClock, a scope that pauses a clock for its lifetime. Time comes from a
 * ManualTime source, so every tick the clock reports follows from explicit Advance calls. A second
 * Pause throws and leaves the first pause in force. Resume on a running clock does nothing.
 */
#include "engine/platform/time/game_clock.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/manual_time.hpp"

namespace {

/// A clock on a manual time source that starts at a non-zero tick, as SDL's does.
class GameClockTest : public ::testing::Test {
  protected:
    // Source ticks start at 1000, so a first reading of 0 shows that the clock subtracts its
    // creation tick.
    TestSupport::ManualTime time{1000};
    SDL2::GameClockCore clock{time};
};

TEST_F(GameClockTest, CountsFromCreation) {
    EXPECT_EQ(clock.GetTicks(), 0u);
    time.Advance(1234);
    EXPECT_EQ(clock.GetTicks(), 1234u);
}

TEST_F(GameClockTest, PauseHoldsTimeAndResumeContinuesWhereItStopped) {
    time.Advance(5000);
    clock.Pause();
    time.Advance(3000);
    EXPECT_EQ(clock.GetTicks(), 5000u);
    EXPECT_EQ(clock.GetTicks(), 5000u);
    clock.Resume();
    EXPECT_EQ(clock.GetTicks(), 5000u);
    time.Advance(10);
    EXPECT_EQ(clock.GetTicks(), 5010u);
}

TEST_F(GameClockTest, TwoPausesOfOneSecondInTenSecondsLeaveEight) {
    time.Advance(2000);
    clock.Pause();
    time.Advance(1000);
    clock.Resume();
    time.Advance(3000);
    clock.Pause();
    time.Advance(1000);
    clock.Resume();
    time.Advance(3000);
    // The clock counts 2000 + 3000 + 3000 ms of running time; the two 1000 ms pauses are left out.
    EXPECT_EQ(clock.GetTicks(), 8000u);
}

TEST_F(GameClockTest, DoublePauseThrowsAndChangesNothing) {
    time.Advance(700);
    clock.Pause();
    time.Advance(300);
    try {
        clock.Pause();
        FAIL() << "a second pause must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "void SDL2::GameClockCore::Pause() GameClock already paused!");
    }
    time.Advance(500);
    clock.Resume();
    // The count stops at 700 although 800 ms passed after the first pause, so the failed second
    // Pause did not move the pause's start.
    EXPECT_EQ(clock.GetTicks(), 700u);
}

TEST(GameClockEdgeTest, PauseAtSourceTickZeroIsKept) {
    TestSupport::ManualTime time{0};
    SDL2::GameClockCore clock{time};
    clock.Pause();
    time.Advance(400);
    // A pause taken at source tick 0 still counts as a pause: the time stays at 0 and a second
    // Pause throws.
    EXPECT_EQ(clock.GetTicks(), 0u);
    EXPECT_THROW(clock.Pause(), std::runtime_error);
    clock.Resume();
    time.Advance(25);
    EXPECT_EQ(clock.GetTicks(), 25u);
}

TEST_F(GameClockTest, ResumeOnARunningClockDoesNotMoveTime) {
    time.Advance(250);
    clock.Resume();
    EXPECT_EQ(clock.GetTicks(), 250u);
    time.Advance(50);
    EXPECT_EQ(clock.GetTicks(), 300u);
}

TEST_F(GameClockTest, PauseScopePausesForItsLifetime) {
    time.Advance(100);
    {
        SDL2::GameClock pause{clock};
        time.Advance(900);
        EXPECT_EQ(clock.GetTicks(), 100u);
    }
    time.Advance(5);
    EXPECT_EQ(clock.GetTicks(), 105u);
}

TEST_F(GameClockTest, NestedPauseScopeThrowsAndLeavesTheOuterPauseInForce) {
    {
        SDL2::GameClock outer{clock};
        time.Advance(60);
        // The inner constructor throws, so no inner destructor runs to resume the clock.
        EXPECT_THROW(SDL2::GameClock inner{clock}, std::runtime_error);
        // The inner scope never paused, so it must not have resumed the outer pause.
        time.Advance(40);
        // The outer pause began at game time 0, so the clock still reads 0 after 100 ms.
        EXPECT_EQ(clock.GetTicks(), 0u);
    }
    time.Advance(30);
    EXPECT_EQ(clock.GetTicks(), 30u);
}

TEST(GameClockInstanceTest, IsSingleAndPausedByTheDefaultScope) {
    SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance();
    EXPECT_EQ(&clock, &SDL2::GameClockCore::Instance());
    {
        SDL2::GameClock pause;
        EXPECT_THROW(clock.Pause(), std::runtime_error);
    }
    // Once the default scope has ended, the shared clock is running again, so Pause succeeds; the
    // Resume after it leaves the clock running for later tests.
    EXPECT_NO_THROW(clock.Pause());
    clock.Resume();
}

}  // namespace
