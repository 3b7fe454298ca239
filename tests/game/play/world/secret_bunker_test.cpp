// The game's level as the scene loader builds it from the committed tree: the layers the play
// screen and the mini-map look up by name, the lifts alone in theirs (the ride finds a lift by
// its index in that layer), and the parts the status counts, seen through the colliders the
// rules will query.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry/rectangle.hpp"
#include "engine/scenes/loading/object_budget.hpp"
#include "game/play/world/scene_id.hpp"
#include "support/game_catalogue.hpp"
#include "support/render_window.hpp"
#include "support/window_settings.hpp"
#include "support/with_mixer.hpp"

namespace {

using Movra::Scenes::Scene;

class SecretBunkerTest : public TestSupport::WithMixer<TestSupport::RenderWindowTest> {
  protected:
    void SetUp() override {
        WithMixer::SetUp();
        TestSupport::UseWindowSettings("level-test", 1, false);
        TestSupport::LoadGameCatalogue(*renderer);
        auto& manager = SceneManager::Instance();
        manager.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
        manager.LoadAssets({TestSupport::AssetFolder("scenes/prefabs")},
                           {TestSupport::AssetFolder("scenes")});
    }
    static const Scene& Level() {
        return SceneManager::Instance().scenes.at(SceneId::SecretBunker);
    }

    /// How many colliders of each name every layer holds over the whole level, by layer name.
    static std::map<std::string, std::map<std::string, int>> CollidersByLayer(const Scene& scene) {
        const Movra::Rectangle& world = scene.moveZone;
        std::map<std::string, std::map<std::string, int>> found;
        for (const auto& group : {scene.GetBackgroundsColliders(world, std::nullopt),
                                  scene.GetPlayfieldColliders(world, std::nullopt),
                                  scene.GetForegroundsColliders(world, std::nullopt)}) {
            for (const auto& record : group) {
                ++found[scene.layers[record.layerIndex].name][record.placed.collider.GetName()];
            }
        }
        return found;
    }
};

TEST_F(SecretBunkerTest, TheLevelTakesAFractionOfWhatALoadMayMake) {
    // A level that grows toward either budget fails here first, not in a player's hands.
    const auto& budget = SceneManager::Instance().prefabManager.Budget();
    EXPECT_GT(budget.Objects(), 0u);
    EXPECT_LT(budget.Objects(), Movra::Scenes::ObjectBudget::kObjectsPerLoad / 10);
    EXPECT_LT(budget.Used(), Movra::Scenes::ObjectBudget::kPartsPerLoad / 10);
}

TEST_F(SecretBunkerTest, TheLayersAreTheOnesThePlayScreenLooksUp) {
    const Scene& level = Level();
    std::vector<std::string> names;
    for (const auto& layer : level.layers) {
        names.push_back(layer.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"background:far", "background:black.and.others",
                                        "background:ground.stones.platforms", "background:decor",
                                        "background:lifts", "background:items", "playfield",
                                        "foreground:robots"}));
    EXPECT_EQ(level.backgroundCount, 6u);
    EXPECT_EQ(level.playfieldIndex, 6u);
    EXPECT_EQ(level.foregroundCount, 1u);
    EXPECT_EQ(level.layerIndexes.at("background:lifts"), 4u);
    EXPECT_EQ(level.moveZone, Movra::Zone(Movra::Position(0, 0), Movra::Size(100 * 20, 60 * 20)));

    // The first view shows the hero's room above his floor and stays put when play begins and
    // the camera first follows him: he starts on a row of its inner zone.
    Scene copy = level;
    const Movra::Position before = copy.camera.viewPosition;
    const Movra::Position onScreen = copy.FollowCamera(copy.playerInitPosition, false);
    EXPECT_EQ(copy.camera.viewPosition, before);
    EXPECT_GE(onScreen.y, copy.camera.innerMoveZone.y);
    EXPECT_LE(onScreen.y, copy.camera.innerMoveZone.GetBottom());
}

TEST_F(SecretBunkerTest, LiftsStandAloneInTheirLayerAndPartsAreAllThere) {
    const Scene& level = Level();
    const auto found = CollidersByLayer(level);
    const std::map<std::string, int>& lifts = found.at("background:lifts");
    // Every kind of lift, and nothing else, in the lifts' layer.
    EXPECT_EQ(lifts.size(), 3u);
    int liftColliders = 0;
    for (const char* kind : {"lift.platform.down", "lift.platform.up", "lift.platform.up.down"}) {
        EXPECT_TRUE(lifts.contains(kind)) << kind;
        liftColliders += lifts.contains(kind) ? lifts.at(kind) : 0;
    }
    // One lift collider per object of the layer, so an object index is a lift index.
    EXPECT_EQ(level.layers[level.layerIndexes.at("background:lifts")].objects.size(),
              static_cast<std::size_t>(liftColliders));
    for (const auto& [layer, names] : found) {
        if (layer == "background:lifts") {
            continue;
        }
        for (const auto& [name, count] : lifts) {
            EXPECT_FALSE(names.contains(name)) << name << " in " << layer;
        }
    }
    const auto& items = found.at("background:items");
    EXPECT_EQ(items.at("plan.part"), 9);
    EXPECT_EQ(items.at("text.part"), 12);
    EXPECT_EQ(items.at("joystick"), 1);
    for (const char* layer : {"background:decor", "playfield", "foreground:robots"}) {
        const auto names = found.find(layer);
        if (names != found.end()) {
            EXPECT_FALSE(names->second.contains("plan.part")) << layer;
            EXPECT_FALSE(names->second.contains("text.part")) << layer;
        }
    }
}

}  // namespace
