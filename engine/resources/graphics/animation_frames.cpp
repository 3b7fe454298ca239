/*
 * Builds the frame lists for an animation description in three ways: a strip across the texture,
 * repeated copies of one frame, or a row of frames from a given corner. Each builder checks its
 * total against kMaxAnimationFrames before it reserves or inserts. Every error message starts with
 * the function's signature.
 */
#include "engine/resources/graphics/animation_frames.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Movra::Resources {

namespace {

// Signatures that begin the exception messages, so each message names the function that threw.
constexpr const char* kStripFrames =
    "std::vector<Movra::Resources::Frame> Movra::Resources::StripFrames(int, const Movra::Size&, "
    "const Movra::Position&)";
constexpr const char* kAppendDuplicates =
    "void Movra::Resources::AppendDuplicates(std::vector<Movra::Resources::Frame>&, const "
    "Movra::Resources::Frame&, int)";
constexpr const char* kFrameRun =
    "std::vector<Movra::Resources::Frame> Movra::Resources::FrameRun(const Movra::Position&, int, "
    "const Movra::Size&, const Movra::Position&)";

// Takes a 64-bit total so that the sum of the existing frames and the duplicates cannot overflow
// before the comparison.
void CheckFrameCount(const char* signature, std::int64_t total) {
    if (total > kMaxAnimationFrames) {
        throw std::invalid_argument(std::string(signature) + " too many frames (" +
                                    std::to_string(total) +
                                    "), required <= " + std::to_string(kMaxAnimationFrames));
    }
}

}  // namespace

std::vector<Frame> StripFrames(int textureWidth, const Size& frameSize, const Position& anchor) {
    if (frameSize.width <= 0) {
        throw std::invalid_argument(std::string(kStripFrames) + " invalid frame width (" +
                                    std::to_string(frameSize.width) + "), required > 0");
    }
    // Integer division drops a partial frame. A 100-pixel texture with 32-pixel frames gives 3
    // frames at x 0, 32 and 64, and the last 4 pixels stay unused. A negative texture width gives
    // a count of 0 or less, so nothing is added.
    const int count = textureWidth / frameSize.width;
    CheckFrameCount(kStripFrames, count);
    std::vector<Frame> frames;
    frames.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int index = 0; index < count; ++index) {
        frames.push_back(Frame{
            SDL2::Rect(index * frameSize.width, 0, frameSize.width, frameSize.height), anchor});
    }
    return frames;
}

void AppendDuplicates(std::vector<Frame>& frames, const Frame& frame, int duplicate) {
    if (duplicate <= 0) {
        return;
    }
    // The check counts the frames already in the list, so the limit holds for the whole list and
    // not only for this call.
    CheckFrameCount(kAppendDuplicates, static_cast<std::int64_t>(frames.size()) + duplicate);
    frames.insert(frames.end(), static_cast<std::size_t>(duplicate), frame);
}

std::vector<Frame> FrameRun(const Position& first, int count, const Size& frameSize,
                            const Position& anchor) {
    std::vector<Frame> frames;
    if (count <= 0) {
        return frames;
    }
    CheckFrameCount(kFrameRun, count);
    frames.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        // Computed in 64 bits, so a far first x or wide frames are refused here instead of
        // wrapping the int coordinate of the rectangle.
        const std::int64_t x = first.x + static_cast<std::int64_t>(index) * frameSize.width;
        if (x > INT32_MAX) {
            throw std::invalid_argument(std::string(kFrameRun) + " frame " + std::to_string(index) +
                                        " lies beyond the coordinate range");
        }
        frames.push_back(Frame{
            SDL2::Rect(static_cast<int>(x), first.y, frameSize.width, frameSize.height), anchor});
    }
    return frames;
}

}  // namespace Movra::Resources
