#pragma once

#include <string>
#include <vector>

#include "engine/core/collision/collider_definition.hpp"
#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/resources/colliders/collider.hpp"

namespace Movra::Colliders {

/// Where a collider query hands the colliders that met its area, one by one, as they are
/// stored: a sink copies only what it keeps, and only what was found.
class ColliderSink {
  public:
    /// A collider of name and shape (relative to position, not yet mirrored) that met the
    /// query once mirrored by flip about position.
    virtual void Add(const Position& position, const std::string& name,
                     const ColliderDefinition& shape, const Flip& flip) = 0;

  protected:
    ColliderSink() = default;
    ColliderSink(const ColliderSink&) = default;
    ColliderSink& operator=(const ColliderSink&) = default;
    ~ColliderSink() = default;
};

/// Appends every collider handed to it to a list, placed and mirrored.
class ColliderListSink final : public ColliderSink {
  public:
    explicit ColliderListSink(std::vector<PositionedCollider>& list) : list_(list) {}

    void Add(const Position& position, const std::string& name, const ColliderDefinition& shape,
             const Flip& flip) override {
        list_.push_back({position, Collider(name, shape, flip)});
    }

  private:
    std::vector<PositionedCollider>& list_;
};

}  // namespace Movra::Colliders
