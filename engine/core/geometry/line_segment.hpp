#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/geometry/direction.hpp"
#include "engine/core/geometry/position.hpp"

namespace Movra {

/// A segment from p1 to p2; any two points make one, and the order gives its direction.
template <typename Derived, typename T, typename Point>
struct LineSegmentT {
    Point p1{};
    Point p2{};

    LineSegmentT() = default;
    LineSegmentT(const Point& from, const Point& to) : p1(from), p2(to) {}

    /// The direction type of the step p2 - p1. Compared rather than subtracted, so distant
    /// end points cannot overflow; the signs are the same.
    virtual DirectionType GetDirectionType() const {
        return DirectionTypeFromSigns((p2.x > p1.x) - (p2.x < p1.x), (p2.y > p1.y) - (p2.y < p1.y));
    }

    std::string ToString() const { return "Line: " + p1.ToString() + " -> " + p2.ToString(); }

    friend bool operator==(const LineSegmentT& a, const LineSegmentT& b) {
        return a.p1 == b.p1 && a.p2 == b.p2;
    }
};

template <typename Derived, typename T, typename Point>
std::ostream& operator<<(std::ostream& out, const LineSegmentT<Derived, T, Point>& segment) {
    return out << segment.ToString();
}

/// The closed ring through vertices: a segment from each vertex to the next and from the last
/// back to the first; no vertices give no segments.
template <typename Segment, typename Point>
std::vector<Segment> ClosedRing(const std::vector<Point>& vertices) {
    std::vector<Segment> ring;
    const std::size_t count = vertices.size();
    ring.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ring.emplace_back(vertices[i], vertices[(i + 1) % count]);
    }
    return ring;
}

/// A segment in pixels.
struct LineSegment final : LineSegmentT<LineSegment, int, Position> {
    using LineSegmentT::LineSegmentT;
};

}  // namespace Movra
