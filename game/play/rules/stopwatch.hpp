#pragma once

#include <cstdint>

#include "engine/platform/time/game_clock.hpp"

/// Tells whether more than a limit of game time has passed since the last restart.
class Stopwatch {
  public:
    /// Stores the limit and restarts at once, on the given clock (the single game clock by
    /// default).
    explicit Stopwatch(std::uint64_t limit,
                       SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance());

    /// Measures from now on.
    void Restart();
    /// True once more than the limit has passed; false at exactly the limit.
    bool IsExpired() const;

    /// Game time of the last restart.
    std::uint64_t start = 0;
    std::uint64_t limit;

  private:
    SDL2::GameClockCore* clock_;
};
