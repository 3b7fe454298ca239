/*
 * Checks how position and translate modifiers move an object as game time is stepped by hand, and
 * how a position modifier validates its arguments. Each timeline builds a fresh modifier and a
 * recording object at (7, 7), marks the clock, starts the modifier and then visits absolute
 * offsets from that mark. At each offset it updates the modifier and compares the object's
 * position, its horizontal flip and the modifier's started flag. Separate tests cover a paused
 * clock, a disabled object, the run time derived from a distance, and the exception messages for
 * zero arguments.
 */
#include "engine/scenes/modifiers/position_modifier.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/time/game_clock.hpp"
#include "engine/scenes/modifiers/translate_modifier.hpp"
#include "support/animation_fixture.hpp"
#include "support/scene_doubles.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::Modifier;
using Movra::Scenes::ObjectAttributes;
using Movra::Scenes::ObjectState;
using Movra::Scenes::PositionModifier;
using Movra::Scenes::PositionModifierMode;
using Movra::Scenes::TranslateModifier;

// The object's position before any modifier has moved it; a check expecting it shows the run has
// not begun, for example during a delay.
constexpr Position kResting{7, 7};
constexpr ObjectAttributes kFlipH{true, false};
constexpr ObjectAttributes kNoFlip{false, false};

// Every exception message starts with the constructor's full signature, and the tests compare
// whole messages, so changing the constructor's parameter types changes the expected text.
const std::string kPositionSignature =
    "Movra::Scenes::PositionModifier::PositionModifier(const Movra::Position&, const "
    "Movra::Position&, const std::optional<Movra::Scenes::ObjectAttributes>&, const "
    "std::optional<Movra::Scenes::ObjectAttributes>&, Movra::Scenes::PositionModifierMode, "
    "Uint64, std::optional<int>, Uint64)";

/// From (0, 0) to (100, 0) in 1000 ms.
std::shared_ptr<Modifier> Path(PositionModifierMode mode, Uint64 delay,
                               std::optional<ObjectAttributes> fromAttributes,
                               std::optional<ObjectAttributes> toAttributes,
                               Position to = {100, 0}) {
    // No distance is passed, so the 1000 ms run time is used exactly as given.
    return std::make_shared<PositionModifier>(Position{0, 0}, to, fromAttributes, toAttributes,
                                              mode, 1000, std::nullopt, delay);
}

// Builds a Once modifier with no delay only to read back the run time it derived from the time and
// the optional distance.
Uint64 TimeFor(Position from, Position to, Uint64 time, std::optional<int> distance) {
    return PositionModifier(from, to, std::nullopt, std::nullopt, PositionModifierMode::Once, time,
                            distance, 0)
        .time;
}

/// Game time stepped by hand, measured from a mark set when a modifier starts.
class ModifierTimelineTest : public TestSupport::AnimationTest {
  protected:
    // Checks are written as offsets from this mark, not as increments, so a timeline reads as a
    // schedule measured from Start.
    void Mark() { mark_ = SDL2::GameClockCore::Instance().GetTicks(); }
    /// Moves game time to ms after the mark.
    void After(Uint64 ms) {
        const Uint64 now = SDL2::GameClockCore::Instance().GetTicks();
        // Offsets must not go back in time, because the clock only advances and the unsigned
        // difference on the next line would wrap.
        ASSERT_GE(mark_ + ms, now);
        // Example: mark at 100 and now at 600; After(999) advances 499 ms, so the clock then reads
        // 1099.
        Time().Advance(mark_ + ms - now);
    }

    std::vector<std::string> log;

  private:
    Uint64 mark_ = 0;
};

TEST_F(ModifierTimelineTest, RunsDelaysAndReArmsAsTimePasses) {
    // One expectation at a given offset: position, horizontal flip and the started flag, all read
    // after an Update.
    struct Check {
        Uint64 at;
        Position position;
        bool flipH;
        bool started;
    };
    struct Timeline {
        const char* name;
        std::function<std::shared_ptr<Modifier>()> make;
        std::vector<Check> checks;
    };
    using enum PositionModifierMode;
    // A 1000 ms run over 100 pixels moves one pixel per 10 ms, with fractions truncated: 500 ms
    // gives 50 and 999 ms gives 99. In "pingpong", 1250 ms is 250 ms into the way back, giving 100
    // - 25 = 75 with the flip on. The translate cases start from (7, 7): half of (10, -5)
    // truncates to (5, -2), giving (12, 5), and the full run gives (17, 2).
    const std::vector<Timeline> timelines = {
        {"once",
         [] { return Path(Once, 0, std::nullopt, kFlipH); },
         {{500, {50, 0}, false, true},
          {999, {99, 0}, false, true},
          {1000, {100, 0}, true, false},
          {5000, {100, 0}, true, false}}},
        {"once after a delay longer than the run",
         [] { return Path(Once, 3000, std::nullopt, kFlipH); },
         {{2999, kResting, false, false},
          {3500, {50, 0}, false, true},
          {4000, {100, 0}, true, false},
          {5999, {100, 0}, true, false},
          {6000, {0, 0}, true, true}}},
        {"once after a delay shorter than the run",
         [] { return Path(Once, 400, std::nullopt, kFlipH); },
         {{399, kResting, false, false},
          {400, {0, 0}, false, true},
          {1400, {100, 0}, true, false},
          {1500, {70, 0}, true, true}}},
        {"loop leaves the flips alone",
         [] { return Path(Loop, 0, kFlipH, kFlipH); },
         {{1500, {50, 0}, false, true}, {2999, {99, 0}, false, true}}},
        {"pingpong flips on the way back only",
         [] { return Path(PingPong, 0, kNoFlip, kFlipH); },
         {{500, {50, 0}, false, true},
          {1250, {75, 0}, true, true},
          {2000, {0, 0}, false, false},
          {2500, {0, 0}, false, false}}},
        {"pingpong loop",
         [] { return Path(PingPongLoop, 0, kNoFlip, kFlipH); },
         {{1250, {75, 0}, true, true}, {2500, {50, 0}, false, true}, {3250, {75, 0}, true, true}}},
        {"leftward path truncates toward zero",
         [] {
             // 255 ms of a run toward -100 gives -25.5, which truncates toward zero to -25.
             return Path(Loop, 0, std::nullopt, std::nullopt, {-100, 0});
         },
         {{255, {-25, 0}, false, true}}},
        {"translate",
         [] { return std::make_shared<TranslateModifier>(Movra::Direction(10, -5), 1000, 0); },
         {{500, {12, 5}, false, true},
          {1000, {17, 2}, false, false},
          {1700, {17, 2}, false, false}}},
        {"translate repeats from its origin",
         [] { return std::make_shared<TranslateModifier>(Movra::Direction(10, -5), 1000, 2000); },
         {{1999, kResting, false, false},
          {2500, {12, 5}, false, true},
          {3000, {17, 2}, false, false},
          {4000, kResting, false, true}}},
    };

    // Each timeline gets its own object and modifier, so nothing carries over from one to the
    // next.
    for (const Timeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        TestSupport::RecordingObject object(log, "object", kResting);
        const std::shared_ptr<Modifier> modifier = timeline.make();
        // Marking before Start makes offset 0 the moment the modifier starts.
        Mark();
        modifier->Start(object);
        for (const Check& check : timeline.checks) {
            SCOPED_TRACE("at " + std::to_string(check.at));
            After(check.at);
            // The checks below read the object only after this update, so a check's values are
            // those of the update at its offset.
            modifier->Update(object);
            EXPECT_EQ(object.position, check.position);
            EXPECT_EQ(object.GetAttributes().flipH, check.flipH);
            // Started is false while a delay runs and after a Once run has finished.
            EXPECT_EQ(modifier->started, check.started);
        }
    }
}

TEST_F(ModifierTimelineTest, APausedClockHoldsTheRunWhereItStopped) {
    TestSupport::RecordingObject object(log, "object", kResting);
    const auto modifier = Path(PositionModifierMode::Once, 0, std::nullopt, std::nullopt);
    Mark();
    modifier->Start(object);
    After(500);
    modifier->Update(object);
    EXPECT_EQ(object.position, Position(50, 0));
    {
        // While this clock object is in scope, advancing time does not move the modifier's run:
        // position stays 50.
        const SDL2::GameClock pause;
        Time().Advance(2000);
        modifier->Update(object);
        EXPECT_EQ(object.position, Position(50, 0));
    }
    // The 2000 paused milliseconds are not counted by GetTicks, so the clock still reads 500 past
    // the mark; After(750) advances 250 ms and gives 75.
    After(750);
    modifier->Update(object);
    EXPECT_EQ(object.position, Position(75, 0));
}

TEST_F(ModifierTimelineTest, ADisabledObjectsModifierDoesNotAdvance) {
    const auto modifier = Path(PositionModifierMode::Once, 0, std::nullopt, std::nullopt);
    // The modifier is handed to the object, so object.Start() starts it and Draw updates it.
    TestSupport::RecordingObject object(log, "object", kResting, {modifier});
    object.state = ObjectState::Disabled;
    Mark();
    object.Start();
    After(500);
    object.Draw(*renderer, TestSupport::Rect(0, 0, 320, 200), std::nullopt);
    EXPECT_EQ(object.position, kResting);
    // Time went on for the modifier all the same.
    object.state = ObjectState::Collidable;
    // Once the object is collidable again, the 500 ms that passed while it was disabled take
    // effect at once.
    object.Draw(*renderer, TestSupport::Rect(0, 0, 320, 200), std::nullopt);
    EXPECT_EQ(object.position, Position(50, 0));
}

// With a distance, the run time becomes the time per distance pixels along the path: a 30-40 path
// is 50 long, and 50 / 10 * 1000 gives 5000.
TEST(PositionModifierTest, ADistanceMakesTheTimeAPace) {
    struct Case {
        Position from;
        Position to;
        Uint64 time;
        std::optional<int> distance;
        Uint64 expected;
    };
    // The 7-long path at distance 7 keeps its time of 100. A zero-length path, a path far shorter
    // than the distance, and a negative distance all give the minimum of 1 ms. The last case's
    // squares sum to 40000² + 30000² = 2.5e9, which does not fit a 32-bit int, and the length
    // comes out as 50000.
    const Case cases[] = {
        {{0, 0}, {30, 40}, 1000, std::nullopt, 1000},
        {{0, 0}, {30, 40}, 1000, 10, 5000},
        {{0, 0}, {0, -7}, 100, 7, 100},
        {{5, 5}, {5, 5}, 1000, 5, 1},
        {{0, 0}, {5, 0}, 1, 100000, 1},
        {{0, 0}, {30, 40}, 1000, -1, 1},
        // Squares that overflow 32 bits: a path 50000 pixels long.
        {{-20000, -15000}, {20000, 15000}, 1, 1, 50000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.to.ToString() + " distance " +
                     (test.distance ? std::to_string(*test.distance) : "none"));
        EXPECT_EQ(TimeFor(test.from, test.to, test.time, test.distance), test.expected);
    }
}

// A zero distance and a zero time both throw std::invalid_argument, and the messages name the rule
// broken.
TEST(PositionModifierTest, ATimeOrADistanceOfZeroIsRefused) {
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([] {
                  TimeFor({0, 0}, {30, 40}, 1000, 0);
              }),
              kPositionSignature + " invalid distance (0), required != 0");
    // The time is tested first.
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([] {
                  // With both arguments zero the time's message comes out, so the time is checked
                  // before the distance.
                  TimeFor({0, 0}, {30, 40}, 0, 0);
              }),
              kPositionSignature + " invalid modification time (0), required > 0");
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([] {
                  // TranslateModifier applies the same rule to its run time.
                  TranslateModifier({1, 1}, 0, 10);
              }),
              "Movra::Scenes::TranslateModifier::TranslateModifier(const Movra::Direction&, "
              "Uint64, Uint64) invalid modification time (0), required > 0");
}

}  // namespace
