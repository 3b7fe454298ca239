/*
 * Exercises the behaviour every drawable scene object kind shares through the Object base: how the
 * object state gates modifier updates, drawing and colliders, the order modifiers run in,
 * attribute replacement, resource switching and the typed casts of Entry. The fixture builds one
 * object of each kind from catalogue names prepared by SceneObjectsTest, renders it into its frame
 * and reads pixels back. RecordingModifier doubles append their start and update calls to one
 * shared log, so the tests can check counts and order.
 */
#include "engine/scenes/objects/object.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scenes/objects/animation_object.hpp"
#include "engine/scenes/objects/entry.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "engine/scenes/objects/images_matrix_object.hpp"
#include "engine/scenes/objects/prefab_object.hpp"
#include "engine/scenes/objects/text_object.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"
#include "support/scene_doubles.hpp"
#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::ModifierList;
using Movra::Scenes::Object;
using Movra::Scenes::ObjectAttributes;
using Movra::Scenes::ObjectState;
using TestSupport::kBlack;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::RecordingModifier;
using TestSupport::Rect;

// Every kind is placed inside kView, so a red pixel at kAt proves the object was drawn.
constexpr Position kAt{100, 50};
const Movra::Rectangle kView = Rect(0, 0, 320, 200);

/// An image object whose resource can be switched directly, as the kinds' own switches do.
class SwitchableImage : public Movra::Scenes::ImageObject {
  public:
    using ImageObject::ImageObject;
    using Object::SetResource;
};

class SceneObjectTest : public TestSupport::SceneObjectsTest {
  protected:
    // Pairs a label for SCOPED_TRACE with a maker, so one test body can run over all kinds and
    // give each object its own modifier list.
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<Object>(const ModifierList&)> make;
    };

    /// One object of every drawable kind, each with red in its top-left pixel at kAt.
    std::vector<Kind> Kinds() {
        using namespace Movra::Scenes;
        // The makers capture the fixture only to resolve catalogue ids, so they are used only
        // within the test that built them.
        return {
            {"image",
             [this](const ModifierList& m) {
                 return std::make_unique<ImageObject>(IdOf("red"), kAt, std::nullopt, 0,
                                                      std::nullopt, m);
             }},
            {"animation",
             [this](const ModifierList& m) {
                 return std::make_unique<AnimationObject>(IdOf("walk"), kAt, std::nullopt,
                                                          std::nullopt, m);
             }},
            {"images matrix",
             [this](const ModifierList& m) {
                 return std::make_unique<ImagesMatrixObject>(IdOf("pair"), kAt, m);
             }},
            {"text",
             [this](const ModifierList& m) {
                 return std::make_unique<TextObject>(IdOf("mono"), kAt, "AB", m);
             }},
            {"tiles matrix",
             [this](const ModifierList& m) {
                 return std::make_unique<TilesMatrixObject>(IdOf("tiles"), kAt,
                                                            TilesMatrixObject::Tiles{{0, 1}}, m);
             }},
        };
    }

    /// The pixel at kAt after the object's colliders were outlined in white on black.
    std::uint32_t OutlinedPixel(const Object& object) {
        ClearFrame();
        // White is set after the frame is cleared to black because the outlines are expected in
        // the renderer's current colour. A white pixel at kAt then means a collider outline passed
        // through it.
        SDL_SetRenderDrawColor(renderer->renderer, 255, 255, 255, 255);
        object.DrawColliders(*renderer, kView, std::nullopt);
        return PixelAt(kAt.x, kAt.y);
    }

    // Shared by all RecordingModifier doubles of a test, which append entries such as "m start"
    // and "m update".
    std::vector<std::string> log;
};

TEST_F(SceneObjectTest, EachStateAddsModifiersThenDrawingThenColliders) {
    struct Row {
        int state;
        std::size_t updates;
        bool drawn;
        bool collides;
    };
    // Each row is one state as an integer from 0 to 3. State 1 adds one modifier update per Draw,
    // 2 adds the red pixel and 3 adds colliders, and each state keeps what the lower ones have.
    const Row rows[] = {
        {0, 0, false, false},
        {1, 1, false, false},
        {2, 1, true, false},
        {3, 1, true, true},
    };
    for (const Kind& kind : Kinds()) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kind.name) + " in state " + std::to_string(row.state));
            log.clear();
            // A new object per row keeps the state set for the previous row from carrying over.
            auto object = kind.make({std::make_shared<RecordingModifier>(log, "m")});
            object->Start();
            object->state = static_cast<ObjectState>(row.state);
            // The log is cleared again after Start, so only the updates made by this Draw are
            // counted.
            log.clear();

            ClearFrame();
            object->Draw(*renderer, kView, std::nullopt);
            EXPECT_EQ(log.size(), row.updates);
            EXPECT_EQ(PixelAt(kAt.x, kAt.y), row.drawn ? kRed : kBlack);
            // The query rectangle from (96, 46) spans 8 by 8, so it contains kAt (100, 50).
            EXPECT_EQ(object->GetColliders(Rect(96, 46, 8, 8), std::nullopt, std::nullopt).empty(),
                      !row.collides);
            EXPECT_EQ(OutlinedPixel(*object), row.collides ? kWhite : kBlack);
        }
    }
}

TEST_F(SceneObjectTest, AModifierThatShowsAHiddenObjectMakesItDrawInTheSameCall) {
    auto show = std::make_shared<RecordingModifier>(
        log, "show", [](Object& object) { object.state = ObjectState::Collidable; });
    // Draw must run the modifiers before it checks the state. The modifier switches the hidden
    // image to collidable, and the red pixel shows the image was drawn in that same call.
    Movra::Scenes::ImageObject image(IdOf("red"), kAt, std::nullopt, 0, std::nullopt, {show});
    image.state = ObjectState::Hidden;
    image.Draw(*renderer, kView, std::nullopt);
    EXPECT_EQ(PixelAt(kAt.x, kAt.y), kRed);
}

TEST_F(SceneObjectTest, ModifiersRunInListOrderEachWithItsOwnObject) {
    // One instance shared by two objects, as loop copies of a description share theirs.
    auto step = std::make_shared<RecordingModifier>(log, "step",
                                                    [](Object& object) { ++object.position.x; });
    auto second = std::make_shared<RecordingModifier>(log, "second");
    Movra::Scenes::ImageObject a(IdOf("red"), {0, 0}, std::nullopt, 0, std::nullopt,
                                 {step, second});
    Movra::Scenes::ImageObject b(IdOf("red"), {50, 0}, std::nullopt, 0, std::nullopt, {step});
    // Both objects hold the very same modifier instance, so any per-object progress has to live
    // with the object passed to it, not in the modifier.
    EXPECT_EQ(a.GetModifiers()[0], b.GetModifiers()[0]);

    a.Start();
    b.Start();
    a.Draw(*renderer, kView, std::nullopt);
    b.Draw(*renderer, kView, std::nullopt);
    // Start and Draw each call an object's modifiers in list order. Because a is handled before b
    // each time, a's two entries come first in both phases.
    EXPECT_EQ(log, (std::vector<std::string>{"step start", "second start", "step start",
                                             "step update", "second update", "step update"}));
    // The shared step moved each object one pixel from its own start, so each update received its
    // own object.
    EXPECT_EQ(a.position, Position(1, 0));
    EXPECT_EQ(b.position, Position(51, 0));
}

TEST_F(SceneObjectTest, AttributesAreReplacedOnlyByAValue) {
    Movra::Scenes::TextObject text(IdOf("mono"), kAt, "A", {});
    // A text object made without attributes has both flips off.
    EXPECT_EQ(text.GetAttributes(), (ObjectAttributes{false, false}));

    Movra::Scenes::ImageObject image(IdOf("red"), kAt, ObjectAttributes{true, false}, 0,
                                     std::nullopt, {});
    EXPECT_EQ(image.GetAttributes(), (ObjectAttributes{true, false}));
    // An empty optional leaves the current attributes as they are, while a value replaces both
    // flags at once.
    image.SetAttributes(std::nullopt);
    EXPECT_EQ(image.GetAttributes(), (ObjectAttributes{true, false}));
    image.SetAttributes(ObjectAttributes{false, true});
    EXPECT_EQ(image.GetAttributes(), (ObjectAttributes{false, true}));
    // GetFlip follows the attributes: the first flag of ObjectAttributes shows up as h and the
    // second as v.
    EXPECT_TRUE(image.GetFlip().v);
    EXPECT_FALSE(image.GetFlip().h);
}

TEST_F(SceneObjectTest, ResourceOfAnotherTypeIsRefusedAndKept) {
    // SwitchableImage only widens access to SetResource; the constructor arguments are those of a
    // plain image.
    SwitchableImage image(IdOf("red"), kAt, std::nullopt, 0, std::nullopt, {});
    EXPECT_EQ(image.GetType(), Movra::Scenes::ObjectType::Image);
    // Asking an image to take an animation resource throws, and the previous id stays, so a
    // refused switch leaves the object as it was.
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [&] { image.SetResource(Movra::Scenes::ObjectType::Animation, IdOf("walk")); }),
              "Resource type does not match the object's type");
    EXPECT_EQ(image.GetResourceId(), IdOf("red"));
    image.SetResource(Movra::Scenes::ObjectType::Image, IdOf("green"));
    EXPECT_EQ(image.GetResourceId(), IdOf("green"));
}

TEST_F(SceneObjectTest, EntriesCastOnlyToTheObjectsOwnClass) {
    using Movra::Scenes::Entry;
    // The accessors are listed in the same order as the kinds below, with prefab appended at index
    // 5, so index equality decides which accessor must succeed. The sound and music accessors at 6
    // and 7 have no kind in this list, so they throw for every object.
    const std::vector<std::function<Object&(const Entry&)>> casts = {
        [](const Entry& e) -> Object& { return e.imageObject(); },
        [](const Entry& e) -> Object& { return e.animationObject(); },
        [](const Entry& e) -> Object& { return e.imagesMatrixObject(); },
        [](const Entry& e) -> Object& { return e.textObject(); },
        [](const Entry& e) -> Object& { return e.tilesMatrixObject(); },
        [](const Entry& e) -> Object& { return e.prefabObject(); },
        [](const Entry& e) -> Object& { return e.soundObject(); },
        [](const Entry& e) -> Object& { return e.musicObject(); },
    };
    std::vector<Kind> kinds = Kinds();
    kinds.push_back({"prefab", [](const ModifierList& m) -> std::unique_ptr<Object> {
                         return std::make_unique<Movra::Scenes::PrefabObject>(
                             kAt, std::vector<Movra::Scenes::ObjectVariant>{}, std::nullopt, m);
                     }});
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        auto object = kinds[k].make({});
        const Entry entry(*object);
        // object() returns the base reference for any kind, with no cast involved.
        EXPECT_EQ(&entry.object(), object.get());
        for (std::size_t c = 0; c < casts.size(); ++c) {
            SCOPED_TRACE(std::string(kinds[k].name) + ", accessor " + std::to_string(c));
            if (c == k) {
                EXPECT_EQ(&casts[c](entry), object.get());
            } else {
                EXPECT_THROW(casts[c](entry), std::bad_cast);
            }
        }
    }
}

}  // namespace
