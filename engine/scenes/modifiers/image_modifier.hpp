#pragma once

#include "engine/scenes/modifiers/resource_modifier.hpp"

namespace Movra::Scenes {

/// A resource modifier that switches the image of an image object.
class ImageModifier : public ResourceModifier {
  public:
    using ResourceModifier::ResourceModifier;

    /// object must be an image object (else std::bad_cast, when a value matches).
    void Update(Object& object) override;
};

}  // namespace Movra::Scenes
