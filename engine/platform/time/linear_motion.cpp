/*
 * Moves a point horizontally in game-clock time. The constructors check the arguments, and Start
 * records the direction, the origin and the start tick. Each Update turns the elapsed time into
 * whole pixels, then into precise units measured from the origin. The clock is found on first use
 * in Now.
 */
#include "engine/platform/time/linear_motion.hpp"

#include <stdexcept>
#include <string>

namespace {

constexpr const char* kConstructorSignature = "LinearMotion::LinearMotion(uint64_t, int)";

// A zero duration would divide by zero, and a negative distance would wrap when widened.
void Check(std::uint64_t durationMs, int distance) {
    if (durationMs == 0) {
        throw std::invalid_argument(std::string(kConstructorSignature) +
                                    " invalid duration (0), required >= 1");
    }
    if (distance < 0) {
        throw std::invalid_argument(std::string(kConstructorSignature) + " invalid distance (" +
                                    std::to_string(distance) + "), required >= 0");
    }
}

}  // namespace

LinearMotion::LinearMotion(std::uint64_t durationMs, int moveDistance)
    : duration(durationMs), distance(moveDistance), clock_(nullptr) {
    Check(durationMs, moveDistance);
}

LinearMotion::LinearMotion(std::uint64_t durationMs, int moveDistance, SDL2::GameClockCore& clock)
    : duration(durationMs), distance(moveDistance), clock_(&clock) {
    Check(durationMs, moveDistance);
}

void LinearMotion::Start(const Movra::Precise::Position& from, bool left) {
    if (active) {
        return;
    }
    direction = left ? -1 : 1;
    active = true;
    startTime = Now();
    start = from;
}

std::optional<Movra::Precise::Position> LinearMotion::Update() {
    if (!active) {
        return std::nullopt;
    }
    const std::uint64_t elapsed = Now() - startTime;
    std::int64_t pixels = distance;
    // Integer division floors to whole pixels: duration 400, distance 10 and 100 ms elapsed give 2
    // pixels. When elapsed equals duration, the full distance is returned and the move stays
    // active, so the next update past it returns the end again and ends the move.
    if (elapsed <= duration) {
        pixels =
            static_cast<std::int64_t>((elapsed * static_cast<std::uint64_t>(distance)) / duration);
    } else {
        active = false;
    }
    // The product is formed in 64 bits and only then narrowed to the 32-bit coordinate.
    const std::int64_t x = start.x.value + direction * pixels * Movra::Precise::kUnitsPerPixel;
    return Movra::Precise::Position(static_cast<std::int32_t>(x), start.y);
}

std::uint64_t LinearMotion::Now() {
    if (clock_ == nullptr) {
        clock_ = &SDL2::GameClockCore::Instance();
    }
    return clock_->GetTicks();
}
