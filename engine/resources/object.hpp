#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/resources/colliders/collider.hpp"
#include "engine/resources/colliders/collider_sink.hpp"

namespace SDL2 {
class RendererScope;
}

namespace Movra::Resources {

/// The number that names one loaded resource.
using Id = std::int32_t;

/// The kind of a resource; each concrete class passes its own.
enum class Type : std::int32_t {
    Image = 0,
    Font = 1,
    Animation = 2,
    Sound = 3,
    Music = 4,
    TileSet = 5,
    ImagesMatrix = 6,
    MouseCursor = 7,
};

/// The base of every loaded resource: its id, its kind and its optional collider, with the
/// services that place the collider in the world and outline it.
class Object {
  public:
    Object(Id id, Type type, const std::optional<Colliders::Collider>& collider);
    virtual ~Object() = default;

    Id GetId() const { return id_; }
    Type GetType() const { return type_; }
    const std::optional<Colliders::Collider>& GetCollider() const { return collider_; }

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// The offset from the top-left corner of the point that lands on the drawing position.
    virtual Position GetAnchor() const = 0;

    /// The collider (or the override) mirrored by flip and placed at position, when it meets
    /// area swept from its previous top-left.
    std::optional<Colliders::PositionedCollider> GetPlacedCollider(
        const Position& position, const Rectangle& area, const Flip& flip,
        const std::optional<Position>& previous,
        const std::optional<Colliders::Collider>& overrideCollider = std::nullopt) const;
    /// The same test for the resource's own collider, which hands a collider that meets the
    /// area to sink instead of returning a copy.
    void GetPlacedCollider(const Position& position, const Rectangle& area, const Flip& flip,
                           const std::optional<Position>& previous,
                           Colliders::ColliderSink& sink) const;
    /// The same test for a collider of name and shape that the caller holds.
    static void GetPlacedShape(const Position& position, const Rectangle& area, const Flip& flip,
                               const std::optional<Position>& previous, const std::string& name,
                               const Colliders::ColliderDefinition& shape,
                               Colliders::ColliderSink& sink);
    /// Outlines the collider placed at position in the renderer's draw colour, with a marker point.
    void DrawCollider(const SDL2::RendererScope& renderer, const Position& position,
                      const Flip& flip) const;
    /// Outlines rect, mirrored about the origin, when the resource has a collider of its own.
    void DrawColliderRect(const SDL2::RendererScope& renderer, const Rectangle& rect,
                          const Flip& flip) const;
    /// The rectangle the resource covers when drawn unmirrored at position.
    Rectangle RectAt(const Position& position) const;

  protected:
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;

  private:
    Id id_;
    Type type_;
    std::optional<Colliders::Collider> collider_;
};

}  // namespace Movra::Resources
