/*
 * Writes the bunker's level name to out; any other value writes nothing.
 */
#include "game/play/world/scene_id.hpp"

std::ostream& AppendLevelName(std::ostream& out, SceneId id) {
    if (id == SceneId::SecretBunker) {
        out << "SECRET_BUNKER_OF_THE_THIRD_REICH";
    }
    return out;
}
