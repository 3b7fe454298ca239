/*
 * Tests AnimationController, which plays an animation resource against the shared game clock.
 * Start fixes when play begins. UpdateFrame works out the frame for the current time under the
 * playback mode. Stop, Restart, SetPlaybackMode and SetAnimation change that play, and
 * Mode::Default takes the mode stored with the animation. The fixture supplies named animations, a
 * renderer and At(), which puts game time at a given offset from its Start(). Drawing is checked
 * by reading pixels back.
 */
#include "engine/resources/animators/animation_controller.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "support/stream_capture.hpp"
#include "support/thrown.hpp"
#include "tests/support/animation_fixture.hpp"

namespace {

using Movra::Animators::AnimationController;
using Movra::Resources::AnimationPlaybackMode;
using Mode = AnimationPlaybackMode;

class AnimationControllerTest : public TestSupport::AnimationTest {
  protected:
    /// The frames a controller shows at each time, the play started at time 0.
    std::vector<int> FramesAt(AnimationController& controller, const std::vector<int>& times) {
        std::vector<int> frames;
        for (int t : times) {
            At(static_cast<std::uint64_t>(t));
            frames.push_back(controller.UpdateFrame());
        }
        return frames;
    }
};

TEST_F(AnimationControllerTest, FrameAtTimeForEveryMode) {
    struct Case {
        const char* animation;
        Mode mode;
        std::vector<int> times;
        std::vector<int> frames;
        bool runningAfter;
    };
    // The expected frames fit 83 ms frames for dozen, which wraps to 0 at 498 = 6 × 83, and 100 ms
    // frames for most others. Modes that play a set number of times hold their last frame and
    // stop, and loops keep running.
    const std::vector<Case> cases = {
        {"dozen", Mode::Default, {0, 82, 83, 497, 498}, {0, 0, 1, 5, 0}, true},
        {"twice", Mode::Default, {0, 100, 200, 300, 599, 600, 5000}, {0, 1, 2, 0, 2, 2, 2}, false},
        {"back", Mode::Default, {0, 100, 200, 300}, {2, 1, 0, 0}, false},
        {"bounce",
         Mode::Default,
         {0, 100, 200, 300, 400, 500, 600, 700},
         {0, 1, 2, 3, 2, 1, 0, 1},
         true},
        {"bounce.once", Mode::Default, {0, 100, 200, 300, 400}, {0, 1, 2, 3, 0}, false},
        {"done.at.once", Mode::Default, {0}, {3}, false},
        {"never.done", Mode::Default, {0, 100000, 100100}, {0, 0, 1}, true},
        {"walk", Mode::ReverseLoop, {0, 100, 400}, {3, 2, 3}, true},
        {"walk", Mode::PingPongNTimes, {0, 300, 400}, {0, 3, 0}, false},
        {"single", Mode::Default, {0, 50, 150}, {0, 0, 0}, true},
        {"single", Mode::PingPongNTimes, {0, 99, 100}, {0, 0, 0}, false},
        {"fast", Mode::Default, {0, 7, 1234}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " mode " +
                     std::to_string(static_cast<int>(c.mode)));
        AnimationController controller(IdOf(c.animation), c.mode);
        EXPECT_FALSE(controller.IsRunning());
        // Every case plays from the time the previous one ended.
        const std::uint64_t base = SDL2::GameClockCore::Instance().GetTicks() - Start();
        controller.Start(0, c.mode);
        std::vector<int> frames;
        for (int t : c.times) {
            At(base + static_cast<std::uint64_t>(t));
            frames.push_back(controller.UpdateFrame());
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(controller.IsRunning(), c.runningAfter);
    }
}

TEST_F(AnimationControllerTest, ADelayedStartShowsFrameZeroUntilItsTime) {
    AnimationController controller(IdOf("back"), Mode::Default);
    // Until 500 the delayed play shows frame 0; then back plays downward from its last frame, 2.
    controller.Start(500, Mode::Default);
    EXPECT_EQ(FramesAt(controller, {0, 499, 500, 600}), (std::vector<int>{0, 0, 2, 1}));
}

TEST_F(AnimationControllerTest, StopFreezesAndAFinishedPlayKeepsItsEndFrame) {
    AnimationController controller(IdOf("walk"), Mode::Default);
    controller.Start(0, Mode::Default);
    At(250);
    EXPECT_EQ(controller.UpdateFrame(), 2);
    controller.Stop();
    At(900);
    // A stopped play stays on frame 2 even 650 ms later.
    EXPECT_EQ(controller.UpdateFrame(), 2);
    // Restart leaves running as it was: still stopped, back on frame 0.
    controller.Restart(0);
    EXPECT_EQ(controller.UpdateFrame(), 0);
    EXPECT_FALSE(controller.IsRunning());
}

TEST_F(AnimationControllerTest, SetPlaybackModeReadsTheSamePlayInTheNewMode) {
    AnimationController controller(IdOf("walk"), Mode::Default);
    EXPECT_EQ(controller.GetPlaybackMode(), Mode::NormalLoop);
    controller.Start(0, Mode::Default);
    At(100);
    EXPECT_EQ(controller.UpdateFrame(), 1);
    controller.SetPlaybackMode(Mode::ReverseLoop);
    // The change of mode keeps the elapsed time: 100 ms is index 1, which reversed over four
    // frames is 3 - 1 = 2.
    EXPECT_EQ(controller.UpdateFrame(), 2);
    controller.SetPlaybackMode(Mode::Default);
    EXPECT_EQ(controller.GetPlaybackMode(), Mode::NormalLoop);
    EXPECT_EQ(controller.UpdateFrame(), 1);
}

TEST_F(AnimationControllerTest, SetAnimationPlaysTheOtherInItsOwnModeFromNow) {
    AnimationController controller(IdOf("walk"), Mode::Default);
    controller.Start(0, Mode::Default);
    At(150);
    // The new animation starts at 150 in its own stored mode, so at 450, 300 ms later, back has
    // reached 0 and stopped.
    controller.SetAnimation(IdOf("back"));
    EXPECT_TRUE(controller.IsRunning());
    EXPECT_EQ(controller.GetPlaybackMode(), Mode::ReverseNTimes);
    EXPECT_EQ(controller.UpdateFrame(), 2);
    At(450);
    EXPECT_EQ(controller.UpdateFrame(), 0);
    EXPECT_FALSE(controller.IsRunning());

    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_THROW(controller.SetAnimation(999), std::out_of_range);
    EXPECT_EQ(errors.Text(), "Resource not found: id=999\n");
    EXPECT_THROW(controller.SetAnimation(IdOf("still")), std::bad_cast);
    // Neither failed SetAnimation replaced the animation, so the controller is still on back.
    EXPECT_EQ(&controller.GetAnimation(), &Named("back").animation());
}

TEST_F(AnimationControllerTest, ConstructionChecksTheResource) {
    TestSupport::StreamCapture errors(std::cerr);
    // The thrown message and the line logged to std::cerr differ in wording.
    EXPECT_EQ(TestSupport::ThrownMessage<std::out_of_range>(
                  [&] { AnimationController(4242, Mode::Default); }),
              "Resource not found with id: 4242");
    EXPECT_EQ(errors.Text(), "Resource not found: id=4242\n");
    // An id that names a resource other than an animation fails with std::bad_cast.
    EXPECT_THROW(AnimationController(IdOf("still"), Mode::Default), std::bad_cast);
}

TEST_F(AnimationControllerTest, DrawShowsTheFrameOfTheClockAndItsCollider) {
    AnimationController controller(IdOf("walk"), Mode::Default);
    controller.Start(0, Mode::Default);
    At(210);
    ClearFrame();
    // At 210 the 100 ms frames give frame 2. Its colour at both corners shows the frame covers x
    // 50 to 59 and y 60 to 69.
    controller.Draw(*renderer, {50, 60}, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(PixelAt(50, 60), TestSupport::kFrameColours[2]);
    EXPECT_EQ(PixelAt(59, 69), TestSupport::kFrameColours[2]);
    EXPECT_EQ(controller.GetFrame(), 2);
    ASSERT_TRUE(controller.GetCollider().has_value());
    EXPECT_EQ(controller.GetCollider()->GetName(), "body");
    const auto placed = controller.GetPlacedCollider({50, 60}, Movra::Rectangle({55, 65}, {2, 2}),
                                                     {}, std::nullopt);
    ASSERT_TRUE(placed.has_value());
    // The placed collider takes the draw position, not the position of the rectangle passed in.
    EXPECT_EQ(placed->position, Movra::Position(50, 60));

    ClearFrame();
    SDL_SetRenderDrawColor(renderer->renderer, 255, 255, 255, 255);
    controller.DrawCollider(*renderer, {50, 60}, {});
    EXPECT_EQ(PixelAt(50, 60), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(59, 69), 0xFFFFFFFFu);
    // White at the corners and black left by ClearFrame at 55,65 show that only the collider's
    // outline is drawn.
    EXPECT_EQ(PixelAt(55, 65), 0xFF000000u);
}

}  // namespace
