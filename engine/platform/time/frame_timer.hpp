#pragma once

#include <cstdint>

#include "engine/platform/time/game_clock.hpp"
#include "engine/platform/time/time_source.hpp"

/// Paces a frame loop at a fixed rate against the game clock and measures it.
class FrameTimer {
  public:
    /// A timer for fps frames a second on the single game clock; 0 throws std::invalid_argument.
    explicit FrameTimer(std::uint64_t fps);
    /// The same on the given clock, sleeping through the given source.
    FrameTimer(std::uint64_t fps, SDL2::GameClockCore& clock, SDL2::TimeSource& sleeper);

    /// Call at the top of every frame: takes the time since the previous frame start.
    void StartFrame();
    /// Call at the bottom of every frame: waits out the frame and updates the average rate.
    void EndFrame();

    std::uint64_t fps;
    std::uint64_t frameMs;
    std::uint64_t frameStart = 0;
    std::uint64_t lastTick;
    /// Exponentially smoothed frames a second, starting from 0.
    float averageFps = 0.0f;
    /// Seconds of game time between the last two frame starts.
    float deltaSeconds = 0.0f;

  private:
    SDL2::GameClockCore& clock_;
    SDL2::TimeSource& sleeper_;
};
