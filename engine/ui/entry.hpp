#pragma once

#include "engine/core/object_handle.hpp"
#include "engine/ui/object.hpp"

namespace Movra::UI {

class ImageObject;
class AnimationObject;

/// A reference to an object that the UI manager's factory owns; copying it shares the object.
class Entry : public ObjectHandle<Object> {
  public:
    using ObjectHandle::ObjectHandle;

    /// The object as an image; one of another type throws std::runtime_error.
    ImageObject& imageObject() const;
    /// The object as an animation; one of another type throws std::runtime_error.
    AnimationObject& animationObject() const;
};

}  // namespace Movra::UI
