// Scene and prefab files made to exhaust the loader: small files whose copies multiply what one
// object holds, and files too large to read. Each is loaded in a copy of the test process with
// ten seconds and, outside AddressSanitizer, 50 MB of room, so that building what such a file
// describes fails the test instead of taking gigabytes and minutes.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/catalogue/description_file.hpp"
#include "support/child_run.hpp"
#include "support/scene_loading_fixture.hpp"

namespace {

using json = nlohmann::json;

/// n copies of entry as a JSON array.
json Repeated(const json& entry, int n) {
    return json(static_cast<std::size_t>(n), entry);
}

const json kShowHide = json::parse(R"({"type": "show.hide", "variable": "riding.lift"})");

class HostileSceneFilesTest : public TestSupport::SceneLoadingTest {
  protected:
    /// Loads the test's folders in a copy of the process bounded to bytes more memory: status 0
    /// when everything loaded, 1 when loading failed; the lines on standard error.
    TestSupport::ChildResult LoadBounded(std::size_t bytes = 50 << 20) {
        return TestSupport::RunInChild(
            [&] {
                TestSupport::LimitMemoryGrowth(bytes);
                try {
                    Load();
                } catch (const std::exception&) {
                    return 1;
                }
                return 0;
            },
            10);
    }

    /// A fresh pair of folders for one case.
    void Clear() {
        std::filesystem::remove_all(PrefabFolder());
        std::filesystem::remove_all(SceneFolder());
        std::filesystem::create_directories(PrefabFolder());
        std::filesystem::create_directories(SceneFolder());
    }
};

TEST_F(HostileSceneFilesTest, SmallFilesThatMultiplyWhatACopyHoldsAreRefusedBeforeBuilding) {
    // The size of each file, written beside it, is what a player would download.
    json modifiersCopied = json::parse(R"({"resource.ref.id": "red", "x": 0,
                                           "loop": {"x": 100000, "step.x": 0}})");
    modifiersCopied["modifiers"] = Repeated(kShowHide, 1100);
    json positionsTimesEntries = json::parse(R"({"resource.ref.id": "red", "loop": {"x": 0}})");
    positionsTimesEntries["positions"] = Repeated({{"x", 0}}, 20000);
    positionsTimesEntries["modifiers"] = Repeated(kShowHide, 5000);
    json bigMember = json::parse(R"({"resource.ref.id": "tiles", "modifiers": []})");
    bigMember["data"] = json(300, json(300, 0));
    bigMember["modifiers"] = Repeated(kShowHide, 1000);

    struct Case {
        const char* name;
        json prefabs;
        json objects;
        /// Where the refusal is reported: the scene file or the prefab file.
        bool inPrefabs;
    };
    const std::vector<Case> cases = {
        {"an object of 1100 modifiers copied 100 000 times (51 KB)", json::object(),
         json::array({modifiersCopied}), false},
        {"5000 modifiers for each of 20 000 positions (370 KB)", json::object(),
         json::array({positionsTimesEntries}), false},
        {"a prefab of 90 000 cells and 1000 modifiers placed 10 000 times (230 KB)",
         {{"prefabs", {{{"name.id", "big"}, {"objects", {bigMember}}}}}},
         json::parse(R"([{"resource.ref.id": "big", "x": 0, "loop": {"x": 10000, "step.x": 0}}])"),
         false},
        {"a member of 1100 modifiers copied 100 000 times (51 KB)",
         {{"prefabs", {{{"name.id", "copied"}, {"objects", {modifiersCopied}}}}}},
         json::array(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        const std::string prefabs = WritePrefabs("prefabs.json", c.prefabs.dump());
        const std::string scene = WriteScene("scene.json", SceneJson(c.objects).dump());

        const auto result = LoadBounded();
        EXPECT_EQ(result.exitStatus, 1) << result.standardError;
        const std::string named = (c.inPrefabs ? prefabs : scene) + ": ";
        EXPECT_EQ(result.standardError.rfind(named, 0), 0u) << result.standardError;
        EXPECT_NE(
            result.standardError.find(" too many objects and copied parts in the files loaded ("),
            std::string::npos)
            << result.standardError;
    }
}

TEST_F(HostileSceneFilesTest, EveryFileOfALoadCountsAgainstOneBudgetPlacedOrNot) {
    const auto prefabFile = [](int i, const json& member, int members) {
        return json{{"prefabs",
                     {{{"name.id", "unplaced." + std::to_string(i)},
                       {"objects", json(static_cast<std::size_t>(members), member)}}}}};
    };
    // Ten members of 100 000 copies of an image: a million objects in 850 bytes.
    const json copies = json::parse(R"({"resource.ref.id": "red", "loop": {"x": 100000,
                                                                         "step.x": 0}})");
    // 300 copies of a text of 1000 letters: 300 300 parts and 300 objects in 1 KB. Each file's
    // one definition adds an object and a part.
    json text = json::parse(R"({"resource.ref.id": "mono", "loop": {"x": 300}})");
    text["text"] = std::string(1000, 'A');
    json sceneText = text;
    sceneText["x"] = 0;
    sceneText["loop"]["x"] = 100;
    const std::string tooManyObjects = " too many objects in the files loaded (";
    const std::string tooManyParts = " too many objects and copied parts in the files loaded (";
    struct Case {
        const char* name;
        json member;
        int members;
        int prefabFiles;
        json objects;
        /// The file named as the one that crosses the budget, and what it says.
        std::string named;
        std::string message;
        /// The memory that the load may take; under 1.5 GB before the budget held the load.
        std::size_t bytes;
    };
    const std::vector<Case> cases = {
        {"five prefab files of a million objects, none placed", copies, 10, 5, json::array(),
         "prefabs/p1.json", tooManyObjects + "300001), required <= 250000", 150 << 20},
        {"five prefab files of 300 300 parts, none placed", text, 1, 5, json::array(),
         "prefabs/p4.json", tooManyParts + "1201204), required <= 1000000", 50 << 20},
        {"a scene after three prefab files of 300 300 parts", text, 1, 3, json::array({sceneText}),
         "scenes/scene.json", tooManyParts + "1001003), required <= 1000000", 50 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        for (int i = 1; i <= c.prefabFiles; ++i) {
            WritePrefabs("p" + std::to_string(i) + ".json",
                         prefabFile(i, c.member, c.members).dump());
        }
        WriteScene("scene.json", SceneJson(c.objects).dump());

        const auto result = LoadBounded(c.bytes);
        EXPECT_EQ(result.exitStatus, 1) << result.standardError;
        const std::string signature = c.named.rfind("prefabs/", 0) == 0
                                          ? TestSupport::kParsePrefab
                                          : TestSupport::kParseSceneLayer;
        const std::string line =
            (dir.Path() / c.named).string() + ": " + signature + c.message + "\n";
        EXPECT_EQ(result.standardError.substr(0, line.size()), line) << result.standardError;
    }
    // Each file alone is well within the budget.
    Clear();
    WritePrefabs("p1.json", prefabFile(1, text, 1).dump());
    WriteScene("scene.json", SceneJson(json::array({sceneText})).dump());
    EXPECT_EQ(LoadBounded().exitStatus, 0);
}

TEST_F(HostileSceneFilesTest, AFileLargerThanTheLimitIsRefusedUnreadAndOneAtTheLimitLoads) {
    const std::size_t limit = Movra::Resources::kMaxDescriptionBytes;
    struct Case {
        const char* name;
        bool prefab;
        std::size_t size;
    };
    const Case cases[] = {
        {"a scene one byte over", false, limit + 1},
        {"a prefab file one byte over", true, limit + 1},
        {"a scene at the limit", false, limit},
        {"a prefab file at the limit", true, limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        // Valid JSON padded with spaces: only the size can refuse it.
        std::string text = c.prefab ? std::string(R"({"prefabs": []})") : SceneJson().dump();
        text.resize(c.size, ' ');
        const std::string path =
            c.prefab ? WritePrefabs("big.json", text) : WriteScene("big.json", text);

        const auto result = LoadBounded();
        if (c.size <= limit) {
            EXPECT_EQ(result.exitStatus, 0) << result.standardError;
            continue;
        }
        EXPECT_EQ(result.exitStatus, 1);
        const std::string line = path + ": file larger than 4194304 bytes\n";
        EXPECT_EQ(result.standardError.substr(0, line.size()), line);
    }
}

}  // namespace
