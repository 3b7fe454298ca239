#include "engine/resources/animators/animation_playback.hpp"

namespace Movra::Animators {

namespace {

constexpr int kNormalNTimes = 0;
constexpr int kNormalLoop = 1;
constexpr int kReverseNTimes = 2;
constexpr int kReverseLoop = 3;
constexpr int kPingPongNTimes = 4;
constexpr int kPingPongLoop = 5;

/// The frame of a play that is on, e milliseconds after its start; stored for an unknown mode.
int FrameOfRunningPlay(const PlaybackPlay& play, int stored, std::uint64_t e) {
    const PlaybackDurations& d = play.durations;
    const auto n = static_cast<std::uint64_t>(play.frames);
    switch (play.mode) {
        case kNormalNTimes:
        case kNormalLoop:
            return static_cast<int>((e % d.pass) / d.frame);
        case kReverseNTimes:
        case kReverseLoop:
            return static_cast<int>(n - 1 - (e % d.pass) / d.frame);
        case kPingPongNTimes:
        case kPingPongLoop: {
            // A single frame has no way back: its cycle lasts 0 ms.
            if (d.pingPong == 0) {
                return 0;
            }
            const std::uint64_t j = (e % d.pingPong) / d.frame;
            return static_cast<int>(j < n ? j : 2 * n - 2 - j);
        }
        default:
            return stored;
    }
}

}  // namespace

PlaybackDurations ComputeDurations(int frames, int fps) {
    PlaybackDurations d;
    d.frame = fps > 0 ? static_cast<std::uint64_t>(1000 / fps) : 0;
    const auto n = static_cast<std::int64_t>(frames);
    d.pass = static_cast<std::uint64_t>(n) * d.frame;
    d.pingPong = static_cast<std::uint64_t>(2 * n - 2) * d.frame;
    return d;
}

PlaybackState FrameAtTime(const PlaybackPlay& play, const PlaybackState& stored,
                          std::uint64_t now) {
    if (!stored.running || now < play.startTicks) {
        return stored;
    }
    // A rate above 1000 fps gives frames of 0 ms; such a play holds its first frame.
    if (play.durations.frame == 0 || play.durations.pass == 0) {
        return PlaybackState{0, stored.running};
    }
    const std::uint64_t e = now - play.startTicks;
    const auto passes = static_cast<std::uint64_t>(static_cast<std::int64_t>(play.ntimes));
    if (play.loop || e / play.durations.pass < passes) {
        return PlaybackState{FrameOfRunningPlay(play, stored.frame, e), true};
    }
    switch (play.mode) {
        case kNormalNTimes:
            return PlaybackState{play.frames - 1, false};
        case kReverseNTimes:
        case kPingPongNTimes:
            return PlaybackState{0, false};
        default:
            return stored;
    }
}

}  // namespace Movra::Animators
