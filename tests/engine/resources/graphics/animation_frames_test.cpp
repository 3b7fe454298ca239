/*
 * Tests the helpers that build animation frame lists: StripFrames cuts a texture width into equal
 * frames along the top row, AppendDuplicates repeats one frame, and FrameRun lays frames side by
 * side from a start point. Each helper is checked for how many frames it makes and where they sit.
 * It is also checked that each one throws std::invalid_argument for a zero width or for a count
 * above kMaxAnimationFrames. Frames are compared through their top-left corners, joined into one
 * string.
 */
#include "engine/resources/graphics/animation_frames.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Size;
using Movra::Resources::Frame;
using TestSupport::ThrownMessage;

// Joins each frame's top-left corner as "(x,y)" in list order, so one string comparison checks
// both the count and the positions of the frames.
std::string Origins(const std::vector<Frame>& frames) {
    std::string text;
    for (const auto& frame : frames) {
        text += "(" + std::to_string(frame.rect.x) + "," + std::to_string(frame.rect.y) + ")";
    }
    return text;
}

TEST(AnimationFramesTest, StripAcrossTheTexture) {
    const auto frames = Movra::Resources::StripFrames(64, Size(16, 10), Position{8, 9});
    // A texture 64 wide cut into frames 16 wide gives 64 / 16 = 4 frames, stepping x by 16 along
    // row 0.
    EXPECT_EQ(Origins(frames), "(0,0)(16,0)(32,0)(48,0)");
    EXPECT_EQ(frames[3].rect.w, 16);
    EXPECT_EQ(frames[3].rect.h, 10);
    // Every frame in a strip carries the same size and the same anchor that were passed in.
    EXPECT_EQ(frames[3].anchor.ToString(), "(x:8, y:9)");
    // Frames 48 wide fit once into 64; the 16 pixels left over make no partial frame.
    EXPECT_EQ(Origins(Movra::Resources::StripFrames(64, Size(48, 10), Position{0, 0})), "(0,0)");
    // A texture narrower than one frame (10 < 16) yields no frames rather than an error.
    EXPECT_TRUE(Movra::Resources::StripFrames(10, Size(16, 10), Position{0, 0}).empty());
}

TEST(AnimationFramesTest, StripOfZeroWidthFramesIsRefused) {
    EXPECT_EQ(ThrownMessage<std::invalid_argument>([] {
                  // A zero width is refused outright, before any division of the texture width by
                  // it.
                  Movra::Resources::StripFrames(64, Size(0, 10), Position{0, 0});
              }),
              "std::vector<Movra::Resources::Frame> Movra::Resources::StripFrames(int, const "
              "Movra::Size&, const Movra::Position&) invalid frame width (0), required > 0");
}

TEST(AnimationFramesTest, DuplicatesAndRuns) {
    std::vector<Frame> frames;
    const Frame first{SDL2::Rect(0, 0, 16, 16), Position{0, 0}};
    // The list only grows: three copies of the first frame, then one of the second; counts of zero
    // or below add nothing and do not throw.
    Movra::Resources::AppendDuplicates(frames, first, 3);
    Movra::Resources::AppendDuplicates(frames, Frame{SDL2::Rect(16, 0, 16, 16), Position{0, 0}}, 1);
    Movra::Resources::AppendDuplicates(frames, first, 0);
    Movra::Resources::AppendDuplicates(frames, first, -2);
    EXPECT_EQ(Origins(frames), "(0,0)(0,0)(0,0)(16,0)");

    // A run steps right by the frame width from its start: 8, 8 + 16 = 24, 24 + 16 = 40, all on
    // row 32.
    EXPECT_EQ(Origins(Movra::Resources::FrameRun(Position{8, 32}, 3, Size(16, 16), Position{0, 0})),
              "(8,32)(24,32)(40,32)");
    // Zero or negative run counts give an empty list, matching AppendDuplicates.
    EXPECT_TRUE(
        Movra::Resources::FrameRun(Position{8, 32}, 0, Size(16, 16), Position{0, 0}).empty());
    EXPECT_TRUE(
        Movra::Resources::FrameRun(Position{8, 32}, -1, Size(16, 16), Position{0, 0}).empty());
}

TEST(AnimationFramesTest, CountsThatWouldExhaustMemoryAreRefused) {
    const Frame frame{SDL2::Rect(0, 0, 1, 1), Position{0, 0}};
    std::vector<Frame> frames;
    // Filling to exactly the limit is allowed, and the size check shows the limit is 10000 frames.
    Movra::Resources::AppendDuplicates(frames, frame, Movra::Resources::kMaxAnimationFrames);
    EXPECT_EQ(frames.size(), 10000u);
    // One more frame is refused, and the message reports the total the list would reach (10001),
    // not the count asked for.
    EXPECT_EQ(
        ThrownMessage<std::invalid_argument>(
            [&] { Movra::Resources::AppendDuplicates(frames, frame, 1); }),
        "void Movra::Resources::AppendDuplicates(std::vector<Movra::Resources::Frame>&, const "
        "Movra::Resources::Frame&, int) too many frames (10001), required <= 10000");
    std::vector<Frame> fresh;
    // A huge count is refused before anything is appended, so the list stays empty instead of the
    // process running out of memory.
    EXPECT_THROW(Movra::Resources::AppendDuplicates(fresh, frame, 2000000000),
                 std::invalid_argument);
    EXPECT_TRUE(fresh.empty());
    EXPECT_EQ(
        ThrownMessage<std::invalid_argument>([] {
            Movra::Resources::FrameRun(Position{0, 0}, 2000000000, Size(1, 1), Position{0, 0});
        }),
        "std::vector<Movra::Resources::Frame> Movra::Resources::FrameRun(const "
        "Movra::Position&, int, const Movra::Size&, const Movra::Position&) too many frames "
        "(2000000000), required <= 10000");
    // 20000 frames of width 1 would exceed the 10000 limit, so StripFrames applies the same cap.
    EXPECT_THROW(Movra::Resources::StripFrames(20000, Size(1, 1), Position{0, 0}),
                 std::invalid_argument);
}

}  // namespace
