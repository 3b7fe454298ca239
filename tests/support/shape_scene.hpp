#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"
#include "engine/scenes/scene/scene.hpp"
#include "game/play/world/scene_id.hpp"
#include "support/play_fixture.hpp"
#include "support/scene_doubles.hpp"
#include "support/shapes.hpp"

namespace TestSupport {

/// Where a collider of a case scene lies.
enum class Group { Background, Playfield, Foreground };

/// A collider of a case scene, in world pixels.
struct Placed {
    std::string name;
    Movra::Colliders::ColliderDefinition shape;
    Group group = Group::Background;
};

/// A scene of chosen colliders, each an object of its own (ShapeObject), installed as the
/// bunker for the next Game to copy. Its layers, by index: 0 "background:black.and.others" and
/// 1 "background:ground.stones.platforms" (an empty tiles matrix each, for the mini-map),
/// 2 "background:lifts" (empty), 3 "background:case", 4 "playfield", 5 "foreground:case"; the
/// colliders of a group keep their order in its layer. The catalogue must hold "bunker.tiles".
class ShapeScene {
  public:
    static constexpr unsigned kBackgroundLayer = 3;
    static constexpr unsigned kForegroundLayer = 5;

    /// Replaces the bunker with a scene of colliders; every object made stays in objects.
    void Install(const std::vector<Placed>& colliders) {
        std::map<Group, std::vector<Movra::Scenes::Entry>> entries;
        for (const Placed& placed : colliders) {
            objects.push_back(std::make_unique<ShapeObject>(
                Movra::Colliders::Collider(placed.name, placed.shape), Movra::Position(0, 0)));
            entries[placed.group].emplace_back(*objects.back());
        }
        auto& catalogue = Movra::Resources::ResourceManager::Instance();
        for (int i = 0; i < 2; ++i) {
            objects.push_back(std::make_unique<Movra::Scenes::TilesMatrixObject>(
                catalogue.CheckNameId("bunker.tiles"), Movra::Position(0, 0),
                Movra::Scenes::TilesMatrixObject::Tiles{{-1}}, Movra::Scenes::ModifierList{}));
        }
        auto layer = [](const std::string& name, const std::vector<Movra::Scenes::Entry>& list) {
            return Movra::Scenes::Layer(name, Movra::Position(10, 10), list, std::nullopt);
        };
        const std::vector<Movra::Scenes::Layer> backgrounds = {
            layer("background:black.and.others",
                  {Movra::Scenes::Entry(*objects[objects.size() - 2])}),
            layer("background:ground.stones.platforms",
                  {Movra::Scenes::Entry(*objects[objects.size() - 1])}),
            layer("background:lifts", {}), layer("background:case", entries[Group::Background])};
        const Movra::Zone world(Rect(-2000, -2000, 6000, 6000));
        Movra::Scenes::Scene scene(
            "case",
            Movra::Scenes::Camera({0, 0}, {0, 0}, world, Movra::Zone(Rect(100, 60, 120, 80))),
            world, Movra::Position(0, 0), backgrounds,
            layer("playfield", entries[Group::Playfield]),
            {layer("foreground:case", entries[Group::Foreground])},
            {{"background:black.and.others", 0},
             {"background:ground.stones.platforms", 1},
             {"background:lifts", 2},
             {"background:case", kBackgroundLayer},
             {"playfield", 4},
             {"foreground:case", kForegroundLayer}});
        auto& scenes = SceneManager::Instance().scenes;
        scenes.erase(SceneId::SecretBunker);
        scenes.emplace(SceneId::SecretBunker, scene);
    }

    std::vector<std::unique_ptr<Movra::Scenes::Object>> objects;
};

/// Play over case scenes: the generated tree without its bunker, which each case installs.
class CaseSceneTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Build({}, {PlayResources::kBunker});
    }

    ShapeScene caseScene;
};

}  // namespace TestSupport
