/*
 * Moves a point along a jump arc in game-clock time. Start records the origin, the sense and the
 * start tick. Each Update asks PointAt for the point now and returns its difference from the last
 * point reported. The arc ends through Stop or when PointAt sees the duration pass, and both
 * endings set notBefore, which Start checks to keep the cool-down. The clock is found on first use
 * in Now.
 */
#include "engine/platform/time/arc_motion.hpp"

#include <cmath>
#include <numbers>

ArcMotion::ArcMotion(int arcDistance, int arcHeight, std::uint64_t durationMs,
                     std::uint64_t cooldownMs)
    : distance(arcDistance),
      height(arcHeight),
      duration(durationMs),
      cooldown(cooldownMs),
      clock_(nullptr) {}

ArcMotion::ArcMotion(int arcDistance, int arcHeight, std::uint64_t durationMs,
                     std::uint64_t cooldownMs, SDL2::GameClockCore& clock)
    : distance(arcDistance),
      height(arcHeight),
      duration(durationMs),
      cooldown(cooldownMs),
      clock_(&clock) {}

bool ArcMotion::Start(const Movra::Position& from, int sense) {
    if (active) {
        return false;
    }
    const std::uint64_t now = Now();
    if (now < notBefore) {
        return false;
    }
    active = true;
    startTime = now;
    start = from;
    current = from;
    direction = sense;
    return true;
}

void ArcMotion::Stop() {
    active = false;
    notBefore = Now() + cooldown;
}

Movra::Translation ArcMotion::Update() {
    if (!active) {
        return Movra::Translation(0, 0);
    }
    // current holds the last point reported, so the steps returned since Start always add up to
    // the point now minus the start.
    const Movra::Position point = PointAt(Now());
    const Movra::Translation step(point.x - current.x, point.y - current.y);
    current = point;
    return step;
}

std::uint64_t ArcMotion::Now() {
    if (clock_ == nullptr) {
        clock_ = &SDL2::GameClockCore::Instance();
    }
    return clock_->GetTicks();
}

Movra::Position ArcMotion::PointAt(std::uint64_t now) {
    const std::uint64_t elapsed = now - startTime;
    if (elapsed < duration) {
        // Whole degrees, so the rise follows the same steps on every machine.
        const std::uint64_t degrees = (elapsed * 180) / duration;
        const int rise = static_cast<int>(
            height * std::sin(static_cast<double>(degrees) * std::numbers::pi / 180.0));
        const double t = static_cast<double>(elapsed) / static_cast<double>(duration);
        const int advance = static_cast<int>(distance * t);
        return Movra::Position(start.x + direction * advance, start.y - rise);
    }
    // Past the duration the arc ends here and returns its exact end, so the final step closes the
    // gap left by the truncated advance.
    active = false;
    notBefore = Now() + cooldown;
    return Movra::Position(start.x + direction * distance, start.y);
}
