/*
 * Tests the content checks that run before play. RequireLoadedContent is called on play trees that
 * lack the bunker scene or the HUD layout, and its message must name the folder phrase it was
 * given. In the second test, RequirePlayableScenes prepares a scene manager. Loading a bunker
 * scene stripped of its lift layer must then throw, print the file path and message on stderr, and
 * leave the manager with no scenes.
 */
#include "game/play/world/content_check.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/play_fixture.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"

namespace {

namespace fs = std::filesystem;
using TestSupport::PlayResources::kBunker;
using TestSupport::PlayResources::kHud;

// The level rows handed to Build in every test.
const std::vector<std::string> kRoom = {
    "################", "#..............#", "#..@...........#", "#..............#",
    "#..............#", "#..............#", "#..............#", "#..............#",
    "#..............#", "================",
};

class ContentCheckTest : public TestSupport::PlayTest {};

TEST_F(ContentCheckTest, AMissingLevelOrStatusLayoutNamesTheFolderThatShouldHoldIt) {
    struct Case {
        const char* omitted;
        std::string message;
    };
    // Each case builds the tree without one resource. The expected message joins the folder phrase
    // passed to RequireLoadedContent with the missing name.
    const Case cases[] = {
        {kBunker, "the scenes: no scene file holds the scene 'secret.bunker'"},
        {kHud, "the layouts: no layout file holds the layout 'main.hud'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.omitted);
        Build(kRoom, {c.omitted});
        EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>(
                      [] { RequireLoadedContent("the scenes", "the layouts"); }),
                  c.message);
    }
    // With nothing omitted the same call passes, so each failure above comes from its omission
    // alone.
    Build(kRoom);
    EXPECT_NO_THROW(RequireLoadedContent("the scenes", "the layouts"));
}

TEST_F(ContentCheckTest, ABunkerSceneWithoutWhatTheMiniMapNeedsFailsItsFilesLoad) {
    Build(kRoom);
    // The generated bunker without its lift layer, read by a manager prepared as the game's.
    auto scene = nlohmann::json::parse(
        TestSupport::ReadFile(tree->root / "assets/scenes/secret.bunker.json"));
    auto& backgrounds = scene["scene"]["backgrounds"];
    // Stops right after the erase, because erase invalidates the iterator the loop would advance.
    for (auto layer = backgrounds.begin(); layer != backgrounds.end(); ++layer) {
        if ((*layer)["name.id"] == "background:lifts") {
            backgrounds.erase(layer);
            break;
        }
    }
    // Written into a folder of its own, so the load reads this scene file and no other.
    const std::string path = dir.Write("lifts.less/secret.bunker.json", scene.dump()).string();
    Movra::Scenes::SceneManagerCore<SceneId> scenes;
    scenes.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
    RequirePlayableScenes(scenes);
    // Preparing the manager also declares exactly the variables the game publishes.
    EXPECT_EQ(scenes.declaredVariables, PublishedVariables());

    TestSupport::StreamCapture errors(std::cerr);
    const std::string message = TestSupport::ThrownMessage<std::runtime_error>([&] {
        scenes.LoadAssets({(tree->root / "assets/scenes/prefabs").string()},
                          {fs::path(path).parent_path().string()});
    });
    EXPECT_EQ(message, "scene 'generated bunker' has no mini-map: no layer 'background:lifts'");
    // rfind with position 0 only matches at the start, so this checks that the captured error text
    // begins with the path, the message and a newline.
    EXPECT_EQ(errors.Text().rfind(path + ": " + message + "\n", 0), 0u) << errors.Text();
    // The failed load leaves no scene registered.
    EXPECT_TRUE(scenes.scenes.empty());
}

}  // namespace
