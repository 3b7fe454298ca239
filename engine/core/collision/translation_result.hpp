#pragma once

#include <cstdint>
#include <variant>

#include "engine/core/geometry/line_segment.hpp"
#include "engine/core/geometry/rectangle.hpp"

namespace Movra {

/// How far a rectangle may move against one obstacle, and what it then touches.
struct TranslationResult {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    /// The movement ends at, or runs along, a top or bottom side: y is the stopped axis.
    bool horizontalContact = false;
    /// The movement ends at, or runs along, a left or right side: x is the stopped axis.
    bool verticalContact = false;
    /// For a contact on a corner's path: how far the rectangle could still slide along the
    /// touched side before its trailing edge passes the side's far end.
    std::int32_t slideLength = 0;

    friend bool operator==(const TranslationResult&, const TranslationResult&) = default;
};

/// The first contact of a sweep: the fraction of the translation, and the contact normal.
struct SweepHit {
    double time = 0.0;
    std::int32_t normalX = 0;
    std::int32_t normalY = 0;
};

/// One obstacle of a sweep.
using SweepShape = std::variant<Rectangle, LineSegment>;

}  // namespace Movra
