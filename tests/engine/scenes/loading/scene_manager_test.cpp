// The scene manager over the loading fixture's catalogue: how descriptions expand into objects,
// which fault of a description is reported, what a scene file makes, and how the manager ends.
#include "engine/scenes/loading/scene_manager.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/app/release_order.hpp"
#include "engine/scenes/modifiers/position_modifier.hpp"
#include "engine/scenes/objects/sound_object.hpp"
#include "support/scene_loading_fixture.hpp"
#include "support/shapes.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::Layer;
using Movra::Scenes::LayerDrawOrder;
using Movra::Scenes::ModifierList;
using Movra::Scenes::Scene;
using TestSupport::FactorySizes;
using TestSupport::LoadingScene;
using TestSupport::MessageOrNoThrow;
using TestSupport::ThrownMessage;
using json = nlohmann::json;
using Sizes = std::array<std::size_t, 8>;

// Appended to the layer or prefab context prefix, so it starts with a space; the same wording is
// expected whether the object stands in a layer or is a prefab member.
const std::string kAlpha =
    " 'alpha' attribute can be defined only for graphics media (Image/Animation) of Font";
// Expected text for a description that gives both 'r' and 'r.g'; the check compares whole strings,
// so any change to the thrower's signature text breaks the matching cases.
const std::string kRadiusBoth =
    "std::optional<int> Movra::JsonBase::ParseRadius(const json&, const "
    "std::optional<Movra::Size>&, bool) const(..) 'r' && 'r.g' can't be defined simultaneously!";
// Ends inside an open quote on purpose: each case appends the clashing key pair, for example
// "step.x' && 'step.x.g' can't be defined simultaneously!".
const std::string kLoopBoth =
    "Movra::Scenes::LoopDefinition Movra::Scenes::JsonBase::ParseOptionalLoopDefinition(const "
    "json&, const Movra::Size&, const Movra::Size&) const(..) '";
// The JSON library's own error when "flip.h" is given as the number 1 instead of a boolean, so
// attributes are read with a plain boolean conversion.
const std::string kNotBoolean =
    "[json.exception.type_error.302] type must be boolean, but is number";
// Reported for a layer object naming "hand" only once every description check has passed and the
// factory is asked for it; a prefab member naming the same resource gets the prefab's "unsupported
// resource type" instead.
const std::string kMediaObject =
    "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, const "
    "std::optional<Movra::Scenes::ObjectAttributes>&, std::optional<int>, const "
    "std::optional<int>&, const std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&) "
    "unsupported type";

/// The prefab "duo" (red at the origin, green 8 to the right) and the empty prefab "none".
constexpr const char* kPrefabs = R"({"prefabs": [
    {"name.id": "duo", "objects": [{"resource.ref.id": "red"},
                                   {"resource.ref.id": "green", "x": 8}]},
    {"name.id": "none", "objects": []}]})";

// Extends the loading fixture with the "duo" and "none" prefabs, so every test here can place a
// prefab next to plain resources from the fixture's catalogue.
class SceneManagerTest : public TestSupport::SceneLoadingTest {
  protected:
    // Runs the base setup first because the prefab manager lives in the manager that the base
    // fixture builds.
    void SetUp() override {
        SceneLoadingTest::SetUp();
        // A fatal failure in the base setup ends setup here, so the prefabs are parsed only over a
        // fixture whose setup succeeded.
        if (HasFatalFailure()) {
            return;
        }
        // Outside the prefab folder, which the tests' own loads read.
        manager->prefabManager.parseJson(dir.Write("fixture.json", kPrefabs).string());
    }

    /// A layer read from objects given as JSON text.
    Layer ReadLayer(const std::string& objects) {
        // Objects made while reading the layer go into manager->objectsFactory, which is why the
        // tests compare FactorySizes before and after a read.
        return manager->ParseSceneLayer(TestSupport::SceneLoadingTest::LayerJson(objects));
    }
    /// The prefab made of the members given as JSON text.
    std::shared_ptr<Movra::Scenes::Prefab> ReadMembers(const std::string& members) {
        // Gives only an "objects" key, with no name.id, so the same member descriptions can be
        // read in the prefab context that the cases call PrefabMember.
        return manager->prefabManager.ParsePrefab({{"objects", json::parse(members)}});
    }

    // Keeps the layer's stored order; the draw-order test shows that this order is sorted when a
    // layer sets "draw.order".
    static std::vector<Position> Positions(const Layer& layer) {
        std::vector<Position> positions;
        for (const auto& entry : layer.objects) {
            positions.push_back(entry.object().position);
        }
        return positions;
    }
    // One list per object so SharingPattern can tell which objects hold the very same modifier
    // instances.
    static std::vector<ModifierList> Modifiers(const Layer& layer) {
        std::vector<ModifierList> lists;
        for (const auto& entry : layer.objects) {
            lists.push_back(entry.object().GetModifiers());
        }
        return lists;
    }
};

// Each case reads one objects array either as a layer or as prefab members and checks positions,
// modifier sharing and how many objects each factory list gains; the order is position, then
// column, then line.
TEST_F(SceneManagerTest, DescriptionsExpandByPositionThenColumnThenLine) {
    // Layer reads go through ParseSceneLayer and make factory objects; PrefabMember reads go
    // through ParsePrefab and are checked through the members.
    enum class Context { Layer, PrefabMember };
    struct Case {
        const char* what;
        Context context;
        const char* objects;
        // Expected positions in the order the objects come out, which is the expansion order under
        // test.
        std::vector<Position> positions;
        // One entry per object: objects with equal numbers share modifier instances, and objects
        // without modifiers have empty entries.
        std::vector<std::vector<int>> sharing;
        // How many objects each of the factory's eight lists gains; the cases place red in list 0,
        // hum in list 2 and prefab placements in list 7, and an empty value means nothing is
        // added.
        Sizes made;
    };
    const std::string loop2x2 =
        R"("loop": {"x": 2, "y": 2, "step.x": 8, "step.y": 4, "perline.offset.x": 2})";
    // The same loop laid on a resource, on the "duo" placement and on a prefab member; the member
    // has no x or y because members may omit their position.
    const std::string onRed = R"([{"resource.ref.id": "red", "x": 0, "y": 0, )" + loop2x2 + "}]";
    const std::string onDuo = R"([{"resource.ref.id": "duo", "x": 0, "y": 0, )" + loop2x2 + "}]";
    const std::string inPrefab = R"([{"resource.ref.id": "red", )" + loop2x2 + "}]";
    // Worked cases: without "step.x", copies of "wide" move by its 16 pixel width, 10, 26, 42; an
    // own x of 5 comes before the list entry {"y": 7}, which becomes (0,7); "y.g" 2 on the layer
    // grid becomes 16; loop x 0 and y -1 make nothing while "loop": true makes one copy; copies of
    // a placement without steps stay at (4,4); in members, cells are pixels, so "x.g" 3 is 3.
    const std::vector<Case> cases = {
        {"copies of a 16 pixels wide image stand edge to edge",
         Context::Layer,
         R"([{"resource.ref.id": "wide", "x": 10, "y": 0, "loop": {"x": 3}}])",
         {{10, 0}, {26, 0}, {42, 0}},
         {{}, {}, {}},
         {3, 0, 0, 0, 0, 0, 0, 0}},
        {"the lines of a resource object shift by the per-line offset",
         Context::Layer,
         onRed.c_str(),
         {{0, 0}, {2, 4}, {8, 0}, {10, 4}},
         {{}, {}, {}, {}},
         {4, 0, 0, 0, 0, 0, 0, 0}},
        {"the lines of a prefab placement do not",
         Context::Layer,
         onDuo.c_str(),
         {{0, 0}, {0, 4}, {8, 0}, {8, 4}},
         {{}, {}, {}, {}},
         {0, 0, 0, 0, 0, 0, 0, 4}},
        {"nor do the lines of a prefab member",
         Context::PrefabMember,
         inPrefab.c_str(),
         {{0, 0}, {0, 4}, {8, 0}, {8, 4}},
         {{}, {}, {}, {}},
         {}},
        {"the own position comes before the list",
         Context::Layer,
         R"([{"resource.ref.id": "red", "x": 5, "positions": [{"y": 7}]}])",
         {{5, 0}, {0, 7}},
         {{}, {}},
         {2, 0, 0, 0, 0, 0, 0, 0}},
        {"grid units of the layer's grid",
         Context::Layer,
         R"([{"resource.ref.id": "hum", "y.g": 2, "r.g": 3}])",
         {{0, 16}},
         {{}},
         {0, 0, 1, 0, 0, 0, 0, 0}},
        {"each position has its instances, its loop copies share them",
         Context::Layer,
         R"([{"resource.ref.id": "red", "positions": [{"x": 0}, {"x": 100}], "loop": {"x": 3},
              "modifiers": [{"type": "show.hide", "variable": "riding.lift"}]}])",
         {{0, 0}, {8, 0}, {16, 0}, {100, 0}, {108, 0}, {116, 0}},
         {{0}, {0}, {0}, {1}, {1}, {1}},
         {6, 0, 0, 0, 0, 0, 0, 0}},
        {"counts of 0 or less make nothing, a loop that is no object one copy",
         Context::Layer,
         R"([{"resource.ref.id": "red", "x": 1, "loop": {"x": 0}},
             {"resource.ref.id": "red", "x": 2, "loop": true},
             {"resource.ref.id": "red", "x": 3, "loop": {"x": 2, "y": -1}}])",
         {{2, 0}},
         {{}},
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"a placement's copies without steps stack on one point",
         Context::Layer,
         R"([{"resource.ref.id": "duo", "x": 4, "y": 4, "loop": {"x": 3},
              "modifiers": [{"type": "position", "mode": "loop", "time": 10,
                             "target": {"x": 0}}]}])",
         {{4, 4}, {4, 4}, {4, 4}},
         {{0}, {0}, {0}},
         {0, 0, 0, 0, 0, 0, 0, 3}},
        {"members without a position stand at the origin; cells are pixels",
         Context::PrefabMember,
         R"([{"resource.ref.id": "red"},
             {"resource.ref.id": "green", "x.g": 3, "positions": [{"y.g": 2}]}])",
         {{0, 0}, {3, 0}, {0, 2}},
         {{}, {}, {}},
         {}},
        {"member copies stand edge to edge and share per position",
         Context::PrefabMember,
         R"([{"resource.ref.id": "wide", "loop": {"x": 3}},
             {"resource.ref.id": "red", "positions": [{"x": 0}, {"x": 50}],
              "loop": {"x": 2, "step.x": 1},
              "modifiers": [{"type": "show.hide", "variable": "riding.lift"}]}])",
         {{0, 0}, {16, 0}, {32, 0}, {0, 0}, {1, 0}, {50, 0}, {51, 0}},
         {{}, {}, {}, {0}, {0}, {1}, {1}},
         {}},
        {"every kind of resource goes to its own list",
         Context::Layer,
         R"([{"resource.ref.id": "mono", "x": 0, "text": "AB"},
             {"resource.ref.id": "tiles", "x": 0, "data": [[0]]},
             {"resource.ref.id": "walk", "x": 0}, {"resource.ref.id": "tune", "x": 0},
             {"resource.ref.id": "pair", "x": 0}, {"resource.ref.id": "none", "x": 0}])",
         std::vector<Position>(6, Position(0, 0)),
         std::vector<std::vector<int>>(6),
         {0, 1, 0, 1, 1, 1, 1, 1}},
    };
    // Every case runs on the same manager, so expected sizes start from whatever earlier cases
    // have left in the factory.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Sizes expected = FactorySizes(manager->objectsFactory);
        // Adds the case's increments list by list; an empty "made" (member cases) is all zeros, so
        // member reads must add nothing to the factory.
        for (std::size_t list = 0; list < expected.size(); ++list) {
            expected[list] += test.made[list];
        }
        if (test.context == Context::Layer) {
            // Layer objects carry their final positions, so both checks read the layer directly.
            const Layer layer = ReadLayer(test.objects);
            EXPECT_EQ(Positions(layer), test.positions);
            EXPECT_EQ(TestSupport::SharingPattern(Modifiers(layer)), test.sharing);
        } else {
            // Members are inspected through support helpers that give each member's position and
            // modifiers.
            const auto prefab = ReadMembers(test.objects);
            std::vector<Position> positions;
            std::vector<ModifierList> lists;
            for (const auto& member : prefab->objects) {
                positions.push_back(TestSupport::MemberPosition(member));
                lists.push_back(TestSupport::MemberModifiers(member));
            }
            EXPECT_EQ(positions, test.positions);
            EXPECT_EQ(TestSupport::SharingPattern(lists), test.sharing);
        }
        // Checks that each list grew by exactly the case's counts, which catches an object made in
        // the wrong list as well as extra or missing ones.
        EXPECT_EQ(FactorySizes(manager->objectsFactory), expected);
    }

    // The radius in cells is the grid's width in pixels, and a loop's position modifier moves
    // every copy along the path from the description's own position.
    const Layer sound = ReadLayer(R"([{"resource.ref.id": "hum", "x": 0, "r.g": 3}])");
    // Three cells of the layer grid give 24, the same 8 pixel cell that turns "y.g" 2 into 16
    // above.
    EXPECT_EQ(sound.objects.at(0).soundObject().GetRadius(), 24);
    const Layer moving = ReadLayer(R"([{"resource.ref.id": "red", "x": 8, "loop": {"x": 2},
        "modifiers": [{"type": "position", "mode": "once", "time": 10, "target": {"x.g": 4}}]}])");
    // Takes the second copy's modifier: its path starting at (8,0), the description's own x,
    // rather than at the copy's place shows that copies share one path; "x.g" 4 gives the target
    // 32.
    const auto& path =
        dynamic_cast<const Movra::Scenes::PositionModifier&>(*Modifiers(moving)[1].at(0));
    EXPECT_EQ(path.from, Position(8, 0));
    EXPECT_EQ(path.to, Position(32, 0));
}

// Each case adds the next fault in the reading order to one already present, so only the earlier
// fault may be reported.
TEST_F(SceneManagerTest, OfTwoFaultsTheOneReadFirstIsReported) {
    enum class Context { LayerObject, Placement, Member };
    struct Case {
        Context context;
        const char* description;
        std::string message;
    };
    // Context prefixes from the support code, joined to the message of each fault that the layer
    // or prefab reader reports itself.
    const std::string& layer = TestSupport::kParseSceneLayer;
    const std::string& prefab = TestSupport::kParsePrefab;
    // Joined to the resource or prefab modifier prefix, depending on what the description names.
    const std::string modifiersNotArray = "(..) 'modifiers' must be an array!";
    // A placement with loop x 50001 counts 100002 objects because "duo" has two members; "hand"
    // with loop x 0 makes nothing, so the unsupported type is never met; a placement ignores r,
    // alpha, data and text; a member naming the prefab "duo" fails because members must name a
    // resource.
    const std::vector<Case> cases = {
        // A resource object in a layer: name, positions, radius, alpha, attributes, tiles or
        // text, loop, modifiers, count, objects.
        {Context::LayerObject, R"({"resource.ref.id": "nothing", "r": 1, "r.g": 1})",
         layer + " unknown resource.ref.id, not a resource not a scene prefab"},
        {Context::LayerObject, R"({"resource.ref.id": "red", "positions": {}, "r": 1, "r.g": 1})",
         "'positions' must be an array"},
        {Context::LayerObject, R"({"resource.ref.id": "hum", "alpha": 5})",
         layer + " missing position(s)"},
        {Context::LayerObject, R"({"resource.ref.id": "hum", "x": 0, "r": 1, "r.g": 1,
                                   "alpha": 5})",
         kRadiusBoth},
        {Context::LayerObject, R"({"resource.ref.id": "hum", "x": 0, "alpha": 5,
                                   "attributes": {"flip.h": 1}})",
         layer + kAlpha},
        {Context::LayerObject, R"({"resource.ref.id": "tiles", "x": 0,
                                   "attributes": {"flip.h": 1}})",
         kNotBoolean},
        {Context::LayerObject, R"({"resource.ref.id": "mono", "x": 0,
                                   "loop": {"step.x": 1, "step.x.g": 1}})",
         "std::string Movra::Scenes::JsonBase::ParseText(const json&) const missing 'text' "
         "attribute for (Font)"},
        {Context::LayerObject, R"({"resource.ref.id": "red", "x": 0,
                                   "loop": {"step.x": 1, "step.x.g": 1}, "modifiers": {}})",
         kLoopBoth + "step.x' && 'step.x.g' can't be defined simultaneously!"},
        {Context::LayerObject, R"({"resource.ref.id": "hand", "x": 0, "modifiers": {}})",
         TestSupport::kResourceModifiers + modifiersNotArray},
        {Context::LayerObject, R"({"resource.ref.id": "hand", "x": 0, "loop": {"x": 100001}})",
         layer + " too many objects (100001), required <= 100000"},
        {Context::LayerObject, R"({"resource.ref.id": "hand", "x": 0})", kMediaObject},
        {Context::LayerObject, R"({"resource.ref.id": "hand", "x": 0, "loop": {"x": 0}})",
         "no throw"},
        // A prefab placement: positions, attributes, loop, modifiers, count; nothing else read.
        {Context::Placement, R"({"resource.ref.id": "duo", "attributes": {"flip.h": 1}})",
         layer + " missing position(s)"},
        {Context::Placement, R"({"resource.ref.id": "duo", "x": 0, "attributes": {"flip.h": 1},
                                 "loop": {"step.y": 1, "step.y.g": 1}})",
         kNotBoolean},
        {Context::Placement, R"({"resource.ref.id": "duo", "x": 0,
                                 "loop": {"step.y": 1, "step.y.g": 1}, "modifiers": {}})",
         kLoopBoth + "step.y' && 'step.y.g' can't be defined simultaneously!"},
        {Context::Placement, R"({"resource.ref.id": "duo", "x": 0, "modifiers": {},
                                 "loop": {"x": 100001}})",
         TestSupport::kPrefabModifiers + modifiersNotArray},
        {Context::Placement, R"({"resource.ref.id": "duo", "x": 0,
                                 "modifiers": [{"type": "resource"}]})",
         "unsupported modifier type for Prefab"},
        {Context::Placement, R"({"resource.ref.id": "duo", "x": 0, "loop": {"x": 50001}})",
         layer + " too many objects (100002), required <= 100000"},
        {Context::Placement, R"({"resource.ref.id": "duo", "x": 0, "r": 1, "r.g": 1,
                                 "alpha": "a", "data": 5, "text": 1})",
         "no throw"},
        // A prefab member: the name must be a resource, positions may be missing.
        {Context::Member, R"({"resource.ref.id": "duo", "alpha": 5})",
         "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const string&) "
         "const undefined name.id=duo"},
        {Context::Member, R"({"resource.ref.id": "hum", "alpha": 5, "attributes": {"flip.h": 1}})",
         prefab + kAlpha},
        {Context::Member, R"({"resource.ref.id": "hum", "positions": {}, "alpha": 5})",
         "'positions' must be an array"},
        {Context::Member, R"({"resource.ref.id": "mono", "loop": {"step.x": 1, "step.x.g": 1}})",
         "std::string Movra::Scenes::JsonBase::ParseText(const json&) const missing 'text' "
         "attribute for (Font)"},
        {Context::Member, R"({"resource.ref.id": "hand", "modifiers": {}})",
         TestSupport::kResourceModifiers + modifiersNotArray},
        {Context::Member, R"({"resource.ref.id": "hand", "loop": {"x": 100001}})",
         prefab + " too many objects (100001), required <= 100000"},
        {Context::Member, R"({"resource.ref.id": "hand"})", prefab + " unsupported resource type"},
        {Context::Member, R"({"resource.ref.id": "hand", "loop": {"x": 0}})", "no throw"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        // Each description is wrapped into a one-element array, the form both readers take.
        const std::string objects = std::string("[") + test.description + "]";
        // Taken before the read so a failing description can be shown to have made no object, not
        // even one from an earlier step.
        const Sizes before = FactorySizes(manager->objectsFactory);
        // MessageOrNoThrow gives the caught exception's message, or "no throw" when the call
        // returns, so passing cases sit in the same table.
        EXPECT_EQ(MessageOrNoThrow<std::exception>([&] {
                      if (test.context == Context::Member) {
                          ReadMembers(objects);
                      } else {
                          ReadLayer(objects);
                      }
                  }),
                  test.message);
        // A reported fault must leave the factory unchanged, including faults found only after the
        // count was known.
        if (test.message != "no throw") {
            EXPECT_EQ(FactorySizes(manager->objectsFactory), before) << "no object was made";
        }
    }
}

// The scene has an unknown name.id, a number as its name and an unknown resource after a good one;
// only the id fault is reported.
TEST_F(SceneManagerTest, ASceneFileIsCheckedForItsIdBeforeAnythingElse) {
    json scene = SceneJson(json::parse(R"([{"resource.ref.id": "red", "x": 0},
                                           {"resource.ref.id": "nothing", "x": 0}])"));
    scene["scene"]["name.id"] = "elsewhere";
    scene["name"] = 5;
    WriteScene("elsewhere.json", scene.dump());
    // Captures standard error for the rest of the test, so anything the load writes there stays
    // out of the test's output.
    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_EQ(ThrownMessage<std::runtime_error>([&] { Load(); }),
              "T Movra::Scenes::SceneManagerCore<T>::checkNameId(const json&) const [with T = "
              "SceneId; json = nlohmann::json_abi_v3_11_3::basic_json<>] undefined "
              "name.id=elsewhere");
    // Not even the valid red object ahead of the unknown one was made, so the id is checked before
    // any layer is read.
    EXPECT_EQ(FactorySizes(manager->objectsFactory), Sizes{}) << "no object was made";
}

// Checks how layer groups, names, indexes and draw orders are read, and which fields a layer
// without objects skips.
TEST_F(SceneManagerTest, LayerGroupsIndexesAndDrawOrdersAreReadAsTheFileSays) {
    json scene = SceneJson();
    // Backgrounds given as an object rather than a list add no layer: the loaded scene keeps only
    // its one "empty" layer.
    scene["scene"]["backgrounds"] = json::parse(R"({"name.id": "ignored"})");
    WriteScene("a.json", scene.dump());
    Load();
    const Scene& bare = manager->scenes.at(LoadingScene::Main);
    ASSERT_EQ(bare.layers.size(), 1u);
    EXPECT_EQ(bare.layers[0].name, "empty");
    EXPECT_EQ(bare.layers[0].directionMultiplier, Position(0, 0));
    EXPECT_EQ(bare.backgroundCount, 0u);
    EXPECT_EQ(bare.layerIndexes, (std::map<std::string, unsigned>{{"empty", 0}}));

    // A name in both groups indexes the foreground; a layer without objects reads neither its
    // draw order nor its grid.
    const Scene named = manager->ParseScene(json::parse(R"({"name": "n", "scene": {
        "move.zone": {"grid.definition": {"width": 1, "height": 1},
                      "offset": {"x": 0}, "size": {"width": 400, "height": 300}},
        "camera": {"grid.definition": {"width": 1, "height": 1},
                   "zero.position": {"x": 0, "y": 0}, "position": {"y": 0},
                   "limit.zone": {"offset": {"x": 0}, "size": {"width": 400, "height": 300}},
                   "inner.move.zone": {"offset": {"x": 10}, "size": {"width": 10, "height": 10}}},
        "player.init.position": {"x": 1, "y": 2},
        "backgrounds": [{"name.id": "same", "direction.multiplier": {"x": 5, "y": 5}},
                        {"name.id": "b", "direction.multiplier": {"x": 10, "y": 10},
                         "draw.order": 1}],
        "playfield": {"name.id": "p", "direction.multiplier": {"x": 10, "y": 10},
                      "description": "the hero's layer"},
        "foregrounds": [{"name.id": "same", "direction.multiplier": {"x": 10, "y": 10}}]}})"));
    // "same" appears as layer 0 and layer 3, and the later foreground index replaces the
    // background one in the map.
    EXPECT_EQ(named.layerIndexes,
              (std::map<std::string, unsigned>{{"same", 3}, {"b", 1}, {"p", 2}}));
    EXPECT_EQ(named.playerInitPosition, Position(1, 2));
    // Grid cells of 1 pixel and an offset without y give the zone (0,0,400,300).
    EXPECT_EQ(named.moveZone, Movra::Zone(TestSupport::Rect(0, 0, 400, 300)));
    // The background also named "same" is still kept as layer 0 with its own multiplier; only its
    // index entry was replaced.
    EXPECT_EQ(named.layers[0].directionMultiplier, Position(5, 5));

    struct Order {
        const char* order;
        std::optional<LayerDrawOrder> expected;
        std::vector<Position> positions;
    };
    // Without an order the file order stays; "default" and "left.to.right" sort by y and then x
    // ascending, so (3,5) comes before (10,5) and (0,9) comes last; "right.to.left" sorts by y and
    // then x descending.
    const Order orders[] = {
        {nullptr, std::nullopt, {{10, 5}, {0, 9}, {3, 5}}},
        {"default", LayerDrawOrder::LeftToRight, {{3, 5}, {10, 5}, {0, 9}}},
        {"left.to.right", LayerDrawOrder::LeftToRight, {{3, 5}, {10, 5}, {0, 9}}},
        {"right.to.left", LayerDrawOrder::RightToLeft, {{10, 5}, {3, 5}, {0, 9}}},
    };
    for (const Order& test : orders) {
        SCOPED_TRACE(test.order == nullptr ? "none" : test.order);
        json layer = LayerJson(R"([{"resource.ref.id": "red", "x": 10, "y": 5},
                                   {"resource.ref.id": "red", "x": 0, "y": 9},
                                   {"resource.ref.id": "red", "x": 3, "y": 5}])");
        if (test.order != nullptr) {
            layer["draw.order"] = test.order;
        }
        const Layer read = manager->ParseSceneLayer(layer);
        EXPECT_EQ(read.drawOrder, test.expected);
        EXPECT_EQ(Positions(read), test.positions);
    }
    // An "objects" key holding an empty array still makes the layer read its draw order and grid,
    // unlike the layers above that have no key.
    json numbered = LayerJson("[]");
    numbered["draw.order"] = 1;
    EXPECT_EQ(ThrownMessage<json::type_error>([&] { manager->ParseSceneLayer(numbered); }),
              "[json.exception.type_error.302] type must be string, but is number");
    json gridless = LayerJson("[]");
    gridless.erase("grid.definition");
    EXPECT_EQ(ThrownMessage<json::out_of_range>([&] { manager->ParseSceneLayer(gridless); }),
              "[json.exception.out_of_range.403] key 'grid.definition' not found");
}

// "red" names both a fixture resource and a prefab loaded from its own file; the layer object
// becomes an image, so the resource wins.
TEST_F(SceneManagerTest, ANameOfAResourceAndAPrefabIsTheResource) {
    manager->prefabManager.parseJson(
        WritePrefabs("red.json", R"({"prefabs": [{"name.id": "red", "objects": []}]})"));
    ASSERT_TRUE(manager->prefabManager.prefabs.contains("red"));
    const Layer layer = ReadLayer(R"([{"resource.ref.id": "red", "x": 0}])");
    EXPECT_EQ(FactorySizes(manager->objectsFactory), (Sizes{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_NO_THROW(layer.objects.at(0).imageObject());
}

// Two files share the id test.scene; the test expects a.json to be read before b.json, so b.json's
// scene is the one dropped, with a warning naming its path.
TEST_F(SceneManagerTest, TheFirstSceneOfAnIdStaysAndTheLaterOneIsDroppedAloud) {
    WriteScene("a.json", SceneWithObjects(R"([{"resource.ref.id": "red", "x": 1, "y": 1}])"));
    const std::string second =
        WriteScene("b.json", SceneWithObjects(R"([{"resource.ref.id": "green", "x": 2}])"));
    json other = SceneJson();
    other["scene"]["name.id"] = "other.scene";
    WriteScene("c.json", other.dump());
    TestSupport::StreamCapture errors(std::cerr);
    Load();
    EXPECT_EQ(errors.Text(),
              "Warning: scene 'test.scene' of " + second + " dropped, the id is loaded already\n");
    ASSERT_EQ(manager->scenes.size(), 2u);
    const Scene& kept = manager->scenes.at(LoadingScene::Main);
    // The kept scene's first object is red from a.json, not green from b.json.
    EXPECT_EQ(kept.layers.at(0).objects.at(0).object().GetResourceId(), IdOf("red"));
    EXPECT_EQ(manager->scenes.at(LoadingScene::Other).name, "Test scene");
    // The dropped scene's objects were made and stay with the factory.
    EXPECT_EQ(FactorySizes(manager->objectsFactory), (Sizes{2, 0, 0, 0, 0, 0, 0, 0}));
}

// Loads a scene that uses every layer group, kind of resource, modifier and unit, then plays a
// copy for three frames.
TEST_F(SceneManagerTest, AFullSceneLoadsAsWrittenAndACopyStartsAndDraws) {
    WritePrefabs("lamps.json", R"({"prefabs": [{"name.id": "lamp", "objects": [
        {"resource.ref.id": "walk", "attributes": {"flip.v": true},
         "modifiers": [{"type": "show.hide", "variable": "riding.lift"}]},
        {"resource.ref.id": "hum", "x": 4, "r": 40}]}]})");
    WriteScene("full.json", R"({"name": "Full", "scene": {
        "name.id": "test.scene",
        "move.zone": {"grid.definition": {"width": 16, "height": 16},
                      "offset": {"x": 0, "y": 0}, "size": {"width.g": 40, "height.g": 25}},
        "camera": {"grid.definition": {"width": 16, "height": 16},
                   "zero.position": {"x": 0, "y": 0}, "position": {"x.g": 1, "y": 0},
                   "limit.zone": {"offset": {"x": 0, "y": 0},
                                  "size": {"width.g": 40, "height.g": 25}},
                   "inner.move.zone": {"offset": {"x": 100, "y": 60},
                                       "size": {"width": 120, "height": 80}}},
        "player.init.position": {"x": 40, "y": 100},
        "backgrounds": [
          {"name.id": "back:tiles", "direction.multiplier": {"x": 10, "y": 10},
           "grid.definition": {"width": 16, "height": 16},
           "objects": [{"resource.ref.id": "tiles", "x": 0, "y": 0, "data": [[0, 1], [2, null]]}]},
          {"name.id": "back:decor", "description": "switches and lamps",
           "direction.multiplier": {"x": 10, "y": 10}, "draw.order": "default",
           "grid.definition": {"width": 8, "height": 8},
           "objects": [
             {"resource.ref.id": "red", "x.g": 30, "y.g": 5,
              "modifiers": [{"type": "resource", "variable": "rifle.status", "values.map": [
                {"value": 0, "resource.ref.id": "green"}, {"value": 1, "resource.ref.id": "red"}]}]},
             {"resource.ref.id": "walk", "x": 40, "y": 8, "attributes": {"flip.h": true},
              "modifiers": [{"type": "resource", "variable": "riding.lift", "values.map": [
                {"value": true, "resource.ref.id": "back"}]}]},
             {"resource.ref.id": "mono", "x": 0, "y": 60, "text": "AB"},
             {"resource.ref.id": "pair", "x": 60, "y": 60},
             {"resource.ref.id": "lamp", "positions": [{"x": 100, "y": 20}, {"x": 140, "y": 20}],
              "modifiers": [{"type": "position", "mode": "pingpong.loop", "time": 1000,
                             "target": {"x": 120, "y": 20}}]}]}],
        "playfield": {"name.id": "pf", "direction.multiplier": {"x": 10, "y": 10},
                      "grid.definition": {"width": 1, "height": 1},
                      "objects": [{"resource.ref.id": "tune", "x": 0, "y": 0},
                                  {"resource.ref.id": "hum", "x": 160, "y": 100, "r": 50}]},
        "foregrounds": [
          {"name.id": "front", "direction.multiplier": {"x": 5, "y": 5},
           "grid.definition": {"width": 1, "height": 1},
           "objects": [{"resource.ref.id": "white", "x": 200, "y": 150, "alpha": 128, "r": -1,
                        "loop": {"x": 2}}]}]}})");
    Load();
    // The "lamp" prefab from the prefab file is loaded with both of its members before the scene
    // that places it is read.
    ASSERT_EQ(manager->prefabManager.prefabs.at("lamp")->objects.size(), 2u);
    const Scene& scene = manager->scenes.at(LoadingScene::Main);
    EXPECT_EQ(scene.name, "Full");
    // Indexes follow the order backgrounds, playfield, foregrounds, counting from 0 across the
    // groups.
    EXPECT_EQ(scene.layerIndexes,
              (std::map<std::string, unsigned>{
                  {"back:tiles", 0}, {"back:decor", 1}, {"pf", 2}, {"front", 3}}));
    EXPECT_EQ(scene.backgroundCount, 2u);
    EXPECT_EQ(scene.playfieldIndex, 2u);
    EXPECT_EQ(scene.foregroundCount, 1u);
    // "x.g" 1 on the camera's 16 pixel grid gives a view x of 16.
    EXPECT_EQ(scene.camera.viewPosition, Position(16, 0));
    const std::vector<std::optional<LayerDrawOrder>> orders = {
        std::nullopt, LayerDrawOrder::LeftToRight, std::nullopt, std::nullopt};
    // The decor layer is sorted left to right: walk at (40,8), the two lamp placements at y 20,
    // red at 30×8 and 5×8 = (240,40), then mono at (0,60) and pair at (60,60); the front layer's
    // two loop copies stand at 200 and 208.
    const std::vector<std::vector<Position>> positions = {
        {{0, 0}},
        {{40, 8}, {100, 20}, {140, 20}, {240, 40}, {0, 60}, {60, 60}},
        {{0, 0}, {160, 100}},
        {{200, 150}, {208, 150}},
    };
    ASSERT_EQ(scene.layers.size(), 4u);
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        SCOPED_TRACE(scene.layers[i].name);
        EXPECT_EQ(scene.layers[i].drawOrder, orders[i]);
        EXPECT_EQ(Positions(scene.layers[i]), positions[i]);
    }
    // Three images (red and the two white copies) and two prefab placements (lamp at two
    // positions); the members of lamp add nothing here.
    EXPECT_EQ(FactorySizes(manager->objectsFactory), (Sizes{3, 1, 1, 1, 1, 1, 1, 2}));
    // Objects[0] of the decor layer is walk after sorting, so this checks that its "flip.h"
    // attribute was kept.
    EXPECT_TRUE(scene.layers[1].objects[0].animationObject().GetAttributes().flipH);

    {
        // Started and drawn as a copy, so the loaded scene in the manager is left unstarted.
        Scene copy = scene;
        copy.Start();
        // Each frame clears, follows the same point, draws all three groups and then moves the
        // test clock 100 ms forward, so time-driven modifiers and sounds advance between frames.
        for (int frame = 0; frame < 3; ++frame) {
            ClearFrame();
            copy.FollowCamera(Position(200, 120), false);
            copy.DrawBackgrounds(*renderer);
            copy.DrawPlayfield(*renderer, {});
            copy.DrawForegrounds(*renderer);
            Time().Advance(100);
        }
        // The view starts one cell into the map, where the second tile, green, lies.
        EXPECT_EQ(PixelAt(0, 0), TestSupport::kGreen);
        // Mix_Playing(-1) counts the mixer channels currently playing, across all channels.
        EXPECT_GT(Mix_Playing(-1), 0) << "the positional sounds play";
    }
}

// Loads a scene with a hum of radius 100 and a prefab placement whose member hum has radius 1,
// starts it so both play, then releases everything twice.
TEST_F(SceneManagerTest, ReleaseStopsWhatPlaysAndDropsEverythingOnEveryRun) {
    WritePrefabs("hums.json", R"({"prefabs": [{"name.id": "hums", "objects": [
        {"resource.ref.id": "hum", "r": 1}]}]})");
    WriteScene("sound.json",
               SceneWithObjects(R"([{"resource.ref.id": "hum", "x": 160, "y": 100, "r": 100},
                                    {"resource.ref.id": "hums", "x": 150, "y": 100}])"));
    Load();
    Scene& scene = manager->scenes.at(LoadingScene::Main);
    scene.Start();
    // Drawing the backgrounds after Start is what gets both positional sounds playing, as the next
    // check requires.
    scene.DrawBackgrounds(*renderer);
    ASSERT_EQ(Mix_Playing(-1), 2) << "both sounds play";

    // One run of the global release order halts the sounds and empties the scenes, the prefabs and
    // every factory list.
    Movra::Platform::ReleaseOrder::RunAll();
    EXPECT_EQ(Mix_Playing(-1), 0) << "halted at once, not faded, while the mixer is open";
    EXPECT_TRUE(manager->scenes.empty());
    EXPECT_TRUE(manager->prefabManager.prefabs.empty());
    EXPECT_EQ(FactorySizes(manager->objectsFactory), Sizes{});
    // A second run on the emptied manager must succeed and leave it empty, so release can run more
    // than once.
    Movra::Platform::ReleaseOrder::RunAll();
    EXPECT_TRUE(manager->scenes.empty());
}

}  // namespace
