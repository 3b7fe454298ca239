/*
 * Hooks play's content rules into the scene manager before loading, and checks afterwards that the
 * bunker scene and the status-bar layout arrived.
 */
#include "game/play/world/content_check.hpp"

#include <stdexcept>

#include "engine/ui/manager.hpp"
#include "game/play/world/mini_map_controller.hpp"

const Movra::GlobalVariablesCore::Table& PublishedVariables() {
    // The types match what play writes: GameStatus publishes the rifle status as int and LiftRide
    // publishes riding as bool.
    static const Movra::GlobalVariablesCore::Table variables = {{"rifle.status", 0},
                                                                {"riding.lift", false}};
    return variables;
}

void RequirePlayableScenes(Movra::Scenes::SceneManagerCore<SceneId>& scenes) {
    scenes.declaredVariables = PublishedVariables();
    // Only the bunker scene is checked for a mini-map; every other scene passes.
    scenes.checkScene = [](SceneId id, const Movra::Scenes::Scene& scene) {
        if (id == SceneId::SecretBunker) {
            MiniMapController::CheckScene(scene);
        }
    };
}

void RequireLoadedContent(const std::string& sceneFolder, const std::string& layoutFolder) {
    const auto& scenes = SceneManager::Instance();
    if (!scenes.scenes.contains(SceneId::SecretBunker)) {
        // Looks up the bunker's text name by its value for the message; with no match it stays
        // empty.
        std::string name;
        for (const auto& [text, id] : scenes.nameIds) {
            if (id == SceneId::SecretBunker) {
                name = text;
            }
        }
        throw std::runtime_error(sceneFolder + ": no scene file holds the scene '" + name + "'");
    }
    if (!Movra::UI::Manager::Instance().layers.contains(kHudLayout)) {
        throw std::runtime_error(layoutFolder + ": no layout file holds the layout '" +
                                 std::string(kHudLayout) + "'");
    }
}
