#pragma once

#include "engine/scenes/scene/layer.hpp"

namespace Movra::Scenes {

/// A collider that a scene found, with the index in the scene's layers of the layer that holds
/// its object; with the object's index it reaches the object again.
struct SceneCollider : LayerCollider {
    unsigned layerIndex = 0;
};

}  // namespace Movra::Scenes
