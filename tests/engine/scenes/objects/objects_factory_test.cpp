/*
 * Verifies how ObjectsFactory turns catalogue resources and prefabs into scene objects. Each
 * newObject overload picks the object kind from the resource, appends it to one of eight per-kind
 * lists and returns a reference into that list. The fixture adds a sound, a music and a mouse
 * cursor resource to the scene catalogue. Sizes snapshots all list lengths, so each test can check
 * exactly which list grew. Failures are compared by their whole message, which is why the expected
 * prefixes repeat each overload's signature.
 */
#include "engine/scenes/objects/objects_factory.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scenes/objects/entry.hpp"
#include "support/scene_doubles.hpp"
#include "support/scene_fixture.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::Entry;
using Movra::Scenes::ModifierList;
using Movra::Scenes::Object;
using Movra::Scenes::ObjectAttributes;
using Movra::Scenes::ObjectsFactory;
using Movra::Scenes::ObjectType;

// Message prefix of the media overload, which takes attributes, a radius, an alpha and modifiers.
// Because whole texts are compared, any change to that signature changes these strings.
const std::string kMedia =
    "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, const "
    "std::optional<Movra::Scenes::ObjectAttributes>&, std::optional<int>, const "
    "std::optional<int>&, const std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";
// Prefix of the tile map overload, which takes the map by non-const reference.
const std::string kTiles =
    "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, std::vector<std::vector<int> >&, const "
    "std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";
// Prefix of the text overload, which takes the string to show.
const std::string kText =
    "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, const string&, const "
    "std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";

constexpr Position kAt{10, 20};
// Horizontal flip only; it shows which kinds keep the attributes they are given.
constexpr ObjectAttributes kFlipH{true, false};

/// The sizes of the factory's eight lists.
std::array<std::size_t, 8> Sizes(const ObjectsFactory& factory) {
    // Index order used by the tests: 0 image, 1 animation, 2 sound, 3 music, 4 tiles matrix, 5
    // images matrix, 6 text, 7 prefab.
    return {factory.GetImageObjects().size(),       factory.GetAnimationObjects().size(),
            factory.GetSoundObjects().size(),       factory.GetMusicObjects().size(),
            factory.GetTilesMatrixObjects().size(), factory.GetImagesMatrixObjects().size(),
            factory.GetTextObjects().size(),        factory.GetPrefabObjects().size()};
}

/// The scene objects' resources with a sound "beep", a music "tune" and a cursor "hand".
class ObjectsFactoryTest : public TestSupport::WithMixer<TestSupport::SceneObjectsTest> {
  protected:
    void SetUp() override {
        WithMixer::SetUp();
        // If the mixer fails to open, SetUp ends here, so no audio resource is loaded against a
        // closed mixer.
        if (HasFatalFailure()) {
            return;
        }
        // One 50 ms tone serves as the data of both the sound and the music resource.
        const std::string wav = (dir.Path() / "tone.wav").string();
        TestSupport::WriteToneWav(wav, 50);
        catalogue.parseSampleJson(
            wav,
            dir.Write("beep.json", R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0}]}})")
                .string(),
            {});
        catalogue.parseMusicJson(
            wav,
            dir.Write("tune.json", R"({"msx": {"musics": [{"name.id": "tune", "loop": 0}]}})")
                .string(),
            {});
        // A 4 by 4 graphic backs the cursor resource, which all three resource overloads below
        // refuse.
        const std::string cursor =
            WriteGraphics("hand", 4, 4, R"({"cursor": {"name.id": "hand"}})");
        catalogue.parseMouseCursorJson(cursor, (dir.Path() / "hand.json").string(), {});
    }

    const Movra::Resources::Object& Resource(const std::string& name) const {
        return Named(name).object();
    }

    ObjectsFactory factory;
    std::vector<std::string> log;
};

TEST_F(ObjectsFactoryTest, AMediaResourceBecomesItsKindOfObjectWithTheValuesItUses) {
    struct Case {
        const char* resource;
        ObjectType type;
        std::size_t list;
        bool takesFlips;
        std::function<Object&(const Entry&)> cast;
    };
    // list is the Sizes index that must grow by one. takesFlips says whether the given kFlipH
    // survives on the object, which holds only for images and animations.
    const Case cases[] = {
        {"red", ObjectType::Image, 0, true,
         [](const Entry& e) -> Object& { return e.imageObject(); }},
        {"walk", ObjectType::Animation, 1, true,
         [](const Entry& e) -> Object& { return e.animationObject(); }},
        {"beep", ObjectType::Sound, 2, false,
         [](const Entry& e) -> Object& { return e.soundObject(); }},
        {"tune", ObjectType::Music, 3, false,
         [](const Entry& e) -> Object& { return e.musicObject(); }},
        {"pair", ObjectType::ImagesMatrix, 5, false,
         [](const Entry& e) -> Object& { return e.imagesMatrixObject(); }},
    };
    const ModifierList modifiers = {std::make_shared<TestSupport::RecordingModifier>(log, "m")};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.resource);
        auto sizes = Sizes(factory);
        // The radius is left empty and the alpha set to 128, so the checks after the loop can see
        // what each kind does with those two values.
        Object& made =
            factory.newObject(Resource(test.resource), kAt, kFlipH, std::nullopt, 128, modifiers);
        ++sizes[test.list];
        // Comparing the whole array proves the call appended to exactly one list.
        EXPECT_EQ(Sizes(factory), sizes);
        EXPECT_EQ(made.GetType(), test.type);
        EXPECT_EQ(made.GetResourceId(), IdOf(test.resource));
        EXPECT_EQ(made.position, kAt);
        EXPECT_EQ(made.GetAttributes().flipH, test.takesFlips);
        // The modifiers are handed over as the same shared pointers.
        EXPECT_EQ(made.GetModifiers(), modifiers);
        const Entry entry(made);
        EXPECT_EQ(&test.cast(entry), &made);
        // None of these kinds casts to PrefabObject.
        EXPECT_THROW(entry.prefabObject(), std::bad_cast);
    }
    // The first image and sound were made without a radius and read back 0. The alpha of 128
    // reached both the image and the animation.
    EXPECT_EQ(factory.GetImageObjects()[0]->GetRadius(), 0);
    EXPECT_EQ(factory.GetImageObjects()[0]->GetAlpha(), 128);
    EXPECT_EQ(factory.GetAnimationObjects()[0]->GetAlpha(), 128);
    EXPECT_EQ(factory.GetSoundObjects()[0]->GetRadius(), 0);
    // A sound object keeps a radius of 40 when one is given.
    factory.newObject(Resource("beep"), kAt, std::nullopt, 40, std::nullopt, {});
    EXPECT_EQ(factory.GetSoundObjects()[1]->GetRadius(), 40);
}

TEST_F(ObjectsFactoryTest, AResourceOfAnotherOperationFailsAndAppendsNothing) {
    std::vector<std::vector<int>> tiles = {{0, 1}};
    const auto media = [&](const char* name) {
        // MessageOrNoThrow yields the exception's message, or the text "no throw" when the call
        // succeeds.
        return TestSupport::MessageOrNoThrow<std::runtime_error>([&] {
            factory.newObject(Resource(name), kAt, std::nullopt, std::nullopt, std::nullopt, {});
        });
    };
    const auto tileMap = [&](const char* name) {
        return TestSupport::MessageOrNoThrow<std::runtime_error>(
            [&] { factory.newObject(Resource(name), kAt, tiles, {}); });
    };
    const auto text = [&](const char* name) {
        return TestSupport::MessageOrNoThrow<std::runtime_error>(
            [&] { factory.newObject(Resource(name), kAt, std::string("AB"), {}); });
    };

    const auto before = Sizes(factory);
    // A font, a tile set or a cursor cannot become a media object, and the tile map overload
    // refuses cursors and fonts. The text overload instead demands a font.
    EXPECT_EQ(media("mono"), kMedia + " unsupported type");
    EXPECT_EQ(media("tiles"), kMedia + " unsupported type");
    EXPECT_EQ(media("hand"), kMedia + " unsupported type");
    EXPECT_EQ(tileMap("hand"), kTiles + " unsupported type");
    EXPECT_EQ(tileMap("mono"), kTiles + " unsupported type");
    EXPECT_EQ(text("hand"), kText + " resource must be Font type");
    EXPECT_EQ(text("tiles"), kText + " resource must be Font type");
    // A failing constructor appends nothing either.
    std::vector<std::vector<int>> ragged = {{0, 1}, {2}};
    // Rows of different lengths make the tiles constructor throw. As with the refused resources,
    // no list grows, which the size check below covers for every failure so far.
    EXPECT_THROW(factory.newObject(Resource("tiles"), kAt, ragged, {}), std::runtime_error);
    EXPECT_EQ(Sizes(factory), before);

    EXPECT_EQ(tileMap("tiles"), "no throw");
    EXPECT_EQ(text("mono"), "no throw");
    // Only the two successful calls added objects.
    EXPECT_EQ(factory.GetTilesMatrixObjects().size(), 1u);
    EXPECT_EQ(factory.GetTextObjects().size(), 1u);
    // The map is the object's own copy.
    tiles[0][0] = 3;
    // Changing the caller's map after the call leaves the stored tile untouched.
    EXPECT_EQ(factory.GetTilesMatrixObjects()[0]->GetTiles()[0][0], 0);
}

TEST_F(ObjectsFactoryTest, ReferencesStayValidAsTheListsGrow) {
    const Object& first =
        factory.newObject(Resource("red"), {0, 0}, std::nullopt, std::nullopt, std::nullopt, {});
    // A thousand appends would move the elements of a vector held by value. The lists hold
    // pointers instead, so the first reference still names the same object.
    for (int i = 1; i < 1000; ++i) {
        factory.newObject(Resource("red"), {i, 0}, std::nullopt, std::nullopt, std::nullopt, {});
    }
    ASSERT_EQ(factory.GetImageObjects().size(), 1000u);
    EXPECT_EQ(&first, factory.GetImageObjects().front().get());
    EXPECT_EQ(first.position, Position(0, 0));
}

TEST_F(ObjectsFactoryTest, EveryPrefabCallMakesANewPlacement) {
    const Movra::Scenes::Prefab prefab{
        {Movra::Scenes::ImageObject(IdOf("red"), {8, 0}, std::nullopt, -1, std::nullopt, {})}};
    // Each call builds a new placement from the same description, one with a horizontal flip and
    // one without.
    Object& first = factory.newObject(kAt, prefab, kFlipH, {});
    Object& second = factory.newObject(kAt, prefab, std::nullopt, {});
    EXPECT_NE(&first, &second);
    EXPECT_EQ(factory.GetPrefabObjects().size(), 2u);
    EXPECT_EQ(first.GetType(), ObjectType::Prefab);
    // A prefab placement has no resource of its own and reports id -1.
    EXPECT_EQ(first.GetResourceId(), -1);
    const auto& members = factory.GetPrefabObjects()[0]->GetMembers();
    ASSERT_EQ(members.size(), 1u);
    // The flip reached the placement's copy of the member, while the image in the prefab
    // description stayed unflipped.
    EXPECT_TRUE(std::get<Movra::Scenes::ImageObject>(members[0]).GetAttributes().flipH);
    EXPECT_FALSE(std::get<Movra::Scenes::ImageObject>(prefab.objects[0]).GetAttributes().flipH);
}

}  // namespace
