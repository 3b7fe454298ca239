// The loading check ends a load of scene and prefab files early, between files and inside a file
// of many descriptions, without a report: nothing failed.
#include "engine/scenes/loading/loading_check.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <string>

#include "engine/resources/catalogue/loading_stopped.hpp"
#include "support/scene_loading_fixture.hpp"
#include "support/stream_capture.hpp"

namespace {

using json = nlohmann::json;
using Movra::Scenes::LoadingCheck;

constexpr int kPerCheck = static_cast<int>(LoadingCheck::kDescriptionsPerCheck);

/// A prefab file of count definitions "<prefix>.<i>", each of one member.
std::string PrefabFile(const std::string& prefix, int count) {
    json definitions = json::array();
    for (int i = 0; i < count; ++i) {
        definitions.push_back(json::parse(R"({"objects": [{"resource.ref.id": "red"}]})"));
        definitions.back()["name.id"] = prefix + "." + std::to_string(i);
    }
    return json{{"prefabs", definitions}}.dump();
}

class LoadingCheckTest : public TestSupport::SceneLoadingTest {
  protected:
    /// Loads the test's folders with a check that stops the load at its stopAt-th call; whether
    /// the load stopped. The calls are counted in calls.
    bool LoadStoppingAt(int stopAt) {
        calls = 0;
        manager->prefabManager.loadingCheck.function = [this, stopAt] {
            if (++calls == stopAt) {
                throw Movra::Resources::LoadingStopped();
            }
        };
        TestSupport::StreamCapture errors(std::cerr);
        bool stopped = false;
        try {
            Load();
        } catch (const Movra::Resources::LoadingStopped&) {
            stopped = true;
        }
        manager->prefabManager.loadingCheck.function = nullptr;
        reported = errors.Text();
        return stopped;
    }

    int calls = 0;
    /// What the load wrote to standard error.
    std::string reported;
};

TEST_F(LoadingCheckTest, AStopBeforeAFileEndsTheLoadThereWithoutAReport) {
    WritePrefabs("a.json", PrefabFile("a", 2));
    WritePrefabs("b.json", PrefabFile("b", 3));
    WriteScene("scene.json", SceneWithObjects(R"([{"resource.ref.id": "a.0", "x": 0}])"));
    struct Case {
        const char* name;
        int stopAt;
        /// The prefabs read, and whether the scene was.
        std::size_t prefabs;
        bool scene;
    };
    const Case cases[] = {
        {"before the first prefab file", 1, 0, false},
        {"before the second prefab file", 2, 2, false},
        {"before the scene file", 3, 5, false},
        {"never: the load runs to its end", 4, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<TestSupport::LoadingManager>();
        manager->nameIds = {{"test.scene", TestSupport::LoadingScene::Main}};
        EXPECT_EQ(LoadStoppingAt(c.stopAt), !c.scene);
        EXPECT_EQ(reported, "");
        EXPECT_EQ(manager->prefabManager.prefabs.size(), c.prefabs);
        EXPECT_EQ(manager->scenes.size(), c.scene ? 1u : 0u);
        EXPECT_EQ(calls, c.scene ? 3 : c.stopAt) << "one check before each file";
    }
}

TEST_F(LoadingCheckTest, AFileOfManyDescriptionsIsCheckedAsItIsRead) {
    // Definitions, members and a layer's objects each count, and each file starts its count
    // again. The first file's one definition holds the count's worth of members; the second
    // file's definitions hold one member each, two descriptions a definition.
    json members = json::array();
    json placements = json::array();
    for (int i = 0; i < kPerCheck; ++i) {
        members.push_back({{"resource.ref.id", "red"}, {"x", i}});
        placements.push_back({{"resource.ref.id", "red"}, {"x", i}});
        placements.push_back({{"resource.ref.id", "red"}, {"x", i}});
    }
    WritePrefabs("a.json", json{{"prefabs", {{{"name.id", "wide"}, {"objects", members}}}}}.dump());
    WritePrefabs("b.json", PrefabFile("b", kPerCheck + 1));
    WriteScene("scene.json", SceneJson(placements).dump());
    const std::size_t half = kPerCheck / 2;
    struct Case {
        const char* name;
        int stopAt;
        std::size_t prefabs;
        /// The scene's objects made before the stop.
        std::size_t objects;
    };
    const Case cases[] = {
        {"among a prefab's members", 2, 0, 0},
        {"among a file's definitions", 4, 1 + half - 1, 0},
        {"among a file's definitions, again", 5, 1 + 2 * half - 1, 0},
        {"among a layer's objects", 7, 2 + kPerCheck, kPerCheck - 1},
        {"among a layer's objects, again", 8, 2 + kPerCheck, 2 * kPerCheck - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<TestSupport::LoadingManager>();
        manager->nameIds = {{"test.scene", TestSupport::LoadingScene::Main}};
        EXPECT_TRUE(LoadStoppingAt(c.stopAt));
        EXPECT_EQ(reported, "");
        EXPECT_EQ(manager->prefabManager.prefabs.size(), c.prefabs);
        EXPECT_EQ(manager->objectsFactory.GetImageObjects().size(), c.objects);
        EXPECT_TRUE(manager->scenes.empty());
    }
    manager = std::make_unique<TestSupport::LoadingManager>();
    manager->nameIds = {{"test.scene", TestSupport::LoadingScene::Main}};
    EXPECT_FALSE(LoadStoppingAt(0));
    EXPECT_EQ(calls, 8) << "three files and five counts' worth of descriptions";
    EXPECT_EQ(manager->scenes.size(), 1u);
}

}  // namespace
