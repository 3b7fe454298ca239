#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/collision/collider_definition.hpp"
#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/scenes/scene/scene_collider.hpp"

namespace Movra::Scenes {

/// The records of a scene's collider query, kept by the caller from one query to the next.
/// Clear forgets the records but keeps their storage, so that once the buffer has held as many
/// records with names and shapes as long as a query finds, the query touches no heap.
class SceneColliderBuffer {
  public:
    /// Forgets every record.
    void Clear() { size_ = 0; }
    /// Appends the record of a collider of name and shape, mirrored by flip about position
    /// and placed there, found in the object at objectIndex of the layer at layerIndex.
    void Append(unsigned layerIndex, unsigned objectIndex, const Position& position,
                const std::string& name, const Colliders::ColliderDefinition& shape,
                const Flip& flip);

    /// The records since the last Clear, in the order appended.
    std::span<const SceneCollider> Records() const { return {records_.data(), size_}; }
    const SceneCollider* begin() const { return records_.data(); }
    const SceneCollider* end() const { return records_.data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    /// Every record ever held; those past size_ keep their storage for the next queries.
    std::vector<SceneCollider> records_;
    std::size_t size_ = 0;
};

}  // namespace Movra::Scenes
