#include "engine/scenes/scene/scene_collider_buffer.hpp"

namespace Movra::Scenes {

// Records that an earlier Clear left past size_ are overwritten in place, and their collider is
// reassigned rather than rebuilt; a new record is pushed only when every stored one is in use.
void SceneColliderBuffer::Append(unsigned layerIndex, unsigned objectIndex,
                                 const Position& position, const std::string& name,
                                 const Colliders::ColliderDefinition& shape, const Flip& flip) {
    if (size_ == records_.size()) {
        records_.push_back(SceneCollider{
            {objectIndex, {position, Colliders::Collider(name, shape, flip)}}, layerIndex});
    } else {
        SceneCollider& record = records_[size_];
        record.objectIndex = objectIndex;
        record.placed.position = position;
        record.placed.collider.Assign(name, shape, flip);
        record.layerIndex = layerIndex;
    }
    ++size_;
}

}  // namespace Movra::Scenes
