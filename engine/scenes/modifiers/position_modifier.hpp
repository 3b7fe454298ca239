#pragma once

#include <optional>
#include <string>

#include "engine/core/geometry/position.hpp"
#include "engine/scenes/objects/modifier.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

/// How a position modifier runs its path.
enum class PositionModifierMode : int {
    /// From `from` to `to`, then rest at `to`.
    Once = 0,
    /// From `from` to `to` over and over.
    Loop = 1,
    /// There and back, then rest at `from`.
    PingPong = 2,
    /// There and back, over and over.
    PingPongLoop = 3,
};

/// Moves its object along a straight path between two points, and can flip it on the way.
class PositionModifier : public Modifier {
  public:
    /// time is the duration of one way in milliseconds; with a distance it is the time per
    /// distance pixels instead, so the path is crossed at that speed (never faster than in
    /// 1 ms). A time of 0 and a distance of 0 throw std::invalid_argument.
    PositionModifier(const Position& from, const Position& to,
                     const std::optional<ObjectAttributes>& fromAttributes,
                     const std::optional<ObjectAttributes>& toAttributes, PositionModifierMode mode,
                     Uint64 time, std::optional<int> distance, Uint64 delay);

    void Update(Object& object) override;

    /// The mode that a scene file's "mode" text names; an unknown text throws
    /// std::invalid_argument.
    static PositionModifierMode stringToEnum(const std::string& text);

    Position from;
    Position to;
    /// Flips on the way out and back at `from`; none leaves the object's flips alone.
    std::optional<ObjectAttributes> fromAttributes;
    /// Flips on the way back and at rest at `to`.
    std::optional<ObjectAttributes> toAttributes;
    PositionModifierMode mode;
    /// Duration of one way in milliseconds.
    Uint64 time;
};

}  // namespace Movra::Scenes
