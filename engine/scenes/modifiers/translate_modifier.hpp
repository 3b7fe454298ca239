#pragma once

#include "engine/core/geometry/direction.hpp"
#include "engine/core/geometry/position.hpp"
#include "engine/scenes/objects/modifier.hpp"

namespace Movra::Scenes {

/// Moves its object once by a fixed offset from where the object stood when it started. The
/// origin is one per modifier, so an instance must serve a single object: shared, every object
/// would move from the origin of the one started last. Scene files cannot name it; code makes
/// one per object.
class TranslateModifier : public Modifier {
  public:
    /// direction is the offset in pixels, reached after time ms; a time of 0 throws
    /// std::invalid_argument.
    TranslateModifier(const Direction& direction, Uint64 time, Uint64 delay);

    /// Starts the run and takes the object's position as the origin.
    void Start(Object& object) override;
    void Update(Object& object) override;

    Direction direction;
    /// Duration of the move in milliseconds.
    Uint64 time;
    /// The object's position at the last Start.
    Position origin;
};

}  // namespace Movra::Scenes
