#pragma once

#include "engine/scenes/modifiers/resource_modifier.hpp"

namespace Movra::Scenes {

/// A resource modifier that switches the animation of an animation object.
class AnimationModifier : public ResourceModifier {
  public:
    using ResourceModifier::ResourceModifier;

    /// object must be an animation object (else std::bad_cast, when a value matches).
    void Update(Object& object) override;
};

}  // namespace Movra::Scenes
