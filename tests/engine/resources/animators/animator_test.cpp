/*
 * Tests Animator, which keeps one controller per name over catalogue animations. At most one
 * controller is current; Switch and Restart choose it and Draw renders it. FrameOf reads the drawn
 * frame back from the colour of one pixel, because each fixture frame has its own colour. The
 * cases cover duplicate names, switching to the same or another name, finished plays, unknown
 * names, and copies that must not share controllers with their source.
 */
#include "engine/resources/animators/animator.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "support/thrown.hpp"
#include "tests/support/animation_fixture.hpp"

namespace {

using Movra::Animators::Animator;
using Movra::Animators::ControllerDefinition;
using Mode = Movra::Resources::AnimationPlaybackMode;

// The signature text that prefixes the invalid_argument messages from Switch.
constexpr const char* kSwitchSignature =
    "void Movra::Animators::Animator::Switch(const string&, Uint64, "
    "Movra::Resources::AnimationPlaybackMode)";

class AnimatorTest : public TestSupport::AnimationTest {
  protected:
    // Four definitions with walk twice. The second walk, which names back, is dropped, so three
    // controllers remain, and once plays the animation named twice.
    Animator Poses() const {
        return Animator({{"walk", IdOf("walk")},
                         {"once", IdOf("twice")},
                         {"walk", IdOf("back")},
                         {"back", IdOf("back")}});
    }

    /// The frame the animator draws now, told by its colour; -1 when it draws none.
    int FrameOf(Animator& animator) {
        // Clearing first stops a pixel left by an earlier draw from being read as this draw's
        // frame.
        ClearFrame();
        animator.Draw(*renderer, {0, 0}, {}, std::nullopt, std::nullopt);
        const std::uint32_t pixel = PixelAt(0, 0);
        // Only the four fixture colours are checked. A pixel that matches none of them, as when
        // nothing is current, gives −1.
        for (int frame = 0; frame < 4; ++frame) {
            if (TestSupport::kFrameColours[frame] == pixel) {
                return frame;
            }
        }
        return -1;
    }
};

// The kept walk controller points at the catalogue's own walk animation. A new animator has no
// current controller and no collider.
TEST_F(AnimatorTest, TheFirstDefinitionOfANameWinsAndNoneIsCurrent) {
    Animator animator = Poses();
    EXPECT_EQ(animator.Controllers().size(), 3u);
    EXPECT_EQ(&animator.Controllers().at("walk").GetAnimation(), &Named("walk").animation());
    EXPECT_EQ(animator.Current(), nullptr);
    EXPECT_FALSE(animator.GetCollider().has_value());
    // A dropped duplicate is still built, so it must name an animation.
    EXPECT_THROW(Animator({{"a", IdOf("walk")}, {"a", IdOf("still")}}), std::bad_cast);
}

// At 100 ms walk shows frame 1. Reverse loop from the same start then shows frame 2 at that same
// time.
TEST_F(AnimatorTest, SwitchToTheCurrentNameChangesOnlyTheMode) {
    Animator animator = Poses();
    animator.Switch("walk", 0, Mode::Default);
    At(100);
    EXPECT_EQ(FrameOf(animator), 1);
    // Same name: the delay is ignored, the play goes on from its start in the new mode.
    animator.Switch("walk", 5000, Mode::ReverseLoop);
    EXPECT_EQ(FrameOf(animator), 2);
    // Another name stops the current one and starts from its first frame.
    animator.Switch("back", 0, Mode::Default);
    EXPECT_FALSE(animator.Controllers().at("walk").IsRunning());
    EXPECT_EQ(animator.CurrentName(), "back");
    EXPECT_EQ(FrameOf(animator), 2);
}

// once ends on frame 2 by 700 ms and stops. A Switch to the current name does not revive it, while
// Restart starts it again from frame 0.
TEST_F(AnimatorTest, AFinishedPlayStaysUnlessRestarted) {
    Animator animator = Poses();
    animator.Switch("once", 0, Mode::Default);
    At(700);
    EXPECT_EQ(FrameOf(animator), 2);
    EXPECT_FALSE(animator.Current()->IsRunning());
    animator.Switch("once", 0, Mode::Default);
    EXPECT_EQ(FrameOf(animator), 2);
    animator.Restart("once", 0, Mode::Default);
    EXPECT_EQ(FrameOf(animator), 0);
    EXPECT_TRUE(animator.Current()->IsRunning());
}

// The failed Switch has already stopped walk and cleared the current controller, so Draw shows
// nothing.
TEST_F(AnimatorTest, AnUnknownNameLeavesNothingCurrent) {
    Animator animator = Poses();
    animator.Switch("walk", 0, Mode::Default);
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [&] { animator.Switch("run", 0, Mode::Default); }),
              std::string(kSwitchSignature) + " no AnimationController for id=run");
    EXPECT_EQ(animator.Current(), nullptr);
    EXPECT_FALSE(animator.Controllers().at("walk").IsRunning());
    EXPECT_EQ(FrameOf(animator), -1);
    EXPECT_THROW(animator.Restart("run", 0, Mode::Default), std::invalid_argument);
    EXPECT_THROW(Animator({}).Switch("any", 0, Mode::Default), std::invalid_argument);
}

// The copy gets its own controllers, so its Current is a different object, and switching it leaves
// the original's walk running.
TEST_F(AnimatorTest, ACopyPlaysOnItsOwn) {
    auto original = std::make_unique<Animator>(Poses());
    original->Switch("walk", 0, Mode::Default);
    At(100);
    Animator copy(*original);
    EXPECT_EQ(copy.CurrentName(), "walk");
    EXPECT_NE(copy.Current(), original->Current());
    copy.Switch("back", 0, Mode::Default);
    EXPECT_EQ(original->CurrentName(), "walk");
    EXPECT_TRUE(original->Current()->IsRunning());
    EXPECT_EQ(FrameOf(*original), 1);

    // Assignment takes walk's play as it stands at 100 ms. After the original is destroyed, it
    // shows frame 2 at 200 ms, draws at the given position and yields a collider for a rectangle
    // at (21, 21).
    Animator assigned = Poses();
    assigned = *original;
    original.reset();
    // Neither copy refers into the map that is gone.
    At(200);
    EXPECT_EQ(FrameOf(assigned), 2);
    EXPECT_EQ(FrameOf(copy), 1);
    ClearFrame();
    assigned.Draw(*renderer, {20, 20}, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(PixelAt(20, 20), TestSupport::kFrameColours[2]);
    ASSERT_TRUE(assigned.GetCollider().has_value());
    EXPECT_TRUE(
        assigned.GetPlacedCollider({20, 20}, Movra::Rectangle({21, 21}, {1, 1}), {}, std::nullopt)
            .has_value());

    // Copying an animator that has nothing current keeps nothing current.
    const Animator idle = Poses();
    const Animator idleCopy(idle);
    EXPECT_EQ(idleCopy.Current(), nullptr);
}

}  // namespace
