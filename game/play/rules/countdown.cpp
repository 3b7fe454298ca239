#include "game/play/rules/countdown.hpp"

Countdown::Countdown(std::uint64_t durationMs, SDL2::GameClockCore& clock)
    : duration(durationMs), clock_(&clock) {}

bool Countdown::IsRunning() const {
    return deadline >= clock_->GetTicks();
}

void Countdown::Start(bool restart) {
    // One reading serves the test and the new deadline, so both agree on "now".
    const std::uint64_t now = clock_->GetTicks();
    if (!restart && deadline >= now) {
        return;
    }
    deadline = now + duration;
}

std::uint64_t Countdown::Remaining() const {
    const std::uint64_t now = clock_->GetTicks();
    if (deadline == 0) {
        return 0;
    }
    return deadline < now ? duration : deadline - now;
}
