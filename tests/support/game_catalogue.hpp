#pragma once

#include <string>
#include <utility>

#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/ui/manager.hpp"
#include "game/play/world/content_check.hpp"
#include "game/play/world/scene_id.hpp"

namespace TestSupport {

/// A folder of the source tree's asset tree.
inline std::string AssetFolder(const std::string& relative) {
    return std::string(TV_SOURCE_DIR) + "/assets/" + relative;
}

/// Loads the game's whole asset tree into the single catalogue, every group included, reporting
/// the progress as the loading screen sees it.
inline void LoadGameCatalogue(const SDL2::RendererScope& renderer,
                              Movra::Resources::ResourceManagerCore::Progress progress = {}) {
    Movra::Resources::AssetPaths paths;
    paths.sampleFolders = {AssetFolder("sfx")};
    paths.musicFolders = {AssetFolder("msx")};
    paths.graphicsFolders = {AssetFolder("gfx"), AssetFolder("gfx/flags"), AssetFolder("gfx/font"),
                             AssetFolder("gfx/game")};
    paths.compoundFolders = {AssetFolder("gfx/game/compounds")};
    Movra::Resources::ResourceManager::Instance().LoadAssets(renderer, paths, {"ui-flags", "intro"},
                                                             std::move(progress), false);
}

/// Loads what a game of the bunker needs besides the catalogue, from the source tree's asset
/// tree, as the program loads it after the catalogue: the level, the animators and the layouts.
inline void LoadPlayAssets() {
    auto& scenes = SceneManager::Instance();
    scenes.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
    RequirePlayableScenes(scenes);
    scenes.LoadAssets({AssetFolder("scenes/prefabs")}, {AssetFolder("scenes")});
    Movra::Animators::AnimatorManager::Instance().LoadAssets({AssetFolder("animators")});
    Movra::UI::Manager::Instance().LoadAssets({AssetFolder("ui")});
}

}  // namespace TestSupport
