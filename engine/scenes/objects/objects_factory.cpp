/*
 * Creates each kind of scene object from a catalogue resource or a prefab, choosing the concrete
 * class by the resource's type, and keeps every object in a per-kind list of shared handles.
 * Callers receive an Object reference into the heap object, which stays where it is however the
 * lists grow. Release drops all the lists at once.
 */
#include "engine/scenes/objects/objects_factory.hpp"

#include <stdexcept>
#include <utility>

namespace Movra::Scenes {

namespace {

// The three signature strings only prefix the error texts of the matching overloads.
constexpr const char* kMediaSignature =
    "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, const "
    "std::optional<Movra::Scenes::ObjectAttributes>&, std::optional<int>, const "
    "std::optional<int>&, const std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";
constexpr const char* kTilesSignature =
    "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, std::vector<std::vector<int> >&, const "
    "std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";
constexpr const char* kTextSignature =
    "const Movra::Scenes::Object& Movra::Scenes::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, const string&, const "
    "std::vector<std::shared_ptr<Movra::Scenes::Modifier> >&)";

/// Makes a T in one allocation with its count, so it never moves, and appends its handle.
template <class T, class... Arguments>
Object& Append(ObjectsFactory::List<T>& list, Arguments&&... arguments) {
    // make_shared puts the object on the heap, so vector growth moves the handle, never the
    // object; if push_back throws, made frees the object and the list is unchanged.
    std::shared_ptr<T> made = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    list.push_back(made);
    return *made;
}

}  // namespace

Object& ObjectsFactory::newObject(const Resources::Object& resource, const Position& position,
                                  const std::optional<ObjectAttributes>& attributes,
                                  std::optional<int> radius, const std::optional<int>& alpha,
                                  const ModifierList& modifiers) {
    const Resources::Id id = resource.GetId();
    switch (resource.GetType()) {
        case Resources::Type::Image:
            // Only images use both radius and alpha; a missing radius becomes 0.
            return Append(imageObjects_, id, position, attributes, radius.value_or(0), alpha,
                          modifiers);
        case Resources::Type::Animation:
            // Animations take the alpha and the flips but no radius.
            return Append(animationObjects_, id, position, attributes, alpha, modifiers);
        case Resources::Type::Sound:
            // Sounds take the radius but no alpha or flips.
            return Append(soundObjects_, id, position, radius.value_or(0), modifiers);
        case Resources::Type::Music:
            // Music and images matrices take no flips, radius or alpha.
            return Append(musicObjects_, id, position, modifiers);
        case Resources::Type::ImagesMatrix:
            return Append(imagesMatrixObjects_, id, position, modifiers);
        default:
            throw std::runtime_error(std::string(kMediaSignature) + " unsupported type");
    }
}

Object& ObjectsFactory::newObject(const Resources::Object& resource, const Position& position,
                                  std::vector<std::vector<int>>& tiles,
                                  const ModifierList& modifiers) {
    if (resource.GetType() != Resources::Type::TileSet) {
        throw std::runtime_error(std::string(kTilesSignature) + " unsupported type");
    }
    return Append(tilesMatrixObjects_, resource.GetId(), position, tiles, modifiers);
}

Object& ObjectsFactory::newObject(const Resources::Object& resource, const Position& position,
                                  const std::string& text, const ModifierList& modifiers) {
    if (resource.GetType() != Resources::Type::Font) {
        throw std::runtime_error(std::string(kTextSignature) + " resource must be Font type");
    }
    return Append(textObjects_, resource.GetId(), position, text, modifiers);
}

Object& ObjectsFactory::newObject(const Position& position, const Prefab& prefab,
                                  const std::optional<ObjectAttributes>& attributes,
                                  const ModifierList& modifiers) {
    // prefab.objects is passed by reference and the PrefabObject constructor copies it, so
    // placements share no member.
    return Append(prefabObjects_, position, prefab.objects, attributes, modifiers);
}

void ObjectsFactory::Release() {
    // Clears the lists in the reverse of their declaration order; each object is destroyed when
    // its last handle goes, so handles held elsewhere keep their objects alive.
    prefabObjects_.clear();
    textObjects_.clear();
    imagesMatrixObjects_.clear();
    tilesMatrixObjects_.clear();
    musicObjects_.clear();
    soundObjects_.clear();
    animationObjects_.clear();
    imageObjects_.clear();
}

}  // namespace Movra::Scenes
