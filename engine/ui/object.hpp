#pragma once

#include <optional>

#include "engine/core/geometry/geometry.hpp"
#include "engine/resources/object.hpp"

namespace SDL2 {
class RendererScope;
}

namespace Movra::UI {

/// The kind of a user-interface object, kept in the object so that entries can check it
/// without a cast.
enum class ObjectType : int {
    Image = 0,
    Animation = 1,
    ImagesMatrix = 2,
};

/// One picture of a user-interface layout at its final logical-screen position. Layouts are
/// built once and shared by every copy of a layer, so objects are neither copied nor moved.
class Object {
  public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectType GetType() const { return type_; }
    Resources::Id GetResourceId() const { return resourceId_; }
    /// Where the resource's anchor point is drawn.
    const Position& GetPosition() const { return position_; }
    /// The opacity asked for; only its low eight bits count.
    const std::optional<int>& GetAlpha() const { return alpha_; }

    /// Restarts whatever plays in the object; still pictures have nothing to start.
    virtual void Start() {}
    /// Stops whatever plays in the object.
    virtual void Stop() {}
    virtual void Draw(const SDL2::RendererScope& renderer) = 0;

  protected:
    Object(ObjectType type, Resources::Id resourceId, const Position& position,
           const std::optional<int>& alpha)
        : type_(type), resourceId_(resourceId), position_(position), alpha_(alpha) {}

  private:
    ObjectType type_;
    Resources::Id resourceId_;
    Position position_;
    std::optional<int> alpha_;
};

}  // namespace Movra::UI
