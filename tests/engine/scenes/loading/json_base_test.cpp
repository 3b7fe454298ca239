// The readers of object descriptions and modifier entries, called directly over the loading
// fixture's catalogue.
#include "engine/scenes/loading/json_base.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scenes/modifiers/animation_modifier.hpp"
#include "engine/scenes/modifiers/image_modifier.hpp"
#include "engine/scenes/modifiers/position_modifier.hpp"
#include "engine/scenes/modifiers/show_hide_modifier.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "support/scene_loading_fixture.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Size;
using Movra::Scenes::LoopDefinition;
using Movra::Scenes::ModifierLists;
using Movra::Scenes::ObjectAttributes;
using Movra::Scenes::ResourceModifier;
using TestSupport::MessageOrNoThrow;
using TestSupport::ThrownMessage;
using json = nlohmann::json;

// Every loop reader error is this signature followed by the message, so the failure cases below
// compare kParseLoop plus their text.
const std::string kParseLoop =
    "Movra::Scenes::LoopDefinition Movra::Scenes::JsonBase::ParseOptionalLoopDefinition(const "
    "json&, const Movra::Size&, const Movra::Size&) const";

// Calls the readers directly on the fixture's catalogue. The tests rely on "red" and "green" being
// images, on "walk" and "back" being animations, and on "hum" and "tiles" being kinds that a
// resource entry cannot switch.
class DescriptionReadersTest : public TestSupport::SceneLoadingTest {
  protected:
    /// The modifiers that the resource reader makes for one entry at the given positions of a
    /// description of resource.
    ModifierLists ResourceEntry(const std::string& entry, const std::string& resource,
                                const std::vector<Position>& positions = {{0, 0}},
                                const std::optional<ObjectAttributes>& attributes = {}) const {
        // Wraps the single entry in a "modifiers" array, the shape the reader takes, on an 8 by 8
        // grid, so a ".g" value of 2 means 16 pixels.
        const json description = {{"modifiers", json::array({json::parse(entry)})}};
        return readers.DetectAndParseResourceModifiers(description, Size(8, 8), positions,
                                                       attributes, Named(resource).object());
    }
    /// The values map of the one image modifier that a "resource" entry on "red" makes.
    ResourceModifier::ValuesMap ValuesMapOf(const std::string& values) const {
        const ModifierLists lists = ResourceEntry(
            R"({"type": "resource", "variable": "rifle.status", "values.map": )" + values + "}",
            "red");
        // Takes the first position's first modifier; the dynamic_cast on a reference throws
        // std::bad_cast if that modifier is not a ResourceModifier.
        return dynamic_cast<const ResourceModifier&>(*lists.at(0).at(0)).valuesMap;
    }

    Movra::Scenes::JsonBase readers;
};

TEST_F(DescriptionReadersTest, PositionsComeOwnFirstThenTheListInGridUnits) {
    struct Case {
        const char* description;
        std::vector<Position> positions;
    };
    // The description's own x and y come first when it has either of them, a missing coordinate
    // reads as 0, and ".g" keys count grid cells of 8, so {"x.g": 1, "y": 3} gives (8, 3). A
    // description with no coordinates, or one that is not an object, gives no positions.
    const Case cases[] = {
        {R"({"x": 5, "positions": [{"y": 7}]})", {{5, 0}, {0, 7}}},
        {R"({"y.g": 2})", {{0, 16}}},
        {R"({"positions": [{"x.g": 1, "y": 3}, {"x": -4}]})", {{8, 3}, {-4, 0}}},
        {R"({"positions": []})", {}},
        {R"({"r": 5})", {}},
        {"[1, 2]", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        EXPECT_EQ(readers.ParsePositions(json::parse(test.description), Size(8, 8)),
                  test.positions);
    }
    // A "positions" value that is not an array throws rather than being ignored.
    EXPECT_EQ(ThrownMessage<std::runtime_error>(
                  [&] { readers.ParsePositions(json::parse(R"({"positions": {}})"), Size(8, 8)); }),
              "'positions' must be an array");
}

TEST_F(DescriptionReadersTest, AttributesAreAbsentOnlyWithoutTheKey) {
    struct Case {
        const char* description;
        std::optional<ObjectAttributes> attributes;
    };
    // An absent key or a non-object description gives no attributes. A present key whose value is
    // null or not an object gives both flips false, and a missing flip key reads as false. The
    // pairs are written in the order flip.h, flip.v.
    const Case cases[] = {
        {R"({})", std::nullopt},
        {"5", std::nullopt},
        {R"({"attributes": null})", ObjectAttributes{false, false}},
        {R"({"attributes": [true]})", ObjectAttributes{false, false}},
        {R"({"attributes": {"flip.v": true}})", ObjectAttributes{false, true}},
        {R"({"attributes": {"flip.h": true, "flip.v": false}})", ObjectAttributes{true, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        EXPECT_EQ(readers.ParseObjectAttributes(json::parse(test.description)), test.attributes);
    }
    // A flip that is not a boolean throws nlohmann's type error 302.
    EXPECT_EQ(MessageOrNoThrow<json::type_error>([&] {
                  readers.ParseObjectAttributes(json::parse(R"({"attributes": {"flip.h": 1}})"));
              }),
              "[json.exception.type_error.302] type must be boolean, but is number");
}

TEST_F(DescriptionReadersTest, TheLoopTakesTheSizeAsItsStepsAndChecksEachPairOfForms) {
    const Size size(16, 10);
    const Size grid(8, 4);
    struct Case {
        const char* description;
        LoopDefinition loop;
    };
    // Values follow the keys x, y, step.x, step.y and perline.offset.x. Without a loop, the counts
    // are 1 and the steps 0, while loop true or {} takes the steps from the size, 16 by 10. Grid
    // keys scale by the 8 by 4 grid, so step.y.g -1 gives -4 and perline.offset.x.g 3 gives 24. An
    // x of 2.9 truncates to 2, and a y of true still gives 1.
    const Case cases[] = {
        {R"({})", {1, 1, 0, 0, 0}},
        {R"({"loop": true})", {1, 1, 16, 10, 0}},
        {R"({"loop": {}})", {1, 1, 16, 10, 0}},
        {R"({"loop": {"x": 3}})", {3, 1, 16, 10, 0}},
        {R"({"loop": {"x": 0, "y": -2}})", {0, -2, 16, 10, 0}},
        {R"({"loop": {"x": 2, "y": 2, "step.x": 8, "step.y": 4, "perline.offset.x": 2}})",
         {2, 2, 8, 4, 2}},
        {R"({"loop": {"step.x.g": 2, "step.y.g": -1, "perline.offset.x.g": 3}})",
         {1, 1, 16, -4, 24}},
        {R"({"loop": {"x": 2.9, "y": true}})", {2, 1, 16, 10, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        EXPECT_EQ(readers.ParseOptionalLoopDefinition(json::parse(test.description), size, grid),
                  test.loop);
    }
    struct Failure {
        const char* description;
        const char* text;
    };
    // Each failure defines both forms of one pair. Where two pairs clash, the message names step.x
    // before step.y and step.y before perline.offset.x, which shows the order of the checks.
    const Failure failures[] = {
        {R"({"loop": {"step.y": 1, "step.y.g": 1, "step.x": 1, "step.x.g": 1}})",
         "(..) 'step.x' && 'step.x.g' can't be defined simultaneously!"},
        {R"({"loop": {"step.y": 1, "step.y.g": 1, "perline.offset.x": 1,
                      "perline.offset.x.g": 1}})",
         "(..) 'step.y' && 'step.y.g' can't be defined simultaneously!"},
        {R"({"loop": {"perline.offset.x": 1, "perline.offset.x.g": 1}})",
         "(..) 'perline.offset.x' && 'perline.offset.x.g' can't be defined simultaneously!"},
    };
    for (const Failure& test : failures) {
        SCOPED_TRACE(test.description);
        EXPECT_EQ(ThrownMessage<std::runtime_error>([&] {
                      readers.ParseOptionalLoopDefinition(json::parse(test.description), size,
                                                          grid);
                  }),
                  kParseLoop + test.text);
    }
}

TEST_F(DescriptionReadersTest, TilesKeepTheirRowsAsWrittenAndNullCellsAreEmpty) {
    struct Case {
        const char* description;
        std::vector<std::vector<int>> tiles;
    };
    // A null cell becomes -1, a bare number becomes a one-cell row, a null row becomes empty, and
    // a null "data" gives no rows; rows keep their own lengths, ragged or empty.
    const Case cases[] = {
        {R"({"data": [[1, null, -1], []]})", {{1, -1, -1}, {}}},
        {R"({"data": []})", {}},
        {R"({"data": null})", {}},
        {R"({"data": [[0, 1], [2], 3, null]})", {{0, 1}, {2}, {3}, {}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        EXPECT_EQ(readers.ParseTilesMatrix(json::parse(test.description)), test.tiles);
    }
    // A description without "data" and one that is not an object both report the missing
    // attribute.
    for (const char* missing : {R"({"text": "a"})", "[[1]]"}) {
        EXPECT_EQ(ThrownMessage<std::runtime_error>(
                      [&] { readers.ParseTilesMatrix(json::parse(missing)); }),
                  "std::vector<std::vector<int> > Movra::Scenes::JsonBase::ParseTilesMatrix(const "
                  "json&) const Missing 'data' attribute for (TilesMatrix)");
    }
    EXPECT_EQ(readers.ParseText(json::parse(R"({"text": "AB"})")), "AB");
    // ParseText requires "text" in the same way, and its message names Font.
    EXPECT_EQ(ThrownMessage<std::runtime_error>(
                  [&] { readers.ParseText(json::parse(R"({"data": []})")); }),
              "std::string Movra::Scenes::JsonBase::ParseText(const json&) const missing 'text' "
              "attribute for (Font)");
}

TEST_F(DescriptionReadersTest, ValuesMapKeysAreTypedByTheirJsonType) {
    const Movra::Resources::Id red = IdOf("red");
    const Movra::Resources::Id green = IdOf("green");
    struct Case {
        const char* values;
        ResourceModifier::ValuesMap map;
    };
    // Each key takes the type of its JSON value, so 1, 1.0 and true make an int, a float and a
    // bool key. A repeated key keeps the later resource, green. A null value reads as int 0,
    // consistent with the int 2 beside it. The table holding an array value comes out as {0: red}.
    const Case cases[] = {
        {R"([{"value": 1, "resource.ref.id": "red"}])", {{1, red}}},
        {R"([{"value": 1.0, "resource.ref.id": "red"}])", {{1.0f, red}}},
        {R"([{"value": true, "resource.ref.id": "red"}])", {{true, red}}},
        {R"([{"value": "open", "resource.ref.id": "red"},
             {"value": "open", "resource.ref.id": "green"}])",
         {{std::string("open"), green}}},
        {R"([{"value": null, "resource.ref.id": "red"}, {"value": 2, "resource.ref.id": "green"}])",
         {{0, red}, {2, green}}},
        {R"([{"value": [1], "resource.ref.id": "green"}, {"value": 0, "resource.ref.id": "red"}])",
         {{0, red}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.values);
        EXPECT_EQ(ValuesMapOf(test.values), test.map);
    }
    // 1, 1.0 and true are three different keys, so no two of them make one table.
    for (const char* mixed : {R"([{"value": 1, "resource.ref.id": "red"},
                                 {"value": 1.0, "resource.ref.id": "green"}])",
                              R"([{"value": 1, "resource.ref.id": "red"},
                                 {"value": true, "resource.ref.id": "green"}])"}) {
        SCOPED_TRACE(mixed);
        EXPECT_THAT(ThrownMessage<std::invalid_argument>([&] { ValuesMapOf(mixed); }),
                    testing::EndsWith(" inconsistent key types of map"));
    }
}

TEST_F(DescriptionReadersTest, AResourceEntrySwitchesOnlyResourcesOfItsObjectsKind) {
    const char* imageEntry = R"({"type": "resource", "variable": "rifle.status", "delay": 7,
        "values.map": [{"value": 0, "resource.ref.id": "green"}]})";
    // Two positions give two ImageModifier instances rather than one shared instance.
    const ModifierLists images = ResourceEntry(imageEntry, "red", {{0, 0}, {5, 5}});
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NE(dynamic_cast<const Movra::Scenes::ImageModifier*>(images[0].at(0).get()), nullptr);
    EXPECT_NE(images[0].at(0), images[1].at(0)) << "one instance per position";
    // On an animation object, the same kind of entry makes an AnimationModifier instead.
    const ModifierLists animations = ResourceEntry(
        R"({"type": "resource", "variable": "rifle.status",
            "values.map": [{"value": 0, "resource.ref.id": "back"}]})",
        "walk");
    EXPECT_NE(dynamic_cast<const Movra::Scenes::AnimationModifier*>(animations[0].at(0).get()),
              nullptr);

    struct Failure {
        const char* entry;
        const char* resource;
        std::string text;
    };
    // Each mapped resource must be of the object's kind. The image "red" cannot switch to the
    // animation "walk", and the animation "back" accepts "walk" but fails on the image "green".
    const Failure failures[] = {
        {R"({"type": "resource", "variable": "rifle.status",
             "values.map": [{"value": 0, "resource.ref.id": "walk"}]})",
         "red", TestSupport::kResourceModifiers + " values.map resource 'walk' is not Image"},
        {R"({"type": "resource", "variable": "rifle.status",
             "values.map": [{"value": 0, "resource.ref.id": "walk"},
                            {"value": 1, "resource.ref.id": "green"}]})",
         "back", TestSupport::kResourceModifiers + " values.map resource 'green' is not Animation"},
        // The object's own type is checked first, once the whole map is read.
        {R"({"type": "resource", "variable": "rifle.status",
             "values.map": [{"value": 0, "resource.ref.id": "red"}]})",
         "hum", "unsupported type for ResourceModifier"},
        {R"({"type": "resource", "variable": "rifle.status", "values.map": []})", "tiles",
         "unsupported type for ResourceModifier"},
    };
    for (const Failure& test : failures) {
        SCOPED_TRACE(test.entry);
        EXPECT_EQ(
            ThrownMessage<std::runtime_error>([&] { ResourceEntry(test.entry, test.resource); }),
            test.text);
    }
    // An unknown mapped name fails before the object's type is looked at.
    EXPECT_THAT(ThrownMessage<std::invalid_argument>([&] {
                    ResourceEntry(R"({"type": "resource", "variable": "v",
                        "values.map": [{"value": 0, "resource.ref.id": "nothing"}]})",
                                  "hum");
                }),
                testing::EndsWith(" undefined name.id=nothing"));
}

TEST_F(DescriptionReadersTest, DelaysReachOnlyPositionModifiersAndNegativeOnesWrap) {
    // A delay of -1, stored as an unsigned 64-bit value, wraps to its maximum; the target x.g 2 on
    // the 8 by 8 grid gives (16, 0).
    const ModifierLists delayed = ResourceEntry(
        R"({"type": "position", "mode": "once", "time": 100, "delay": -1,
            "target": {"x.g": 2}})",
        "red");
    const auto& move = dynamic_cast<const Movra::Scenes::PositionModifier&>(*delayed[0].at(0));
    EXPECT_EQ(move.delay, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(move.to, Position(16, 0));
    EXPECT_EQ(move.time, 100u);

    // A show/hide entry with a delay is exactly one without: shown or hidden from the start.
    const auto showHide = [&](const char* entry) {
        const ModifierLists lists = ResourceEntry(entry, "red");
        // Builds an image object at the origin from the first position's modifiers, so the
        // show/hide state can be observed after a start and one draw.
        auto object = std::make_shared<Movra::Scenes::ImageObject>(
            IdOf("red"), Position(0, 0), std::nullopt, 0, std::nullopt, lists.at(0));
        // The variable is set before Start and Draw so the modifier has a value to act on; false
        // leaves the object Hidden, as the last check shows.
        Store().variables["riding.lift"] = false;
        object->Start();
        object->Draw(*renderer, TestSupport::Rect(0, 0, 320, 200), std::nullopt);
        const auto& modifier =
            dynamic_cast<const Movra::Scenes::ShowHideModifier&>(*object->GetModifiers().at(0));
        return std::make_tuple(modifier.delay, modifier.started, object->state);
    };
    // Compares the delay, the started flag and the object state as one tuple, so a delay of 500
    // must leave all three as if no delay had been written.
    EXPECT_EQ(showHide(R"({"type": "show.hide", "variable": "riding.lift", "delay": 500})"),
              showHide(R"({"type": "show.hide", "variable": "riding.lift"})"));
    EXPECT_EQ(std::get<2>(showHide(R"({"type": "show.hide", "variable": "riding.lift"})")),
              Movra::Scenes::ObjectState::Hidden);
}

TEST_F(DescriptionReadersTest, EveryEntryMakesOneInstancePerPositionInEntryOrder) {
    const json description = json::parse(R"({"modifiers": [
        {"type": "show.hide", "variable": "riding.lift"},
        {"type": "position", "mode": "pingpong", "time": 10, "target": {"x": 1},
         "attributes": {"flip.h": true}},
        {"type": "position", "mode": "loop", "time": 10, "target": {"y": 1}}]})");
    const std::vector<Position> positions = {{0, 0}, {4, 4}};
    const std::optional<ObjectAttributes> own = ObjectAttributes{false, true};
    // Passes the object's own flips, {false, true}, as the start flips for entries that carry
    // attributes.
    const ModifierLists lists =
        readers.DetectAndParsePrefabModifiers(description, Size(8, 8), positions, own);
    // The sharing pattern numbers each distinct instance, so six different numbers mean no
    // modifier is shared between positions or entries.
    EXPECT_EQ(TestSupport::SharingPattern(lists),
              (std::vector<std::vector<int>>{{0, 1, 2}, {3, 4, 5}}));
    for (std::size_t k = 0; k < positions.size(); ++k) {
        SCOPED_TRACE(k);
        using Movra::Scenes::PositionModifier;
        // The entry with attributes starts from the object's own flips and ends at the entry's
        // flip.h true, flip.v false; the entry without attributes keeps both absent.
        const auto& flipping = dynamic_cast<const PositionModifier&>(*lists[k].at(1));
        EXPECT_EQ(flipping.from, positions[k]) << "each moves from its own position";
        EXPECT_EQ(flipping.fromAttributes, own);
        EXPECT_EQ(flipping.toAttributes, (ObjectAttributes{true, false}));
        const auto& plain = dynamic_cast<const PositionModifier&>(*lists[k].at(2));
        EXPECT_EQ(plain.fromAttributes, std::nullopt);
        EXPECT_EQ(plain.toAttributes, std::nullopt);
    }
    // Without an object's own flips, the start flips stay absent.
    const ModifierLists unflipped =
        readers.DetectAndParsePrefabModifiers(description, Size(8, 8), positions, std::nullopt);
    EXPECT_EQ(
        dynamic_cast<const Movra::Scenes::PositionModifier&>(*unflipped[0].at(1)).fromAttributes,
        std::nullopt);

    struct Empty {
        const char* description;
        std::size_t positions;
    };
    // An empty "modifiers" array, a missing "modifiers" key or a non-object description still
    // gives one empty list per position.
    for (const Empty& test :
         {Empty{R"({"modifiers": []})", 3}, Empty{R"({"x": 1})", 2}, Empty{"7", 1}}) {
        SCOPED_TRACE(test.description);
        const ModifierLists none = readers.DetectAndParsePrefabModifiers(
            json::parse(test.description), Size(1, 1), std::vector<Position>(test.positions),
            std::nullopt);
        EXPECT_EQ(none, ModifierLists(test.positions));
    }
}

}  // namespace
