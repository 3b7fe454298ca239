#pragma once

#include "engine/core/geometry/geometry.hpp"

namespace Movra::Scenes {

/// The view of a scene on its world, in pixels: it follows a point so that the point stays
/// inside an inner zone of the view, and never leaves a limit zone. Copies are independent.
class Camera {
  public:
    /// The view has the logical screen size of the settings at this moment; a negative one
    /// throws std::invalid_argument.
    Camera(const Position& zeroPosition, const Position& position, const Zone& limitZone,
           const Zone& innerMoveZone);

    /// Moves the view after target and returns target's place inside the view. A target equal
    /// to the previous one changes nothing; with lockVertical the view keeps its height.
    Position Follow(const Position& target, bool lockVertical);

    /// Added to the view position when the scene draws.
    Position zeroPosition;
    /// The area the view never leaves.
    Zone limitZone;
    /// The area, relative to the view's corner, in which the target moves without moving it.
    Zone innerMoveZone;
    Size viewSize;
    /// The view's top-left corner in the world.
    Position viewPosition;
    /// The target of the last Follow.
    Position lastTarget;
};

}  // namespace Movra::Scenes
