/*
 * Sets the object's animation to the resource that ResourceModifier picks for the variable's
 * current value.
 */
#include "engine/scenes/modifiers/animation_modifier.hpp"

#include "engine/scenes/objects/animation_object.hpp"

namespace Movra::Scenes {

void AnimationModifier::Update(Object& object) {
    if (const std::optional<Resources::Id> id = CurrentResource()) {
        dynamic_cast<AnimationObject&>(object).SetAnimation(*id);
    }
}

}  // namespace Movra::Scenes
