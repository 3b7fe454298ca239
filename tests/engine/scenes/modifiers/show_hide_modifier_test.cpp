/*
 * Checks the show/hide modifier, which hides an object while a bool global variable is false and
 * makes it collidable again in the draw that finds it true. The test image carries the show/hide
 * modifier first and a logging modifier second, so the log shows whether the object's other
 * modifiers still run while it is hidden. Start validates that the variable exists and has the
 * expected type, for this modifier and for the resource modifiers alike, and throws
 * std::runtime_error otherwise. Updates made after the variable is removed or retyped throw from
 * the draw.
 */
#include "engine/scenes/modifiers/show_hide_modifier.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/scenes/modifiers/animation_modifier.hpp"
#include "engine/scenes/modifiers/image_modifier.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "support/scene_doubles.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"
#include "support/variables_fixture.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::ImageObject;
using Movra::Scenes::Modifier;
using Movra::Scenes::ObjectState;
using Movra::Scenes::ShowHideModifier;
using TestSupport::kBlack;
using TestSupport::kRed;
using TestSupport::Rect;

constexpr Position kAt{100, 50};
const Movra::Rectangle kView = Rect(0, 0, 320, 200);

// These are the start methods' full signatures, which open each message thrown by Start.
const std::string kShowHideStart =
    "virtual void Movra::Scenes::ShowHideModifier::Start(Movra::Scenes::Object&)";
const std::string kResourceStart =
    "virtual void Movra::Scenes::ResourceModifier::Start(Movra::Scenes::Object&)";

class ShowHideModifierTest : public TestSupport::SceneVariablesTest {
  protected:
    /// The red image at kAt with a show/hide modifier on name, then one that logs.
    ImageObject Shown(const std::string& name) {
        // The order matters: the show/hide modifier sets the state first in each draw, and the
        // recording modifier, whose log entries are "own start" and "own update", runs after it.
        return ImageObject(IdOf("red"), kAt, std::nullopt, -1, std::nullopt,
                           {std::make_shared<ShowHideModifier>(name),
                            std::make_shared<TestSupport::RecordingModifier>(log, "own")});
    }

    // Returns the pixel at the image's position after a draw on a cleared frame: kRed when shown,
    // kBlack when hidden.
    std::uint32_t Drawn(ImageObject& image) {
        ClearFrame();
        image.Draw(*renderer, kView, std::nullopt);
        return PixelAt(kAt.x, kAt.y);
    }

    std::vector<std::string> log;
};

TEST_F(ShowHideModifierTest, HidesWhileFalseAndShowsInTheDrawThatFindsTrue) {
    ImageObject image = Shown("riding.lift");
    image.Start();
    // The variable is false here, so the first draw hides the image and it has no colliders.
    EXPECT_EQ(Drawn(image), kBlack);
    EXPECT_EQ(image.state, ObjectState::Hidden);
    EXPECT_TRUE(image.GetColliders(kView, std::nullopt, std::nullopt).empty());
    // Its modifiers still run while it is hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"own start", "own update"}));

    // The change takes effect in the very next draw: the image is red and collidable, with one
    // collider.
    Store().variables["riding.lift"] = true;
    EXPECT_EQ(Drawn(image), kRed);
    EXPECT_EQ(image.state, ObjectState::Collidable);
    EXPECT_EQ(image.GetColliders(kView, std::nullopt, std::nullopt).size(), 1u);

    Store().variables["riding.lift"] = false;
    EXPECT_EQ(Drawn(image), kBlack);
    // Four entries mean one start and one update per each of the three draws, shown or hidden.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ShowHideModifierTest, AVariableThatCouldNeverServeFailsAtStart) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Modifier>()> make;
        Movra::GlobalVariableValue riflesValue;
        std::string message;
    };
    using Movra::Scenes::AnimationModifier;
    using Movra::Scenes::ImageModifier;
    // The numbers in the messages follow the index order int, float, string, bool: an int is 0, a
    // float 1 and a bool 3. "lift.power" is never set, so it is missing in every case.
    const std::vector<Case> cases = {
        {"show/hide, missing", [] { return std::make_shared<ShowHideModifier>("lift.power"); }, 1,
         kShowHideStart + " global variable 'lift.power' doesn't exist"},
        {"show/hide, int", [] { return std::make_shared<ShowHideModifier>("rifle.status"); }, 1,
         kShowHideStart + " global variable 'rifle.status' has different type (0) than expected "
                          "(3)"},
        {"image, missing",
         [] {
             return std::make_shared<ImageModifier>("lift.power", ImageModifier::ValuesMap{{1, 0}},
                                                    0);
         },
         1, kResourceStart + " global variable 'lift.power' doesn't exist"},
        {"image, float against int keys",
         [] {
             return std::make_shared<ImageModifier>("rifle.status",
                                                    ImageModifier::ValuesMap{{1, 0}}, 0);
         },
         1.0f,
         kResourceStart + " global variable 'rifle.status' has different type (1) than expected "
                          "(0)"},
        {"animation, int against bool keys",
         [] {
             return std::make_shared<AnimationModifier>("rifle.status",
                                                        AnimationModifier::ValuesMap{{true, 0}}, 0);
         },
         2,
         kResourceStart + " global variable 'rifle.status' has different type (0) than expected "
                          "(3)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case sets "rifle.status" to a value of the type it needs before the modifier
        // starts.
        Store().variables["rifle.status"] = test.riflesValue;
        TestSupport::RecordingObject object(log, "object", kAt);
        const std::shared_ptr<Modifier> modifier = test.make();
        EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { modifier->Start(object); }),
                  test.message);
    }
}

TEST_F(ShowHideModifierTest, AVariableRemovedOrRetypedInPlayStillFailsTheUpdate) {
    ImageObject image = Shown("riding.lift");
    image.Start();
    Store().variables.erase("riding.lift");
    // After Start, removing the variable makes the next draw throw from Update, not pass silently.
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { Drawn(image); }),
              "virtual void Movra::Scenes::ShowHideModifier::Update(Movra::Scenes::Object&) global "
              "variable 'riding.lift' doesn't exist");
    // An int where a bool is expected surfaces as std::bad_variant_access from reading the value,
    // not as the runtime_error that Start would give.
    Store().variables["riding.lift"] = 0;
    EXPECT_EQ(TestSupport::ThrownMessage<std::bad_variant_access>([&] { Drawn(image); }),
              "Unexpected index");
}

TEST(ShowHideModifierNameTest, AnEmptyNameIsRefused) {
    EXPECT_EQ(
        TestSupport::ThrownMessage<std::invalid_argument>([] { ShowHideModifier modifier(""); }),
        "Movra::Scenes::ShowHideModifier::ShowHideModifier(const string&) empty varName");
}

}  // namespace
