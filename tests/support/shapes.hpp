#pragma once

#include "engine/core/geometry/geometry.hpp"

namespace TestSupport {

/// The rectangle at x, y of width w and height h, written in one line for case tables.
inline Movra::Rectangle Rect(int x, int y, int w, int h) {
    return Movra::Rectangle(Movra::Position(x, y), Movra::Size(w, h));
}

/// The segment from x1, y1 to x2, y2.
inline Movra::LineSegment Seg(int x1, int y1, int x2, int y2) {
    return Movra::LineSegment(Movra::Position(x1, y1), Movra::Position(x2, y2));
}

}  // namespace TestSupport
