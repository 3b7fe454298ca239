/*
 * Tests Stopwatch and Countdown against a hand-stepped game clock. The fixture advances a
 * ManualTime so that the GameClockCore reads chosen tick values. Each test then checks the
 * recorded start or deadline, and the expiry, running and remaining queries, at the ticks on
 * either side of a boundary. The last test swaps in a source that counts its reads, to check that
 * each timer operation reads the clock exactly once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/play/rules/countdown.hpp"
#include "game/play/rules/stopwatch.hpp"
#include "support/manual_time.hpp"

namespace {

/// Game time stepped by hand, started well above 0 so that no time equals the "never started"
/// marker.
class TimersTest : public ::testing::Test {
  protected:
    // The game time every fixture test starts from; expected values are written as offsets from
    // it.
    static constexpr std::uint64_t t = 1000;

    void SetUp() override { AdvanceTo(t); }
    // Takes an absolute game time and advances by its difference from the clock's current ticks,
    // so callers only move forward: the difference is unsigned.
    void AdvanceTo(std::uint64_t gameTime) { time.Advance(gameTime - clock.GetTicks()); }

    TestSupport::ManualTime time{300};
    // Built from time, so it must be declared after it: members are initialised in declaration
    // order.
    SDL2::GameClockCore clock{time};
};

TEST_F(TimersTest, StopwatchExpiresOnlyAfterItsLimit) {
    Stopwatch stopwatch(10000, clock);
    EXPECT_EQ(stopwatch.start, t);
    // Expiry is strict: at exactly start + 10000 the stopwatch is still running, and one tick
    // later it has expired.
    AdvanceTo(t + 10000);
    EXPECT_FALSE(stopwatch.IsExpired());
    AdvanceTo(t + 10001);
    EXPECT_TRUE(stopwatch.IsExpired());
    // Restart takes the current time, 1001 + 10000 past t, as the new start, so the stopwatch is
    // unexpired again.
    stopwatch.Restart();
    EXPECT_FALSE(stopwatch.IsExpired());
    EXPECT_EQ(stopwatch.start, t + 10001);
}

TEST_F(TimersTest, CountdownRunsUpToAndIncludingItsDeadline) {
    Countdown countdown(1000, clock);
    EXPECT_FALSE(countdown.IsRunning());
    EXPECT_EQ(countdown.Remaining(), 0u);
    countdown.Start(false);
    EXPECT_EQ(countdown.deadline, t + 1000);
    struct Step {
        std::uint64_t at;
        bool running;
        std::uint64_t remaining;
    };
    // Remaining is deadline minus now while now is at most the deadline: at t + 400 that is 1000 -
    // 400 = 600, and at the deadline it is 0. One tick past the deadline the countdown stops and
    // Remaining reports the full 1000 again.
    const Step steps[] = {{t, true, 1000},
                          {t + 400, true, 600},
                          {t + 1000, true, 0},
                          {t + 1001, false, 1000},
                          {t + 5000, false, 1000}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        AdvanceTo(step.at);
        EXPECT_EQ(countdown.IsRunning(), step.running);
        EXPECT_EQ(countdown.Remaining(), step.remaining);
    }
}

TEST_F(TimersTest, StartWithoutRestartKeepsARunningDeadline) {
    Countdown kept(1000, clock);
    Countdown moved(1000, clock);
    kept.Start(false);
    moved.Start(false);
    AdvanceTo(t + 500);
    // Start(false) on a running countdown leaves its deadline alone, while Start(true) sets it
    // from now: 500 + 1000 = t + 1500.
    kept.Start(false);
    moved.Start(true);
    EXPECT_EQ(kept.deadline, t + 1000);
    EXPECT_EQ(moved.deadline, t + 1500);
    // Once a run is over, a start without restart begins a new one.
    AdvanceTo(t + 1001);
    // At t + 1001 the first run is over, so the deadline is now plus the duration: t + 2001.
    kept.Start(false);
    EXPECT_EQ(kept.deadline, t + 2001);
}

/// A manual source that counts how often it is read.
class CountingTime final : public SDL2::TimeSource {
  public:
    // Each read is counted before the current time is returned.
    std::uint64_t GetTicks64() override {
        ++reads;
        return now;
    }
    void Delay(std::uint32_t ms) override { now += ms; }

    std::uint64_t now = 2000;
    int reads = 0;
};

TEST(TimersReadTest, EveryOperationReadsTheClockOnce) {
    CountingTime time;
    SDL2::GameClockCore clock{time};
    time.now += 700;
    Stopwatch stopwatch(100, clock);
    Countdown countdown(100, clock);
    // The operations run in this order, so "Start while running" follows a Start. Reads made by
    // the constructors are not counted, because each operation is measured from its own before
    // value.
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"Restart", [&] { stopwatch.Restart(); }},
        {"IsExpired", [&] { (void)stopwatch.IsExpired(); }},
        {"Remaining before a start", [&] { (void)countdown.Remaining(); }},
        {"Start", [&] { countdown.Start(false); }},
        {"Start while running", [&] { countdown.Start(false); }},
        {"IsRunning", [&] { (void)countdown.IsRunning(); }},
        {"Remaining", [&] { (void)countdown.Remaining(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        const int before = time.reads;
        operation();
        EXPECT_EQ(time.reads - before, 1);
    }
}

}  // namespace
