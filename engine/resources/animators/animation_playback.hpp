#pragma once

#include <cstdint>

namespace Movra::Animators {

/// How long the parts of a play last, in game-clock milliseconds.
struct PlaybackDurations {
    /// 1000 / fps in integer division; 0 for a rate above 1000.
    std::uint64_t frame = 0;
    /// frames × frame.
    std::uint64_t pass = 0;
    /// (2 × frames − 2) × frame: a ping-pong cycle shows the first and the last frame once.
    std::uint64_t pingPong = 0;
};

/// The durations of an animation of frames frames at fps frames per second (fps > 0).
PlaybackDurations ComputeDurations(int frames, int fps);

/// Where a play stands: the frame to show and whether the clock still drives it.
struct PlaybackState {
    int frame = 0;
    bool running = false;
};

/// One play of an animation as its player sees it.
struct PlaybackPlay {
    int frames = 0;
    PlaybackDurations durations;
    /// The value of the play's Movra::Resources::AnimationPlaybackMode (0 to 5).
    int mode = 0;
    bool loop = false;
    /// Passes of a counted mode; a negative count never ends.
    int ntimes = 1;
    /// When frame 0 is due.
    std::uint64_t startTicks = 0;
};

/// The frame of play at game time now, starting from the stored state. A finished counted play
/// stops on its end frame; a play whose frame or ping-pong cycle lasts 0 ms shows frame 0
/// instead of dividing by zero.
PlaybackState FrameAtTime(const PlaybackPlay& play, const PlaybackState& stored, std::uint64_t now);

}  // namespace Movra::Animators
