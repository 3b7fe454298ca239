#pragma once

#include <ostream>

#include "engine/scenes/loading/scene_manager.hpp"

/// The game's scenes; the scene manager's name map gives each its "name.id".
enum class SceneId : int {
    /// "secret.bunker", the game's only level.
    SecretBunker = 0,
};

/// The game's single scene manager: SceneManager::Instance().
using SceneManager = Movra::Scenes::SceneManager<SceneId>;

/// Writes the scene's level name, "SECRET_BUNKER_OF_THE_THIRD_REICH" for the bunker, and nothing
/// for a value that names no scene.
std::ostream& AppendLevelName(std::ostream& out, SceneId id);
