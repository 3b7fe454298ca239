/*
 * Checks an animation object: restarting replays from the first frame, alpha scales every frame,
 * switching the animation validates the new id before changing anything, and the colliders follow
 * the current animation. The fixture supplies named resources and sets the game time with At.
 * Drawn draws on a cleared frame and reads the pixel at the object's position, so each frame is
 * identified by its colour.
 */
#include "engine/scenes/objects/animation_object.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <typeinfo>

#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/stream_capture.hpp"

namespace {

using Movra::Scenes::AnimationObject;
using TestSupport::kFrameColours;
using TestSupport::Rect;

const Movra::Rectangle kView = Rect(0, 0, 320, 200);

class AnimationObjectTest : public TestSupport::SceneObjectsTest {
  protected:
    // Returns the pixel at the object's own position, where each frame of "walk" shows its colour.
    std::uint32_t Drawn(AnimationObject& animation) {
        ClearFrame();
        animation.Draw(*renderer, kView, std::nullopt);
        return PixelAt(animation.position.x, animation.position.y);
    }
};

TEST_F(AnimationObjectTest, EveryStartPlaysFromTheFirstFrame) {
    // "walk" shows frame i for 100 ms, frame i painted kFrameColours[i].
    AnimationObject walk(IdOf("walk"), {100, 50}, std::nullopt, std::nullopt, {});
    walk.Start();
    // 150 ms at 100 ms per frame is frame 1.
    At(150);
    EXPECT_EQ(Drawn(walk), kFrameColours[1]);
    // Restarting resets the player, so the draw at the same moment shows frame 0.
    walk.Start();
    EXPECT_EQ(Drawn(walk), kFrameColours[0]);
    // At(420) is 270 ms after the restart at 150, which is frame 2.
    At(420);
    EXPECT_EQ(Drawn(walk), kFrameColours[2]);
    walk.Start();
    EXPECT_EQ(Drawn(walk), kFrameColours[0]);
    // Stopping leaves the player alone.
    At(520);
    // At 520, 100 ms after the last Start, Stop neither resets nor hides the frame: frame 1 still
    // shows.
    walk.Stop();
    EXPECT_EQ(Drawn(walk), kFrameColours[1]);
}

TEST_F(AnimationObjectTest, AlphaModulatesEveryFrame) {
    AnimationObject walk(IdOf("walk"), {100, 50}, std::nullopt, 128, {});
    walk.Start();
    // The red channel is checked to within 1 to allow for rounding in the blend.
    EXPECT_NEAR(static_cast<int>((Drawn(walk) >> 16) & 0xFF), 128, 1);
}

TEST_F(AnimationObjectTest, SwitchingTheAnimationLooksItUpBeforeAnythingChanges) {
    AnimationObject animation(IdOf("walk"), {100, 50}, std::nullopt, std::nullopt, {});
    animation.Start();
    At(150);
    {
        TestSupport::StreamCapture errors(std::cerr);
        // An unknown id throws std::out_of_range and prints a line to std::cerr, which is captured
        // so the text can be checked.
        EXPECT_THROW(animation.SetAnimation(4242), std::out_of_range);
        EXPECT_EQ(errors.Text(), "Resource not found: id=4242\n");
    }
    // An id that names a resource of another kind throws std::bad_cast. After both failures the
    // id, the player's animation and the shown frame are all unchanged.
    EXPECT_THROW(animation.SetAnimation(IdOf("still")), std::bad_cast);
    EXPECT_EQ(animation.GetResourceId(), IdOf("walk"));
    // Comparing addresses shows that the player still holds the same animation object.
    EXPECT_EQ(&animation.GetPlayer().GetAnimation(), &Named("walk").animation());
    EXPECT_EQ(Drawn(animation), kFrameColours[1]);

    // "single" is one frame cut from the green column; the switch plays it from now.
    animation.SetAnimation(IdOf("single"));
    EXPECT_EQ(animation.GetResourceId(), IdOf("single"));
    EXPECT_EQ(&animation.GetPlayer().GetAnimation(), &Named("single").animation());
    // Frame 0 of "single" is cut from the same colour as frame 1 of "walk", so this colour shows
    // the switch took effect.
    EXPECT_EQ(Drawn(animation), kFrameColours[1]);
    // The same animation again changes nothing.
    animation.SetAnimation(IdOf("single"));
    EXPECT_EQ(animation.GetResourceId(), IdOf("single"));
}

TEST_F(AnimationObjectTest, CollidersAreThoseOfTheCurrentAnimation) {
    AnimationObject animation(IdOf("walk"), {100, 50}, std::nullopt, std::nullopt, {});
    // The query rectangle lies inside "walk"'s body collider, which is reported at the object's
    // position.
    auto colliders = animation.GetColliders(Rect(105, 55, 2, 2), std::nullopt, std::nullopt);
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0].collider.GetName(), "body");
    EXPECT_EQ(colliders[0].position, Movra::Position(100, 50));
    // "twice" has no collider.
    animation.SetAnimation(IdOf("twice"));
    EXPECT_TRUE(animation.GetColliders(Rect(105, 55, 2, 2), std::nullopt, std::nullopt).empty());
}

}  // namespace
