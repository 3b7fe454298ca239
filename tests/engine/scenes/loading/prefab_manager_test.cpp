// The prefab manager over the loading fixture's catalogue: which files define what, which
// definition of a name wins, and the member each resource type makes.
#include "engine/scenes/loading/prefab_manager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "support/scene_loading_fixture.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::ObjectAttributes;
using json = nlohmann::json;

// Loads only the prefab folder through the fixture's manager, so no scene file is read.
class PrefabManagerTest : public TestSupport::SceneLoadingTest {
  protected:
    Movra::Scenes::PrefabManager& Prefabs() { return manager->prefabManager; }
    void LoadPrefabs() { Prefabs().LoadAssets({PrefabFolder()}); }
};

TEST_F(PrefabManagerTest, FilesWithoutDefinitionsDefineNothing) {
    WritePrefabs("a.json", "{}");
    WritePrefabs("b.json", R"({"other": [1], "prefabs": []})");
    WritePrefabs("c.json", "[1, 2]");
    // The definition has no objects key, which stores nothing, as the failing placement further on
    // shows.
    WritePrefabs("d.json", R"({"prefabs": [{"name.id": "no.objects", "x": 1}]})");
    // A file that is not JSON is skipped without a report, like the others here.
    WritePrefabs("notes.txt", "not a prefab file");
    TestSupport::StreamCapture errors(std::cerr);
    LoadPrefabs();
    // Only a folder that does not exist is reported, as a line on standard error.
    Prefabs().LoadAssets({(dir.Path() / "missing").string()});
    EXPECT_TRUE(Prefabs().prefabs.empty());
    EXPECT_THAT(errors.Text(), testing::EndsWith("path '" + (dir.Path() / "missing").string() +
                                                 "' does not exist!\n"))
        << "only the missing folder is reported";

    // A scene cannot place a name that no definition stored.
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] {
                  // No earlier step stored no.objects, so the scene layer can only fail to resolve
                  // the name.
                  manager->ParseSceneLayer(LayerJson(R"([{"resource.ref.id": "no.objects",
                                                          "x": 0}])"));
              }),
              TestSupport::kParseSceneLayer +
                  " unknown resource.ref.id, not a resource not a scene prefab");
}

TEST_F(PrefabManagerTest, TheLastDefinitionOfANameWinsAndSaysSo) {
    const std::string first = WritePrefabs("a.json", R"({"prefabs": [
        {"name.id": "lamp", "objects": [{"resource.ref.id": "red"}]},
        {"name.id": "sign", "objects": [{"resource.ref.id": "red"}]}]})");
    const std::string second = WritePrefabs("b.json", R"({"prefabs": [
        {"name.id": "lamp", "objects": [{"resource.ref.id": "green"}]},
        {"name.id": "sign"},
        {"name.id": "empty", "objects": []},
        {"name.id": "lamp", "objects": [{"resource.ref.id": "white"}]}]})");
    TestSupport::StreamCapture errors(std::cerr);
    LoadPrefabs();
    // There are exactly two warnings, both naming b.json. The first lamp of b.json replaces the
    // one in a.json, and b.json's last lamp then replaces that one. The sign without objects
    // replaces nothing and gives no warning.
    EXPECT_EQ(errors.Text(), "Warning: prefab 'lamp' of " + second +
                                 " replaces an earlier definition\n"
                                 "Warning: prefab 'lamp' of " +
                                 second + " replaces an earlier definition\n");
    ASSERT_EQ(Prefabs().prefabs.size(), 3u);
    // Reads the first member as a picture, so this only works for names whose first member is an
    // ImageObject.
    const auto resourceOf = [&](const std::string& name) {
        return std::get<Movra::Scenes::ImageObject>(Prefabs().prefabs.at(name)->objects.at(0))
            .GetResourceId();
    };
    EXPECT_EQ(resourceOf("lamp"), IdOf("white"));
    EXPECT_EQ(resourceOf("sign"), IdOf("red")) << "a definition without objects stores nothing";
    EXPECT_TRUE(Prefabs().prefabs.at("empty")->objects.empty());

    // An empty prefab is placed, and shows nothing.
    const Movra::Scenes::Layer layer =
        manager->ParseSceneLayer(LayerJson(R"([{"resource.ref.id": "empty", "x": 0}])"));
    // An objects array that is present but empty is stored, unlike a missing one, and placing it
    // yields a prefab object with no members.
    EXPECT_TRUE(layer.objects.at(0).prefabObject().GetMembers().empty());
}

TEST_F(PrefabManagerTest, EveryDefinitionCountsAgainstTheLoadsBudgetEvenOneThatPlacesNothing) {
    using Movra::Scenes::ObjectBudget;
    struct Case {
        const char* name;
        const char* definitions;
        std::uint64_t objects;
    };
    // Each definition counts as one object and each member as one more. So two definitions that
    // store nothing still count 2, and a definition with one member counts 2.
    const Case cases[] = {
        {"no objects", R"([{"name.id": "a"}, {"name.id": "b", "x": 1}])", 2},
        {"no members", R"([{"name.id": "a", "objects": []}])", 1},
        {"a definition and its member",
         R"([{"name.id": "a", "objects": [{"resource.ref.id": "red"}]}])", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder so that each case loads only its own p.json. The counts are not
        // cumulative, so each load starts the budget again.
        std::filesystem::remove_all(PrefabFolder());
        WritePrefabs("p.json", std::string(R"({"prefabs": )") + c.definitions + "}");
        LoadPrefabs();
        EXPECT_EQ(Prefabs().Budget().Objects(), c.objects);
        // Used matches Objects here, as these descriptions copy no other parts.
        EXPECT_EQ(Prefabs().Budget().Used(), c.objects);
    }

    // Definitions that place nothing fill the rest of the load's objects, and one more fails.
    Prefabs().prefabs.clear();
    Prefabs().Budget().Reset();
    // The fill is split into three takes because a single take may hold at most kPerDescription
    // objects. 100000 + 100000 + 49998 leaves room for two objects.
    Prefabs().Budget().Take("f", ObjectBudget::kPerDescription, 0);
    Prefabs().Budget().Take("f", ObjectBudget::kPerDescription, 0);
    Prefabs().Budget().Take(
        "f", ObjectBudget::kObjectsPerLoad - 2 * ObjectBudget::kPerDescription - 2, 0);
    const std::string path = WritePrefabs("empty.json", R"({"prefabs": [{"name.id": "a"},
        {"name.id": "b", "objects": []}, {"name.id": "c"}]})");
    // Calling parseJson on the one file keeps the totals taken above. Definitions a and b take the
    // last two objects, and c pushes the count to 250001.
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { Prefabs().parseJson(path); }),
              TestSupport::kParsePrefab +
                  " too many objects in the files loaded (250001), required <= 250000");
    // Only b is stored: a has no objects key, so it stores nothing, and c throws before it is
    // stored.
    EXPECT_EQ(Prefabs().prefabs.size(), 1u) << "the definitions within the budget stay";
}

TEST_F(PrefabManagerTest, EachResourceTypeMakesItsMemberWithTheValuesItTakes) {
    // In the order of the member variant's alternatives.
    const auto prefab = Prefabs().ParsePrefab(json::parse(R"({"objects": [
        {"resource.ref.id": "red", "x": 1, "attributes": {"flip.h": true}, "r": 30,
         "alpha": 100},
        {"resource.ref.id": "walk", "x": 2, "attributes": {"flip.v": true}, "alpha": 50},
        {"resource.ref.id": "hum", "x": 3, "r": 60},
        {"resource.ref.id": "tune", "x": 4, "attributes": {"flip.h": true}},
        {"resource.ref.id": "tiles", "x": 5, "data": [[1, null]]},
        {"resource.ref.id": "pair", "x": 6, "attributes": {"flip.h": true}, "alpha": 9},
        {"resource.ref.id": "mono", "x": 7, "text": "AB", "alpha": 5}]})"));
    ASSERT_NE(prefab, nullptr);
    const auto& members = prefab->objects;
    ASSERT_EQ(members.size(), 7u);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The variant index equals the list position, so the seven resources cover the
        // alternatives one by one. Each x is its position plus one, and a missing y reads as 0.
        EXPECT_EQ(members[i].index(), i);
        EXPECT_EQ(TestSupport::MemberPosition(members[i]), Position(int(i) + 1, 0));
    }
    const auto& image = std::get<Movra::Scenes::ImageObject>(members[0]);
    EXPECT_EQ(image.GetAttributes(), (ObjectAttributes{true, false}));
    EXPECT_EQ(image.GetRadius(), 30);
    EXPECT_EQ(image.GetAlpha(), 100);
    const auto& animation = std::get<Movra::Scenes::AnimationObject>(members[1]);
    EXPECT_EQ(animation.GetAttributes(), (ObjectAttributes{false, true}));
    EXPECT_EQ(animation.GetAlpha(), 50);
    EXPECT_EQ(std::get<Movra::Scenes::SoundObject>(members[2]).GetRadius(), 60);
    EXPECT_EQ(std::get<Movra::Scenes::MusicObject>(members[3]).GetAttributes(), ObjectAttributes{})
        << "only pictures take flips";
    EXPECT_EQ(std::get<Movra::Scenes::TilesMatrixObject>(members[4]).GetTiles(),
              (std::vector<std::vector<int>>{{1, -1}}));
    EXPECT_EQ(std::get<Movra::Scenes::ImagesMatrixObject>(members[5]).GetAttributes(),
              ObjectAttributes{});
    EXPECT_EQ(std::get<Movra::Scenes::TextObject>(members[6]).GetText(), "AB");
}

}  // namespace
