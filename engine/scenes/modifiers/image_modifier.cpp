/*
 * Sets the object's image to the resource that ResourceModifier picks for the variable's current
 * value.
 */
#include "engine/scenes/modifiers/image_modifier.hpp"

#include "engine/scenes/objects/image_object.hpp"

namespace Movra::Scenes {

void ImageModifier::Update(Object& object) {
    if (const std::optional<Resources::Id> id = CurrentResource()) {
        dynamic_cast<ImageObject&>(object).SetImage(*id);
    }
}

}  // namespace Movra::Scenes
