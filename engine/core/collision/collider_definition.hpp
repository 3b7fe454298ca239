#pragma once

#include <variant>

#include "engine/core/geometry.hpp"
#include "engine/core/isometric_parallelogram.hpp"
#include "engine/core/polygon.hpp"

namespace Movra::Colliders {

/// The shape of a collider; alternative k is the shape of collider type k.
using ColliderDefinition =
    std::variant<Rectangle, Circle, LineSegment, IsometricParallelogram, Polygon>;

}  // namespace Movra::Colliders
