#pragma once

#include <vector>

#include "engine/scenes/objects/object_variant.hpp"

namespace Movra::Scenes {

/// One placement of a prefab in a layer: its own copies of the prefab's members, which it
/// starts, stops, draws and asks for colliders as one object. The members stand relative to
/// the placement; its own modifiers move, show or hide the whole group, and its state gates
/// the whole group before each member's own state gates that member. Members copied from one
/// prefab share the prefab's modifier instances.
class PrefabObject : public Object {
  public:
    /// Copies members, in order; attributes, when given, reach every member too.
    PrefabObject(const Position& position, const std::vector<ObjectVariant>& members,
                 const std::optional<ObjectAttributes>& attributes, const ModifierList& modifiers);
    ~PrefabObject() override = default;

    /// Sets the flips of the placement and of every member; empty changes nothing anywhere.
    void SetAttributes(const std::optional<ObjectAttributes>& attributes) override;
    /// Starts its own modifiers, then every member, whatever the states.
    void Start() override;
    /// Stops every member, whatever the states.
    void Stop() override;
    /// Runs its own modifiers, then, unless hidden, draws every member at the placement.
    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                       const std::optional<Position>& offset) const override;
    /// The members' colliders, the first member's first, when the placement is collidable.
    void CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                          const std::optional<Position>& offset,
                          Colliders::ColliderSink& sink) const override;

    std::vector<ObjectVariant>& GetMembers() { return members_; }
    const std::vector<ObjectVariant>& GetMembers() const { return members_; }

  private:
    std::vector<ObjectVariant> members_;
};

}  // namespace Movra::Scenes
