#pragma once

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
class Entry {
  public:
    explicit Entry(Object& object) : object_(&object) {}

    Object& object() const { return *object_; }

    ImageObject& imageObject() const;
    AnimationObject& animationObject() const;
    SoundObject& soundObject() const;
    MusicObject& musicObject() const;
    TilesMatrixObject& tilesMatrixObject() const;
    ImagesMatrixObject& imagesMatrixObject() const;
    TextObject& textObject() const;
    PrefabObject& prefabObject() const;

  private:
    Object* object_;
};

}  // namespace Movra::Scenes
