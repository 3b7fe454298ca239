// The game's scene folders as committed: they load over the real catalogue into the game's
// single scene manager, and every scene they hold starts and draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/app/release_order.hpp"
#include "engine/scenes/variables/global_variables.hpp"
#include "game/play/world/scene_id.hpp"
#include "support/game_catalogue.hpp"
#include "support/render_window.hpp"
#include "support/window_settings.hpp"
#include "support/with_mixer.hpp"

namespace {

class SceneFilesTest : public TestSupport::WithMixer<TestSupport::RenderWindowTest> {
  protected:
    void TearDown() override {
        Movra::GlobalVariables::Instance().variables.clear();
        WithMixer::TearDown();
    }
};

/// The ".json" files directly in folder.
std::size_t JsonFiles(const std::string& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().extension() == ".json" ? 1 : 0;
    }
    return count;
}

TEST_F(SceneFilesTest, TheCommittedFoldersLoadAndEverySceneStartsAndDraws) {
    TestSupport::UseWindowSettings("scene-test", 1, false);
    TestSupport::LoadGameCatalogue(*renderer);
    auto& manager = SceneManager::Instance();
    ASSERT_EQ(&manager, &SceneManager::Instance());
    manager.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
    manager.LoadAssets({TestSupport::AssetFolder("scenes/prefabs")},
                       {TestSupport::AssetFolder("scenes")});
    EXPECT_EQ(manager.scenes.size(), JsonFiles(TestSupport::AssetFolder("scenes")))
        << "the game names one scene, so every scene file must be it";

    Movra::GlobalVariables::Instance().variables = {{"rifle.status", 1}, {"riding.lift", false}};
    for (const auto& [id, scene] : manager.scenes) {
        SCOPED_TRACE(scene.name);
        for (const char* name : {"background:black.and.others",
                                 "background:ground.stones.platforms", "background:lifts"}) {
            EXPECT_TRUE(scene.layerIndexes.contains(name)) << name;
        }
        Movra::Scenes::Scene copy = scene;
        copy.Start();
        copy.FollowCamera(copy.playerInitPosition, false);
        copy.DrawBackgrounds(*renderer);
        copy.DrawPlayfield(*renderer, {});
        copy.DrawForegrounds(*renderer);
        copy.Stop();
    }
    // The release sequence leaves the single manager empty for whoever uses it next.
    Movra::Platform::ReleaseOrder::RunAll();
    EXPECT_TRUE(manager.scenes.empty());
}

}  // namespace
