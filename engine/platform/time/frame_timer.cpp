/*
 * Paces a loop. StartFrame stamps the frame's start and the time since the previous start.
 * EndFrame sleeps away the rest of frameMs and folds the frame's real length into averageFps.
 */
#include "engine/platform/time/frame_timer.hpp"

#include <stdexcept>
#include <string>

namespace {

std::uint64_t RequirePositive(std::uint64_t fps) {
    if (fps == 0) {
        throw std::invalid_argument(
            "FrameTimer::FrameTimer(uint64_t, SDL2::GameClockCore&, SDL2::TimeSource&) invalid "
            "fps (0), required >= 1");
    }
    return fps;
}

}  // namespace

FrameTimer::FrameTimer(std::uint64_t targetFps)
    : FrameTimer(targetFps, SDL2::GameClockCore::Instance(), SDL2::TimeSource::Current()) {}

FrameTimer::FrameTimer(std::uint64_t targetFps, SDL2::GameClockCore& clock,
                       SDL2::TimeSource& sleeper)
    : fps(RequirePositive(targetFps)),
      frameMs(1000 / targetFps),
      lastTick(clock.GetTicks()),
      clock_(clock),
      sleeper_(sleeper) {}

void FrameTimer::StartFrame() {
    const std::uint64_t now = clock_.GetTicks();
    frameStart = now;
    deltaSeconds = static_cast<float>(now - lastTick) / 1000.0f;
    lastTick = now;
}

void FrameTimer::EndFrame() {
    const std::uint64_t elapsed = clock_.GetTicks() - frameStart;
    // At 60 fps, frameMs is 16, so after 10 ms of work Delay(6) runs. A frame already longer than
    // 16 ms is not delayed.
    if (frameMs > elapsed) {
        sleeper_.Delay(static_cast<std::uint32_t>(frameMs - elapsed));
    }
    const std::uint64_t frameTime = clock_.GetTicks() - frameStart;
    const float instant =
        frameTime != 0 ? 1000.0f / static_cast<float>(frameTime) : static_cast<float>(fps);
    averageFps = averageFps * 0.9f + instant * 0.1f;
}
