/*
 * Holds what every scene object shares: its type, resource id, flips, modifiers, state and
 * position. Subclasses call PrepareDraw from Draw, which runs the modifiers and yields a screen
 * position only for a visible or collidable object. Collider queries go through CollectColliders
 * into a sink.
 */
#include "engine/scenes/objects/object.hpp"

#include <stdexcept>

#include "engine/scenes/objects/modifier.hpp"

namespace Movra::Scenes {

Object::Object(ObjectType type, Resources::Id id, const Position& position,
               const std::optional<ObjectAttributes>& attributes, const ModifierList& modifiers)
    : position(position),
      type_(type),
      resourceId_(id),
      attributes_(attributes.value_or(ObjectAttributes{})),
      modifiers_(modifiers) {}

Object::Object(ObjectType type, const Position& position,
               const std::optional<ObjectAttributes>& attributes, const ModifierList& modifiers)
    : Object(type, -1, position, attributes, modifiers) {}

void Object::SetAttributes(const std::optional<ObjectAttributes>& attributes) {
    if (attributes.has_value()) {
        attributes_ = *attributes;
    }
}

void Object::Start() {
    for (const auto& modifier : modifiers_) {
        modifier->Start(*this);
    }
}

ColliderList Object::GetColliders(const Rectangle& query, const std::optional<Position>& from,
                                  const std::optional<Position>& offset) const {
    ColliderList found;
    AppendColliders(found, query, from, offset);
    return found;
}

void Object::AppendColliders(ColliderList& found, const Rectangle& query,
                             const std::optional<Position>& from,
                             const std::optional<Position>& offset) const {
    Colliders::ColliderListSink sink(found);
    CollectColliders(query, from, offset, sink);
}

void Object::UpdateModifiers() {
    // A disabled object's modifiers do not run at all, while a hidden object's modifiers still do.
    if (state == ObjectState::Disabled) {
        return;
    }
    for (const auto& modifier : modifiers_) {
        modifier->Update(*this);
    }
}

void Object::SetResource(ObjectType expected, Resources::Id id) {
    if (type_ != expected) {
        throw std::invalid_argument("Resource type does not match the object's type");
    }
    resourceId_ = id;
}

std::optional<Position> Object::PrepareDraw(const Rectangle& view,
                                            const std::optional<Position>& offset) {
    UpdateModifiers();
    if (state != ObjectState::Visible && state != ObjectState::Collidable) {
        return std::nullopt;
    }
    // ToScreen subtracts the view's corner: world (500, 80) with the view at (320, 0) gives screen
    // (180, 80).
    return ToScreen(WorldPosition(offset), view);
}

Position Object::WorldPosition(const std::optional<Position>& offset) const {
    if (!offset.has_value()) {
        return position;
    }
    // Members of a group add the group's world position to their own.
    return {position.x + offset->x, position.y + offset->y};
}

}  // namespace Movra::Scenes
