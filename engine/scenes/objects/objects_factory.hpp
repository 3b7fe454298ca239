#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenes/objects/prefab.hpp"
#include "engine/scenes/objects/prefab_object.hpp"

namespace Movra::Scenes {

/// Makes every scene object that a scene file places in a layer and owns it until the factory
/// ends. Objects are never moved or removed, so the references it hands out stay valid for its
/// whole life, which is what lets layers hold plain references. A failure appends nothing.
class ObjectsFactory {
  public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    ObjectsFactory() = default;
    ObjectsFactory(const ObjectsFactory&) = delete;
    ObjectsFactory& operator=(const ObjectsFactory&) = delete;

    /// An image, animation, sound, music or images-matrix object, as the resource's type says;
    /// each kind takes only the values it has a use for (radius 0 when none is given). Other
    /// resource types throw std::runtime_error.
    Object& newObject(const Resources::Object& resource, const Position& position,
                      const std::optional<ObjectAttributes>& attributes, std::optional<int> radius,
                      const std::optional<int>& alpha, const ModifierList& modifiers);
    /// A tile map of a tile set, with its own copy of tiles; another resource type throws
    /// std::runtime_error.
    Object& newObject(const Resources::Object& resource, const Position& position,
                      std::vector<std::vector<int>>& tiles, const ModifierList& modifiers);
    /// A text in a font; another resource type throws std::runtime_error.
    Object& newObject(const Resources::Object& resource, const Position& position,
                      const std::string& text, const ModifierList& modifiers);
    /// A new placement of prefab at position, on every call.
    Object& newObject(const Position& position, const Prefab& prefab,
                      const std::optional<ObjectAttributes>& attributes,
                      const ModifierList& modifiers);

    /// Drops every object, which halts what they play; for the end of the program, once no
    /// layer refers to them any more. Harmless when run again.
    void Release();

    const List<ImageObject>& GetImageObjects() const { return imageObjects_; }
    const List<AnimationObject>& GetAnimationObjects() const { return animationObjects_; }
    const List<SoundObject>& GetSoundObjects() const { return soundObjects_; }
    const List<MusicObject>& GetMusicObjects() const { return musicObjects_; }
    const List<TilesMatrixObject>& GetTilesMatrixObjects() const { return tilesMatrixObjects_; }
    const List<ImagesMatrixObject>& GetImagesMatrixObjects() const { return imagesMatrixObjects_; }
    const List<TextObject>& GetTextObjects() const { return textObjects_; }
    const List<PrefabObject>& GetPrefabObjects() const { return prefabObjects_; }

  private:
    List<ImageObject> imageObjects_;
    List<AnimationObject> animationObjects_;
    List<SoundObject> soundObjects_;
    List<MusicObject> musicObjects_;
    List<TilesMatrixObject> tilesMatrixObjects_;
    List<ImagesMatrixObject> imagesMatrixObjects_;
    List<TextObject> textObjects_;
    List<PrefabObject> prefabObjects_;
};

}  // namespace Movra::Scenes
