#pragma once

#include <cstdint>

#include "engine/core/geometry/direction.hpp"
#include "engine/core/geometry/position.hpp"
#include "engine/platform/time/game_clock.hpp"

/// The arc of a jump against the game clock: a horizontal move with a sine-shaped rise and
/// fall, followed by a cool-down before the next arc may start.
class ArcMotion {
  public:
    /// An idle arc on the single game clock.
    ArcMotion(int distance, int height, std::uint64_t durationMs, std::uint64_t cooldownMs);
    /// The same on the given clock.
    ArcMotion(int distance, int height, std::uint64_t durationMs, std::uint64_t cooldownMs,
              SDL2::GameClockCore& clock);

    /// Starts an arc from the point in the horizontal sense given (-1, 0 or 1); false, and
    /// nothing changed, while an arc runs or the cool-down lasts.
    bool Start(const Movra::Position& from, int sense);
    /// Breaks the arc off; the cool-down starts now.
    void Stop();
    /// The step since the previous update; (0, 0) while idle. The update that reaches the
    /// duration brings the point exactly to the arc's end and ends it.
    Movra::Translation Update();

    bool active = false;
    int distance;
    int height;
    std::uint64_t duration;
    std::uint64_t cooldown;
    std::uint64_t startTime = 0;
    Movra::Position start;
    Movra::Position current;
    int direction = 0;
    std::uint64_t notBefore = 0;

  private:
    std::uint64_t Now();
    Movra::Position PointAt(std::uint64_t now);

    // Null until first needed: the single game clock is created on first use.
    SDL2::GameClockCore* clock_;
};
