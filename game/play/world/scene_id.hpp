#pragma once

#include <ostream>

/// The game's scenes; the bunker, "secret.bunker", is the only one.
enum class SceneId : int {
    SecretBunker = 0,
};

/// Writes the scene's level name, "SECRET_BUNKER_OF_THE_THIRD_REICH" for the bunker, and nothing
/// for a value that names no scene.
std::ostream& AppendLevelName(std::ostream& out, SceneId id);
