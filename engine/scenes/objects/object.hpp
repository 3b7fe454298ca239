#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/resources/colliders/collider.hpp"
#include "engine/resources/colliders/collider_sink.hpp"
#include "engine/resources/object.hpp"

namespace SDL2 {
class RendererScope;
}

namespace Movra::Scenes {

class Modifier;

/// The kind of a scene object; not the same numbers as the resource types.
enum class ObjectType : int {
    Image = 0,
    Animation = 1,
    Sound = 2,
    Music = 3,
    TilesMatrix = 4,
    ImagesMatrix = 5,
    Text = 6,
    Prefab = 7,
};

/// How much of an object takes part in a frame; each value adds one thing to the one before:
/// modifiers run, then it is drawn, then it collides.
enum class ObjectState : int {
    Disabled = 0,
    Hidden = 1,
    Visible = 2,
    Collidable = 3,
};

/// The mirroring of an object's picture.
struct ObjectAttributes {
    bool flipH = false;
    bool flipV = false;

    friend bool operator==(const ObjectAttributes&, const ObjectAttributes&) = default;
};

using ModifierList = std::vector<std::shared_ptr<Modifier>>;
using ColliderList = std::vector<Colliders::PositionedCollider>;

/// A thing a scene shows, plays or collides with. Layers reach every kind through this
/// interface; an object runs its modifiers when it is drawn, so there is no separate update.
class Object {
  public:
    virtual ~Object() = default;

    /// Replaces both flips when attributes holds a value.
    virtual void SetAttributes(const std::optional<ObjectAttributes>& attributes);
    /// Starts every modifier, in list order.
    virtual void Start();
    /// Halts whatever the object plays; silent kinds have nothing to halt.
    virtual void Stop() {}
    /// Runs the modifiers, then draws the object when its state allows. view is the visible part
    /// of the layer in layer coordinates; offset is the position of an enclosing group.
    virtual void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                      const std::optional<Position>& offset) = 0;
    /// Outlines the object's colliders when it is collidable.
    virtual void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                               const std::optional<Position>& offset) const = 0;

    /// The object's colliders that meet query (swept from from), placed in the world.
    ColliderList GetColliders(const Rectangle& query, const std::optional<Position>& from,
                              const std::optional<Position>& offset) const;
    /// Appends the colliders that GetColliders returns to found, so that a layer can gather the
    /// colliders of all its objects into one list.
    void AppendColliders(ColliderList& found, const Rectangle& query,
                         const std::optional<Position>& from,
                         const std::optional<Position>& offset) const;
    /// Hands the colliders that GetColliders returns to sink, each tested before anything of
    /// it is copied; kinds without colliders hand nothing.
    virtual void CollectColliders(const Rectangle& /*query*/,
                                  const std::optional<Position>& /*from*/,
                                  const std::optional<Position>& /*offset*/,
                                  Colliders::ColliderSink& /*sink*/) const {}

    ObjectType GetType() const { return type_; }
    Resources::Id GetResourceId() const { return resourceId_; }
    const ObjectAttributes& GetAttributes() const { return attributes_; }
    Flip GetFlip() const { return {attributes_.flipH, attributes_.flipV}; }
    const ModifierList& GetModifiers() const { return modifiers_; }

    /// Written by the show and hide modifiers.
    ObjectState state = ObjectState::Collidable;
    /// In layer pixels, or relative to the enclosing group; moved by modifiers and the game.
    Position position;

  protected:
    /// Copies the modifier handles, so the object shares the instances with its description.
    Object(ObjectType type, Resources::Id id, const Position& position,
           const std::optional<ObjectAttributes>& attributes, const ModifierList& modifiers);
    /// An object without a resource of its own.
    Object(ObjectType type, const Position& position,
           const std::optional<ObjectAttributes>& attributes, const ModifierList& modifiers);
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;

    /// Updates every modifier in list order, unless the object is disabled.
    void UpdateModifiers();
    /// Stores id as the resource; an object of another type than expected throws
    /// std::invalid_argument and keeps its resource.
    void SetResource(ObjectType expected, Resources::Id id);

    /// Runs the modifiers and, when the state lets the object be drawn, gives its screen
    /// position. The state is read after the modifiers, so one that shows the object counts.
    std::optional<Position> PrepareDraw(const Rectangle& view,
                                        const std::optional<Position>& offset);
    /// The position plus the group offset.
    Position WorldPosition(const std::optional<Position>& offset) const;
    bool IsCollidable() const { return state == ObjectState::Collidable; }
    /// A world position seen through view.
    static Position ToScreen(const Position& world, const Rectangle& view) {
        return {world.x - view.x, world.y - view.y};
    }

  private:
    ObjectType type_;
    Resources::Id resourceId_;
    ObjectAttributes attributes_;
    ModifierList modifiers_;
};

}  // namespace Movra::Scenes
