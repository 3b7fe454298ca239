/*
 * Checks the pure playback arithmetic. ComputeDurations turns a frame count and an fps into
 * whole-millisecond frame, pass and ping-pong lengths. FrameAtTime maps a play, the previous state
 * and the current tick to the frame to show and whether the play still runs. The case table covers
 * every mode: 0/1 normal, 2/3 reverse and 4/5 ping-pong, with the odd ones looping. It also covers
 * counted ends, start delays, zero-length frames and an unknown mode.
 */
#include "engine/resources/animators/animation_playback.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Movra::Animators::ComputeDurations;
using Movra::Animators::FrameAtTime;
using Movra::Animators::PlaybackPlay;
using Movra::Animators::PlaybackState;

// Builds a play from a mode number and marks modes 1, 3 and 5 as looping, as the case names
// expect. The start tick defaults to 0.
PlaybackPlay Play(int frames, int fps, int mode, int ntimes, std::uint64_t start = 0) {
    PlaybackPlay play;
    play.frames = frames;
    play.durations = ComputeDurations(frames, fps);
    play.mode = mode;
    play.loop = mode == 1 || mode == 3 || mode == 5;
    play.ntimes = ntimes;
    play.startTicks = start;
    return play;
}

// 1000 / 12 truncates to 83 ms per frame, so a pass is 6 × 83 = 498 ms. A ping-pong round is 2 ×
// (6 − 1) × 83 = 830 ms, so the end frames are shown once per round. Above 1000 fps the frame
// length truncates to 0.
TEST(AnimationPlaybackTest, DurationsUseIntegerMillisecondsPerFrame) {
    const auto d = ComputeDurations(6, 12);
    EXPECT_EQ(d.frame, 83u);
    EXPECT_EQ(d.pass, 498u);
    EXPECT_EQ(d.pingPong, 830u);
    EXPECT_EQ(ComputeDurations(4, 1001).frame, 0u);
}

// One table row: the play's parameters, the tick to evaluate at, and the expected frame and
// running flag.
struct FrameCase {
    const char* what;
    int frames;
    int fps;
    int mode;
    int ntimes;
    std::uint64_t start;
    std::uint64_t now;
    int frame;
    bool running;
};

// Each case plays from the state of a fresh start (frame 0, running).
const std::vector<FrameCase> kFrameCases = {
    {"normal.loop before its second frame", 6, 12, 1, 1, 1000, 1082, 0, true},
    {"normal.loop second frame", 6, 12, 1, 1, 1000, 1083, 1, true},
    {"normal.loop last frame", 6, 12, 1, 1, 1000, 1497, 5, true},
    {"normal.loop wraps after one pass", 6, 12, 1, 1, 1000, 1498, 0, true},
    {"normal.ntimes second pass", 3, 10, 0, 2, 0, 300, 0, true},
    {"normal.ntimes last moment", 3, 10, 0, 2, 0, 599, 2, true},
    {"normal.ntimes over", 3, 10, 0, 2, 0, 600, 2, false},
    {"normal.ntimes long over", 3, 10, 0, 2, 0, 100000, 2, false},
    {"reverse.ntimes starts at the end", 3, 10, 2, 1, 0, 0, 2, true},
    {"reverse.ntimes middle", 3, 10, 2, 1, 0, 100, 1, true},
    {"reverse.ntimes first frame", 3, 10, 2, 1, 0, 200, 0, true},
    {"reverse.ntimes over", 3, 10, 2, 1, 0, 300, 0, false},
    {"reverse.loop wraps", 3, 10, 3, 1, 0, 300, 2, true},
    {"pingpong.loop 0", 4, 10, 5, 1, 0, 0, 0, true},
    {"pingpong.loop 300", 4, 10, 5, 1, 0, 300, 3, true},
    {"pingpong.loop 400", 4, 10, 5, 1, 0, 400, 2, true},
    {"pingpong.loop 500", 4, 10, 5, 1, 0, 500, 1, true},
    {"pingpong.loop 600", 4, 10, 5, 1, 0, 600, 0, true},
    {"pingpong.loop 700", 4, 10, 5, 1, 0, 700, 1, true},
    {"pingpong.ntimes last frame of the pass", 4, 10, 4, 1, 0, 399, 3, true},
    {"pingpong.ntimes a pass lasts n frames", 4, 10, 4, 1, 0, 400, 0, false},
    {"ntimes 0 ends at the first draw", 3, 10, 0, 0, 0, 0, 2, false},
    {"negative ntimes never ends", 3, 10, 0, -1, 0, 1000000, 1, true},
    {"before the start time", 3, 10, 2, 1, 500, 499, 0, true},
    {"at the start time after a delay", 3, 10, 2, 1, 500, 500, 2, true},
    {"one-frame ping-pong loop", 1, 10, 5, 1, 0, 250, 0, true},
    {"one-frame ping-pong counted", 1, 10, 4, 3, 0, 250, 0, true},
    {"one-frame ping-pong counted over", 1, 10, 4, 3, 0, 300, 0, false},
    {"above 1000 fps", 5, 2000, 1, 1, 0, 12345, 0, true},
    {"above 1000 fps counted", 5, 2000, 0, 1, 0, 12345, 0, true},
    {"unknown mode keeps the frame", 3, 10, 9, 1, 0, 100, 0, true},
};

// Take ping-pong with 4 frames at 10 fps: frames last 100 ms and a round lasts 600 ms, so 300 ms
// shows frame 3, 400 ms frame 2 and 600 ms frame 0 again. A counted ping-pong instead ends after
// frames × frame length = 400 ms. With ntimes −1 at 1000000 ms, 10000 frames have passed, and
// 10000 mod 3 gives frame 1.
TEST(AnimationPlaybackTest, FrameAtTimeForEveryMode) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.what);
        const PlaybackState got =
            FrameAtTime(Play(c.frames, c.fps, c.mode, c.ntimes, c.start), {0, true}, c.now);
        EXPECT_EQ(got.frame, c.frame);
        EXPECT_EQ(got.running, c.running);
    }
}

// A state that is not running comes back unchanged, whatever the time.
TEST(AnimationPlaybackTest, StoppedPlayKeepsItsFrame) {
    const PlaybackState got = FrameAtTime(Play(6, 12, 1, 1), {4, false}, 100);
    EXPECT_EQ(got.frame, 4);
    EXPECT_FALSE(got.running);
}

TEST(AnimationPlaybackTest, UnknownModeOverAPassKeepsFrameAndRunning) {
    // A counted pass check that fails in an unknown mode leaves frame and running alone.
    const PlaybackState got = FrameAtTime(Play(3, 10, 7, 1), {1, true}, 5000);
    EXPECT_EQ(got.frame, 1);
    EXPECT_TRUE(got.running);
}

}  // namespace
