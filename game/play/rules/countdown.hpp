#pragma once

#include <cstdint>

#include "engine/platform/time/game_clock.hpp"

/// A period of game time that is started and then asked whether it still runs.
class Countdown {
  public:
    /// A countdown of duration that has never been started, on the given clock (the single game
    /// clock by default).
    explicit Countdown(std::uint64_t duration,
                       SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance());

    /// True until the deadline has passed; the deadline itself still counts.
    bool IsRunning() const;
    /// Begins a run of the duration from now; with restart false, only when none is running.
    void Start(bool restart);
    /// 0 before the first start, the whole duration once a run is over, otherwise the time left.
    std::uint64_t Remaining() const;

    std::uint64_t duration;
    /// Game time at which the run ends; 0 before the first start.
    std::uint64_t deadline = 0;

  private:
    SDL2::GameClockCore* clock_;
};
