#pragma once

#include <variant>

#include "engine/core/geometry/geometry.hpp"
#include "engine/core/geometry/isometric_parallelogram.hpp"
#include "engine/core/geometry/polygon.hpp"

namespace Movra::Colliders {

/// The shape of a collider; alternative k is the shape of collider type k.
using ColliderDefinition =
    std::variant<Rectangle, Circle, LineSegment, IsometricParallelogram, Polygon>;

}  // namespace Movra::Colliders
