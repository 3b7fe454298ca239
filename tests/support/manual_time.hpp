#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/time/time_source.hpp"

namespace TestSupport {

/// A time source that moves only when told to: sleeping advances it by exactly the sleep, and
/// waiting for an event takes one queued event, if any, at once. A screen's loop under it runs
/// as fast as its sleeps say, with no real wait.
class ManualTime final : public SDL2::TimeSource {
  public:
    explicit ManualTime(std::uint64_t now = 0) : now_(now) {}

    std::uint64_t GetTicks64() override { return now_; }
    void Delay(std::uint32_t ms) override {
        delays.push_back(ms);
        now_ += ms;
        if (onDelay) {
            onDelay();
        }
    }
    /// Records the wait, lets the test queue what it wants, then polls once: neither sleeps nor
    /// advances.
    bool WaitEvent(SDL_Event& event, int timeoutMs) override {
        waits.push_back(timeoutMs);
        if (onWait) {
            onWait();
        }
        return SDL_PollEvent(&event) == 1;
    }

    /// Lets ms milliseconds pass without a sleep, as work done in a frame would.
    void Advance(std::uint64_t ms) { now_ += ms; }

    /// Every sleep asked for, in order.
    std::vector<std::uint32_t> delays;
    /// The time-out of every wait for an event, in order.
    std::vector<int> waits;
    /// Called after each sleep: a loop that sleeps between frames has just presented one.
    std::function<void()> onDelay;
    /// Called at each wait before the poll, so a test feeds a blocking loop one batch of events
    /// per pass.
    std::function<void()> onWait;

  private:
    std::uint64_t now_;
};

/// The manual time of the whole test process, started above 0: what the game clock reads unless
/// a test points it elsewhere.
inline ManualTime& ProcessTime() {
    static ManualTime time(1000);
    return time;
}

/// What the engine's single game clock reads in a test process. The clock keeps the source it was
/// made with and the tests of one process share it (the sanitizer suite runs in shards), so
/// test_main makes it on this one before any test, and a test that needs the clock on a source of
/// its own points this one at it.
class ClockSource final : public SDL2::TimeSource {
  public:
    static ClockSource& Instance() {
        static ClockSource source;
        return source;
    }

    /// Reads source from now on; the ticks read go on from where they were, without a jump.
    void Follow(SDL2::TimeSource& source) {
        const std::uint64_t now = GetTicks64();
        source_ = &source;
        offset_ = now - source.GetTicks64();
    }

    std::uint64_t GetTicks64() override { return source_->GetTicks64() + offset_; }
    void Delay(std::uint32_t ms) override { source_->Delay(ms); }

  private:
    SDL2::TimeSource* source_ = &ProcessTime();
    std::uint64_t offset_ = 0;
};

/// Installs a time source for the scope's lifetime and puts the previous one back.
class TimeSourceScope {
  public:
    explicit TimeSourceScope(SDL2::TimeSource& source)
        : previous_(SDL2::TimeSource::Install(&source)) {}
    ~TimeSourceScope() { SDL2::TimeSource::Install(previous_); }
    TimeSourceScope(const TimeSourceScope&) = delete;
    TimeSourceScope& operator=(const TimeSourceScope&) = delete;

  private:
    SDL2::TimeSource* previous_;
};

}  // namespace TestSupport
