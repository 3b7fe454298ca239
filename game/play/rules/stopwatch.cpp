/*
 * Compares game time since the last Restart with the limit; construction restarts it at once.
 */
#include "game/play/rules/stopwatch.hpp"

Stopwatch::Stopwatch(std::uint64_t limitMs, SDL2::GameClockCore& clock)
    : limit(limitMs), clock_(&clock) {
    Restart();
}

void Stopwatch::Restart() {
    start = clock_->GetTicks();
}

bool Stopwatch::IsExpired() const {
    return clock_->GetTicks() - start > limit;
}
