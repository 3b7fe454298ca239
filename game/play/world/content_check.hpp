#pragma once

#include <string>

#include "engine/scenes/variables/global_variables.hpp"
#include "game/play/world/scene_id.hpp"

/// The layout that the playing screen draws as its status bar.
inline constexpr const char* kHudLayout = "main.hud";

/// The global variables that play publishes for the scenes' modifiers, each with a value of the
/// type it always holds.
const Movra::GlobalVariablesCore::Table& PublishedVariables();

/// Makes scenes refuse, as it loads them, content that a game could not start with: a modifier
/// entry of a scene or prefab file whose variable play does not publish with the type the entry
/// reads, and a bunker scene of which the mini-map cannot be built. Each failure names its file.
/// Call it before the scenes are loaded.
void RequirePlayableScenes(Movra::Scenes::SceneManagerCore<SceneId>& scenes);

/// Throws std::runtime_error, naming the folder that should hold it, unless the bunker scene was
/// loaded from sceneFolder and the layout kHudLayout from layoutFolder. Call it once everything
/// is loaded, so that a missing file fails the start instead of the first game.
void RequireLoadedContent(const std::string& sceneFolder, const std::string& layoutFolder);
