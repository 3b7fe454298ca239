#pragma once

#include "engine/core/object_handle.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

class ImageObject;
class AnimationObject;
class SoundObject;
class MusicObject;
class TilesMatrixObject;
class ImagesMatrixObject;
class TextObject;
class PrefabObject;

/// A layer's reference to a scene object that lives elsewhere (with whoever made it). Copies
/// refer to the same object, so copies of a layer or a scene share their objects. The
/// accessors check the object's class at run time and throw std::bad_cast for another one.
class Entry : public ObjectHandle<Object> {
  public:
    using ObjectHandle::ObjectHandle;

    ImageObject& imageObject() const;
    AnimationObject& animationObject() const;
    SoundObject& soundObject() const;
    MusicObject& musicObject() const;
    TilesMatrixObject& tilesMatrixObject() const;
    ImagesMatrixObject& imagesMatrixObject() const;
    TextObject& textObject() const;
    PrefabObject& prefabObject() const;
};

}  // namespace Movra::Scenes
