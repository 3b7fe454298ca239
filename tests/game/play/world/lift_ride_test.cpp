/*
 * Tests LiftRide over a scene whose second background is the lift layer. The tests check the idle
 * state and an upward ride that moves hero and platform in step over the duration and then puts
 * the platform back. They also check which directions each platform name accepts, that destroying
 * a ride mid-way restores the platform, that a stale platform record throws out_of_range without
 * starting, and that a missing sound fails construction. The global "riding.lift" and the lift
 * sound are checked at each stage.
 */
#include "game/play/world/lift_ride.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/variables/global_variables.hpp"
#include "support/thrown.hpp"
#include "tests/game/play/world/world_fixture.hpp"

namespace {

using Movra::Position;

// A ride can be neither copied nor moved, by construction or by assignment.
static_assert(!std::is_copy_constructible_v<LiftRide> && !std::is_copy_assignable_v<LiftRide>);
static_assert(!std::is_move_constructible_v<LiftRide> && !std::is_move_assignable_v<LiftRide>);

/// Hero and platform positions as the playing screen sees them.
const Movra::Precise::Position kHero(47000, 100000);
// Index 1 selects the second background, which SetUp fills with the lift platforms.
constexpr unsigned kLiftLayer = 1;
// Index 1 on that layer selects the second platform, at (40, 150).
constexpr unsigned kPlatform = 1;

/// A scene whose lift layer, the second background, holds two platforms; the second, at
/// (40, 150), is the one under the hero.
class LiftRideTest : public WorldTests::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // On a fatal failure in the base setup, scene stays null and the test body is skipped.
        if (HasFatalFailure()) {
            return;
        }
        scene =
            &SceneOf({{"background:walls", {&Thing("wall", {0, 0})}},
                      {kLiftLayerName, {&Thing("other", {200, 300}), &Thing("lift", {40, 150})}}});
        // Each test starts with "riding.lift" present and false, so later checks compare against a
        // known value.
        Movra::GlobalVariables::Instance().variables["riding.lift"] = false;
    }

    // The platform's current pixel position on the lift layer.
    Movra::Position PlatformAt() const {
        return scene->layers[kLiftLayer].GetObjectPosition(kPlatform);
    }
    // Returns null while the variable is absent, which the direction test relies on after erasing
    // it.
    static const Movra::GlobalVariableValue* Riding() {
        return Movra::GlobalVariables::Instance().Find("riding.lift");
    }
    bool SoundPlays() const { return Named("lift.sound").sound().IsPlaying(); }

    Movra::Scenes::Scene* scene = nullptr;
};

TEST_F(LiftRideTest, StartsIdleWithEveryFieldSet) {
    const LiftRide ride(80, 1600, *scene);
    EXPECT_FALSE(ride.riding);
    EXPECT_EQ(ride.distance, 80);
    EXPECT_EQ(ride.duration, 1600u);
    EXPECT_EQ(&ride.scene, scene);
    EXPECT_EQ(ride.startTime, 0u);
    EXPECT_EQ(ride.heroStart, Movra::Precise::Position(0, 0));
    EXPECT_EQ(ride.platformStart, Movra::Precise::Position(0, 0));
    EXPECT_EQ(ride.direction, 0);
    EXPECT_FALSE(ride.platform.has_value());
    EXPECT_EQ(&ride.sound, &Named("lift.sound").sound());
}

TEST_F(LiftRideTest, AnUpwardRideCarriesHeroAndPlatformThenPutsThePlatformBack) {
    LiftRide ride(80, 1600, *scene);
    // Update returns nothing until a ride has started.
    EXPECT_FALSE(ride.Update().has_value()) << "no ride before a start";

    ride.platform = Platform("lift.platform.up.down", kLiftLayer, kPlatform);
    const std::uint64_t start = Now();
    ride.Start(kHero, -1);
    EXPECT_TRUE(ride.riding);
    EXPECT_EQ(*Riding(), Movra::GlobalVariableValue(true));
    EXPECT_TRUE(SoundPlays());
    // Start records the platform's pixel position in precise units, 1000 per pixel: (40, 150)
    // becomes (40000, 150000).
    EXPECT_EQ(ride.platformStart, Movra::Precise::Position(40000, 150000));

    struct Moment {
        std::uint64_t after;
        int heroY;
        int platformY;
    };
    // Hero and platform move 80 pixels over 1600 ms by whole pixels. At 400 ms the move is 80 *
    // 400 / 1600 = 20 pixels up, so the hero is at 100000 - 20000 and the platform at 130. At 1599
    // ms it is 79.95, kept as 79, giving 21000 and 71.
    const Moment moments[] = {
        {0, 100000, 150},
        {400, 80000, 130},
        {800, 60000, 110},
        {1599, 21000, 71},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE("after " + std::to_string(moment.after) + " ms");
        At(start + moment.after);
        const auto hero = ride.Update();
        ASSERT_TRUE(hero.has_value());
        EXPECT_EQ(*hero, Movra::Precise::Position(47000, moment.heroY));
        EXPECT_EQ(PlatformAt(), Position(40, moment.platformY));
        EXPECT_TRUE(ride.riding);
        EXPECT_EQ(*Riding(), Movra::GlobalVariableValue(true));
    }

    // The call at exactly the duration is the last: the hero ends 80 pixels up.
    At(start + 1600);
    // At exactly the duration the hero gets the full 80 pixels, 100000 - 80000 = 20000, and the
    // ride ends in the same call.
    EXPECT_EQ(ride.Update(), std::optional(Movra::Precise::Position(47000, 20000)));
    EXPECT_FALSE(ride.riding);
    // Ending the ride puts the platform back, forgets it, sets "riding.lift" to false and stops
    // the sound. The other platform on the layer is untouched.
    EXPECT_EQ(PlatformAt(), Position(40, 150));
    EXPECT_FALSE(ride.platform.has_value());
    EXPECT_EQ(*Riding(), Movra::GlobalVariableValue(false));
    EXPECT_FALSE(SoundPlays());
    EXPECT_EQ(scene->layers[kLiftLayer].GetObjectPosition(0), Position(200, 300))
        << "the other platform stays";

    At(start + 1616);
    // Once ended, Update returns nothing again.
    EXPECT_FALSE(ride.Update().has_value());
}

TEST_F(LiftRideTest, PlatformsRefuseTheWayTheyDoNotGo) {
    struct Case {
        std::string name;
        int directionY;
        bool accepted;
    };
    // "up" accepts only -1 and "down" only 1. "up.down" and an unrecognised suffix accept both.
    const Case cases[] = {
        {"lift.platform.up", -1, true},       {"lift.platform.up", 1, false},
        {"lift.platform.down", -1, false},    {"lift.platform.down", 1, true},
        {"lift.platform.up.down", -1, true},  {"lift.platform.up.down", 1, true},
        {"lift.platform.sideways", -1, true}, {"lift.platform.sideways", 1, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name + " " + std::to_string(test.directionY));
        // Erased, so that a non-null Riding() afterwards shows that Start set it.
        Movra::GlobalVariables::Instance().variables.erase("riding.lift");
        {
            LiftRide ride(80, 1600, *scene);
            // Without a platform, Accepts is false and Start does not begin a ride.
            EXPECT_FALSE(ride.Accepts(test.directionY)) << "no platform, no ride";
            ride.Start(kHero, test.directionY);
            EXPECT_FALSE(ride.riding);

            ride.platform = Platform(test.name, kLiftLayer, kPlatform);
            EXPECT_EQ(ride.Accepts(test.directionY), test.accepted);
            ride.Start(kHero, test.directionY);
            EXPECT_EQ(ride.riding, test.accepted);
            EXPECT_EQ(SoundPlays(), test.accepted);
            EXPECT_EQ(Riding() != nullptr, test.accepted);
            At(Now() + 800);
            EXPECT_EQ(ride.Update().has_value(), test.accepted);
            // After 800 of 1600 ms an accepted ride has moved the platform 40 pixels in its
            // direction: 110 going up, 190 going down.
            EXPECT_EQ(PlatformAt(), Position(40, test.accepted ? 150 + test.directionY * 40 : 150));
        }
        // Leaving the scope destroys the ride, which returns the platform and stops the sound.
        EXPECT_EQ(PlatformAt(), Position(40, 150));
        EXPECT_FALSE(SoundPlays());
    }
}

TEST_F(LiftRideTest, EndingTheGameInMidRideLeavesNothingDisplaced) {
    {
        LiftRide ride(80, 1600, *scene);
        ride.platform = Platform("lift.platform.down", kLiftLayer, kPlatform);
        ride.Start(kHero, 1);
        At(Now() + 800);
        ride.Update();
        // A downward ride half done has the platform at 150 + 40 = 190 with the sound on;
        // destruction below has to undo both.
        ASSERT_EQ(PlatformAt(), Position(40, 190));
        ASSERT_TRUE(SoundPlays());
    }
    EXPECT_EQ(PlatformAt(), Position(40, 150));
    // Destruction mid-ride also sets "riding.lift" back to false.
    EXPECT_EQ(*Riding(), Movra::GlobalVariableValue(false));
    EXPECT_FALSE(SoundPlays());

    // A finished ride has nothing to undo: the platform stays where the scene now has it.
    {
        LiftRide ride(80, 1600, *scene);
        ride.platform = Platform("lift.platform.down", kLiftLayer, kPlatform);
        ride.Start(kHero, 1);
        At(Now() + 1600);
        ride.Update();
        // The scene moves the platform after the ride has finished, while the ride still exists.
        scene->layers[kLiftLayer].SetObjectPosition(kPlatform, {40, 400});
    }
    // Destroying a finished ride leaves the scene's new position in place.
    EXPECT_EQ(PlatformAt(), Position(40, 400));
}

TEST_F(LiftRideTest, AStalePlatformRecordIsRefusedByTheLayer) {
    LiftRide ride(80, 1600, *scene);
    ride.platform = Platform("lift.platform.up", kLiftLayer, 2);
    // The lift layer holds two objects, so index 2 makes the layer's position lookup throw.
    EXPECT_EQ(TestSupport::ThrownMessage<std::out_of_range>([&] { ride.Start(kHero, -1); }),
              "Movra::Position Movra::Scenes::Layer::GetObjectPosition(unsigned int) const "
              "invalid index (2), required < 2");
    // A layer index beyond the scene's layers is refused with out_of_range as well.
    ride.platform = Platform("lift.platform.up", 5, 0);
    EXPECT_THROW(ride.Start(kHero, -1), std::out_of_range);
    // A failed Start leaves no ride, no sound and "riding.lift" still false.
    EXPECT_FALSE(ride.riding);
    EXPECT_FALSE(SoundPlays());
    EXPECT_EQ(*Riding(), Movra::GlobalVariableValue(false));
}

TEST_F(LiftRideTest, AMissingLiftSoundFailsTheConstruction) {
    // With the catalogue released, the constructor's sound lookup fails with invalid_argument.
    catalogue.Release();
    EXPECT_THROW(LiftRide(80, 1600, *scene), std::invalid_argument);
}

}  // namespace
