/*
 * Checks the image and animation modifiers, which read a global variable from the test store and,
 * on draw, swap the object's image or animation for the resource id that the variable's value maps
 * to. The fixture supplies the variable store and resource ids by name. Each test builds an object
 * holding one modifier, starts it, sets or removes a variable and draws. The tests cover a value
 * with no mapping, a variable retyped or removed after Start, an empty table, a modifier on the
 * wrong kind of object, and the checks the constructor makes.
 */
#include "engine/scenes/modifiers/resource_modifier.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/scenes/modifiers/animation_modifier.hpp"
#include "engine/scenes/modifiers/image_modifier.hpp"
#include "engine/scenes/objects/animation_object.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"
#include "support/variables_fixture.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::AnimationModifier;
using Movra::Scenes::AnimationObject;
using Movra::Scenes::ImageModifier;
using Movra::Scenes::ImageObject;
using Movra::Scenes::ResourceModifier;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::Rect;

constexpr Position kAt{100, 50};
const Movra::Rectangle kView = Rect(0, 0, 320, 200);

// The map's key type appears here as the compiler spells it, key types in the order int, float,
// string, bool, and messages are compared exactly.
const std::string kConstructor =
    "Movra::Scenes::ResourceModifier::ResourceModifier(const string&, "
    "std::map<std::variant<int, float, std::__cxx11::basic_string<char, std::char_traits<char>, "
    "std::allocator<char> >, bool>, long int>, Uint64)";

class ResourceModifierTest : public TestSupport::SceneVariablesTest {
  protected:
    // Clearing first means a pixel check sees only this draw.
    template <class T>
    void Draw(T& object) {
        ClearFrame();
        object.Draw(*renderer, kView, std::nullopt);
    }
};

TEST_F(ResourceModifierTest, AnAnimationFollowsTheRifleAndKeepsItsLastOneForUnknownValues) {
    const auto modifier = std::make_shared<AnimationModifier>(
        "rifle.status",
        ResourceModifier::ValuesMap{{0, IdOf("walk")}, {1, IdOf("twice")}, {2, IdOf("back")}}, 0);
    AnimationObject animation(IdOf("walk"), kAt, std::nullopt, std::nullopt, {modifier});
    animation.Start();
    // Start makes the modifier ready when its table has entries and the variable can be read.
    EXPECT_TRUE(modifier->IsReady());

    const struct {
        int rifle;
        const char* shown;
    } steps[] = {{1, "twice"}, {2, "back"}, {3, "back"}, {0, "walk"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.rifle);
        // The modifier reads the variable again on every draw, so setting it just before Draw
        // takes effect in that draw.
        Store().variables["rifle.status"] = step.rifle;
        Draw(animation);
        EXPECT_EQ(animation.GetResourceId(), IdOf(step.shown));
    }
}

TEST_F(ResourceModifierTest, AnImageFollowsALiftRide) {
    ImageObject image(
        IdOf("red"), kAt, std::nullopt, -1, std::nullopt,
        {std::make_shared<ImageModifier>(
            "riding.lift", ResourceModifier::ValuesMap{{false, IdOf("red")}, {true, IdOf("green")}},
            0)});
    image.Start();
    Store().variables["riding.lift"] = true;
    Draw(image);
    EXPECT_EQ(PixelAt(kAt.x, kAt.y), kGreen);
    Store().variables["riding.lift"] = false;
    Draw(image);
    EXPECT_EQ(PixelAt(kAt.x, kAt.y), kRed);
}

TEST_F(ResourceModifierTest, AVariableGoneOrRetypedAfterStartChangesNothing) {
    ImageObject image(IdOf("red"), kAt, std::nullopt, -1, std::nullopt,
                      {std::make_shared<ImageModifier>(
                          "rifle.status", ResourceModifier::ValuesMap{{0, IdOf("green")}}, 0)});
    image.Start();
    // A bool value against int keys, and then the variable's removal, neither throws nor swaps the
    // image after Start.
    Store().variables["rifle.status"] = false;
    Draw(image);
    Store().variables.erase("rifle.status");
    Draw(image);
    EXPECT_EQ(image.GetResourceId(), IdOf("red"));
}

// "lift.power" is not in the store, yet neither Start nor Draw fails, and the modifier never
// becomes ready, because an empty table gives nothing to match.
TEST_F(ResourceModifierTest, AnEmptyTableNeverLooksAtItsVariable) {
    const auto modifier =
        std::make_shared<ImageModifier>("lift.power", ResourceModifier::ValuesMap{}, 0);
    ImageObject image(IdOf("red"), kAt, std::nullopt, -1, std::nullopt, {modifier});
    image.Start();
    Draw(image);
    EXPECT_FALSE(modifier->IsReady());
    EXPECT_EQ(image.GetResourceId(), IdOf("red"));
}

TEST_F(ResourceModifierTest, AModifierOnTheWrongKindOfObjectFailsOnAMatch) {
    ImageObject image(IdOf("red"), kAt, std::nullopt, -1, std::nullopt,
                      {std::make_shared<AnimationModifier>(
                          "rifle.status", ResourceModifier::ValuesMap{{1, IdOf("walk")}}, 0)});
    image.Start();
    // Start succeeds; only the draw that would apply an animation to an image throws
    // std::bad_cast.
    EXPECT_THROW(Draw(image), std::bad_cast);
}

TEST(ResourceModifierTableTest, NameAndKeysAreCheckedAtConstruction) {
    // Returns the exception's message, or "no throw", so each case states both outcomes in one
    // comparison.
    const auto message = [](const std::string& name, ResourceModifier::ValuesMap map) {
        return TestSupport::MessageOrNoThrow<std::invalid_argument>(
            [&] { ImageModifier modifier(name, map, 250); });
    };
    EXPECT_EQ(message("", {{1, 0}}), kConstructor + " empty varName");
    // Int and bool keys, or int and float keys, in one map are refused; a 1.0f key is not treated
    // as equal to 1.
    EXPECT_EQ(message("rifle.status", {{1, 0}, {true, 1}}),
              kConstructor + " inconsistent key types of map");
    EXPECT_EQ(message("rifle.status", {{1, 0}, {1.0f, 1}}),
              kConstructor + " inconsistent key types of map");
    EXPECT_EQ(message("rifle.status", {{std::string("on"), 0}}), "no throw");
    EXPECT_EQ(message("rifle.status", {{0, 0}, {2, 1}}), "no throw");
    // The delay never reaches the modifier: it starts at once.
    EXPECT_EQ(AnimationModifier("rifle.status", {}, 250).delay, 0u);
}

}  // namespace
