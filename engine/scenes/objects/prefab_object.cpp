/*
 * Places a copy of a prefab's member objects as one scene object: the prefab's own state,
 * modifiers and flips wrap members whose positions are relative to it. Every call fans out to the
 * members through std::visit, and the prefab's world position becomes their offset, so a member at
 * (10, 0) in a prefab placed at (100, 50) lands at (110, 50).
 */
#include "engine/scenes/objects/prefab_object.hpp"

namespace Movra::Scenes {

PrefabObject::PrefabObject(const Position& position, const std::vector<ObjectVariant>& members,
                           const std::optional<ObjectAttributes>& attributes,
                           const ModifierList& modifiers)
    : Object(ObjectType::Prefab, position, attributes, modifiers), members_(members) {
    // Flips given at placement override the ones each copied member had.
    if (attributes.has_value()) {
        for (ObjectVariant& member : members_) {
            std::visit([&](Object& object) { object.SetAttributes(attributes); }, member);
        }
    }
}

void PrefabObject::SetAttributes(const std::optional<ObjectAttributes>& attributes) {
    // Without a value neither the prefab nor its members change.
    if (!attributes.has_value()) {
        return;
    }
    Object::SetAttributes(attributes);
    for (ObjectVariant& member : members_) {
        std::visit([&](Object& object) { object.SetAttributes(attributes); }, member);
    }
}

void PrefabObject::Start() {
    // The prefab's own modifiers start before the members' modifiers.
    Object::Start();
    for (ObjectVariant& member : members_) {
        std::visit([](Object& object) { object.Start(); }, member);
    }
}

void PrefabObject::Stop() {
    for (ObjectVariant& member : members_) {
        std::visit([](Object& object) { object.Stop(); }, member);
    }
}

void PrefabObject::Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                        const std::optional<Position>& offset) {
    // A hidden or disabled prefab hides all members regardless of their own states; the screen
    // position PrepareDraw returns goes unused, since members compute their own.
    if (!PrepareDraw(view, offset).has_value()) {
        return;
    }
    const std::optional<Position> placement = WorldPosition(offset);
    for (ObjectVariant& member : members_) {
        std::visit([&](Object& object) { object.Draw(renderer, view, placement); }, member);
    }
}

void PrefabObject::DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                                 const std::optional<Position>& offset) const {
    // Members still check their own states, so both the prefab and a member must be collidable.
    if (!IsCollidable()) {
        return;
    }
    const std::optional<Position> placement = WorldPosition(offset);
    for (const ObjectVariant& member : members_) {
        std::visit([&](const Object& object) { object.DrawColliders(renderer, view, placement); },
                   member);
    }
}

void PrefabObject::CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                                    const std::optional<Position>& offset,
                                    Colliders::ColliderSink& sink) const {
    if (!IsCollidable()) {
        return;
    }
    const std::optional<Position> placement = WorldPosition(offset);
    for (const ObjectVariant& member : members_) {
        std::visit(
            [&](const Object& object) { object.CollectColliders(query, from, placement, sink); },
            member);
    }
}

}  // namespace Movra::Scenes
