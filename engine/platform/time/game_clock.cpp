/*
 * Game time is the source's ticks minus start, frozen at pausedAt while paused. GameClock pauses a
 * core for its lifetime and resumes it in its destructor.
 */
#include "engine/platform/time/game_clock.hpp"

#include <stdexcept>

namespace SDL2 {

GameClockCore::GameClockCore(TimeSource& ticks) : start(ticks.GetTicks64()), ticks_(ticks) {}

GameClockCore& GameClockCore::Instance() {
    static GameClockCore clock;
    return clock;
}

std::uint64_t GameClockCore::GetTicks() const {
    return (paused_ ? pausedAt : ticks_.GetTicks64()) - start;
}

void GameClockCore::Pause() {
    if (paused_) {
        throw std::runtime_error("void SDL2::GameClockCore::Pause() GameClock already paused!");
    }
    pausedAt = ticks_.GetTicks64();
    paused_ = true;
}

void GameClockCore::Resume() {
    // Resuming a running clock would shift game time by the whole source time.
    if (!paused_) {
        return;
    }
    // If the clock was paused at source tick 1000 and resumed at 1300, start moves 300 later, so
    // game time goes on from the value it froze at.
    start += ticks_.GetTicks64() - pausedAt;
    pausedAt = 0;
    paused_ = false;
}

GameClock::GameClock(GameClockCore& clock) : clock_(clock) {
    clock_.Pause();
}

GameClock::~GameClock() {
    clock_.Resume();
}

}  // namespace SDL2
