#pragma once

#include <variant>

#include "engine/scenes/objects/animation_object.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "engine/scenes/objects/images_matrix_object.hpp"
#include "engine/scenes/objects/music_object.hpp"
#include "engine/scenes/objects/sound_object.hpp"
#include "engine/scenes/objects/text_object.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"

namespace Movra::Scenes {

/// A scene object of any concrete kind but a prefab object, held by value, as prefabs keep
/// their members: a prefab cannot contain a prefab.
using ObjectVariant = std::variant<ImageObject, AnimationObject, SoundObject, MusicObject,
                                   TilesMatrixObject, ImagesMatrixObject, TextObject>;

}  // namespace Movra::Scenes
