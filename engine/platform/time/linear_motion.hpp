#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/collision/precise_geometry.hpp"
#include "engine/platform/time/game_clock.hpp"

/// A straight horizontal move over a whole number of pixels in a fixed time, measured against
/// the game clock, reported in thousandths of a pixel.
class LinearMotion {
  public:
    /// An idle move on the single game clock. A duration of 0 or a negative distance throws
    /// std::invalid_argument.
    LinearMotion(std::uint64_t durationMs, int distance);
    /// The same on the given clock.
    LinearMotion(std::uint64_t durationMs, int distance, SDL2::GameClockCore& clock);

    /// Starts a move from the point, to the left or the right; ignored while a move runs.
    void Start(const Movra::Precise::Position& from, bool left);
    /// The point now, advancing in whole pixels; the first update after the duration
    /// returns the end once more and ends the move. Empty while idle.
    std::optional<Movra::Precise::Position> Update();

    bool active = false;
    std::uint64_t startTime = 0;
    std::uint64_t duration;
    int distance;
    Movra::Precise::Position start;
    int direction = 0;

  private:
    std::uint64_t Now();

    // Null until first needed: the single game clock is created on first use.
    SDL2::GameClockCore* clock_;
};
