#pragma once

#include <vector>

#include "engine/scenes/objects/object_variant.hpp"

namespace Movra::Scenes {

/// A named group of scene objects, described once and placed any number of times; every
/// placement copies the members, whose positions are relative to the placement.
struct Prefab {
    std::vector<ObjectVariant> objects;
};

}  // namespace Movra::Scenes
