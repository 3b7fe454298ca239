/*
 * Each accessor casts the referenced object to one concrete object class with a reference
 * dynamic_cast, so a mismatch throws rather than yielding null. All eight accessors go through
 * object() from ObjectHandle.
 */
#include "engine/scenes/objects/entry.hpp"

#include "engine/scenes/objects/animation_object.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "engine/scenes/objects/images_matrix_object.hpp"
#include "engine/scenes/objects/music_object.hpp"
#include "engine/scenes/objects/prefab_object.hpp"
#include "engine/scenes/objects/sound_object.hpp"
#include "engine/scenes/objects/text_object.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"

namespace Movra::Scenes {

ImageObject& Entry::imageObject() const {
    // The cast works on the reference in place and makes no copy of the object.
    return dynamic_cast<ImageObject&>(object());
}

AnimationObject& Entry::animationObject() const {
    return dynamic_cast<AnimationObject&>(object());
}

SoundObject& Entry::soundObject() const {
    return dynamic_cast<SoundObject&>(object());
}

MusicObject& Entry::musicObject() const {
    return dynamic_cast<MusicObject&>(object());
}

TilesMatrixObject& Entry::tilesMatrixObject() const {
    return dynamic_cast<TilesMatrixObject&>(object());
}

ImagesMatrixObject& Entry::imagesMatrixObject() const {
    return dynamic_cast<ImagesMatrixObject&>(object());
}

TextObject& Entry::textObject() const {
    return dynamic_cast<TextObject&>(object());
}

PrefabObject& Entry::prefabObject() const {
    return dynamic_cast<PrefabObject&>(object());
}

}  // namespace Movra::Scenes
