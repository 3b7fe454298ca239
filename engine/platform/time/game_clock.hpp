#pragma once

#include <cstdint>

#include "engine/platform/time/time_source.hpp"

namespace SDL2 {

/// The engine's one clock: milliseconds since its creation that stand still while paused.
class GameClockCore {
  public:
    /// Starts game time 0 now; ticks come from the given source (the one in force by default).
    explicit GameClockCore(TimeSource& ticks = TimeSource::Current());
    GameClockCore(const GameClockCore&) = delete;
    GameClockCore& operator=(const GameClockCore&) = delete;

    /// The single clock, created on first use; that first use fixes game time 0.
    static GameClockCore& Instance();

    /// Game time in milliseconds.
    std::uint64_t GetTicks() const;
    /// Stops game time; a clock that is already paused throws.
    void Pause();
    /// Lets game time go on from where it stopped; a running clock is left as it is.
    void Resume();

    /// Source tick at which game time 0 lies, moved forward by every pause.
    std::uint64_t start = 0;
    /// Source tick at which the clock was paused; meaningful only while paused.
    std::uint64_t pausedAt = 0;

  private:
    TimeSource& ticks_;
    // A flag of its own, because a pause at source tick 0 must not read as running.
    bool paused_ = false;
};

/// Pauses the game clock for its lifetime, as the pause menu and the plan preview do.
class GameClock {
  public:
    /// Pauses clock (the single game clock by default).
    explicit GameClock(GameClockCore& clock = GameClockCore::Instance());
    ~GameClock();
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;

  private:
    GameClockCore& clock_;
};

}  // namespace SDL2
