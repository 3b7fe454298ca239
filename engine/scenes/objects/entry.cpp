#include "engine/scenes/objects/entry.hpp"

#include "engine/scenes/objects/animation_object.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "engine/scenes/objects/images_matrix_object.hpp"
#include "engine/scenes/objects/text_object.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"

namespace Movra::Scenes {

ImageObject& Entry::imageObject() const {
    return dynamic_cast<ImageObject&>(*object_);
}

AnimationObject& Entry::animationObject() const {
    return dynamic_cast<AnimationObject&>(*object_);
}

TilesMatrixObject& Entry::tilesMatrixObject() const {
    return dynamic_cast<TilesMatrixObject&>(*object_);
}

ImagesMatrixObject& Entry::imagesMatrixObject() const {
    return dynamic_cast<ImagesMatrixObject&>(*object_);
}

TextObject& Entry::textObject() const {
    return dynamic_cast<TextObject&>(*object_);
}

}  // namespace Movra::Scenes
