/*
 * Implements GeometryUtils' pixel-space geometry: rectangle, circle, segment and polygon overlap
 * tests, point containment, a horizontal ray test, crossing points, unit vectors, rectangle union,
 * and Lerp. Widen, Orientation, InBox and SegmentsMeet form an orientation-based segment test,
 * which the segment–segment, oblique rectangle–segment and ray forms all share. Coordinates are
 * widened to 64 bits, and products are taken in WideInt. This keeps differences and squares of
 * 32-bit coordinates from overflowing. The polygon and parallelogram forms only read the shape's
 * vertices, edges or polygon.
 */
#include "engine/core/collision/geometry_utils.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/collision/wide_int.hpp"

namespace Movra {

namespace {

// A point whose coordinates can step one past the 32-bit range (the ray's far end).
struct WidePoint {
    std::int64_t x;
    std::int64_t y;
};

WidePoint Widen(const Position& p) {
    return {p.x, p.y};
}

// 0 collinear, 1 clockwise, 2 counter-clockwise.
int Orientation(const WidePoint& p, const WidePoint& q, const WidePoint& r) {
    // The sign of the cross product of q − p and r − q. For p = (0,0), q = (1,0), r = (1,1) it is
    // 0·0 − 1·1 = −1, so the result is 2.
    const WideInt value = Wide(q.y - p.y) * (r.x - q.x) - Wide(q.x - p.x) * (r.y - q.y);
    if (value == 0) {
        return 0;
    }
    return value > 0 ? 1 : 2;
}

// r lies in the closed bounding box of p and q.
bool InBox(const WidePoint& p, const WidePoint& q, const WidePoint& r) {
    return r.x >= std::min(p.x, q.x) && r.x <= std::max(p.x, q.x) && r.y >= std::min(p.y, q.y) &&
           r.y <= std::max(p.y, q.y);
}

bool SegmentsMeet(const WidePoint& a1, const WidePoint& a2, const WidePoint& b1,
                  const WidePoint& b2) {
    const int o1 = Orientation(a1, a2, b1);
    const int o2 = Orientation(a1, a2, b2);
    const int o3 = Orientation(b1, b2, a1);
    const int o4 = Orientation(b1, b2, a2);
    // In the general case, each segment's ends lie on opposite sides of the other segment's line.
    if (o1 != o2 && o3 != o4) {
        return true;
    }
    // Collinear cases: an end lying on the other segment's line counts only inside that segment's
    // bounding box. So segments that only touch at an end, and overlapping collinear ones, meet.
    return (o1 == 0 && InBox(a1, a2, b1)) || (o2 == 0 && InBox(a1, a2, b2)) ||
           (o3 == 0 && InBox(b1, b2, a1)) || (o4 == 0 && InBox(b1, b2, a2));
}

}  // namespace

std::int64_t GeometryUtils::Distance(const Position& p, const Position& q) {
    const std::int64_t dx = static_cast<std::int64_t>(p.x) - q.x;
    const std::int64_t dy = static_cast<std::int64_t>(p.y) - q.y;
    // Points on the same row or column skip the square root, so axis distances are exact.
    if (dx == 0) {
        return dy < 0 ? -dy : dy;
    }
    if (dy == 0) {
        return dx < 0 ? -dx : dx;
    }
    // A 64-bit difference can reach about 2^32, and its square overflows int64, so the sum is kept
    // in WideInt. For (0,0) to (3,4) the sum is 25, giving 5; for (0,0) to (1,1), √2 rounds to 1.
    const WideInt squares = Wide(dx) * dx + Wide(dy) * dy;
    return static_cast<std::int64_t>(std::round(std::sqrt(static_cast<double>(squares))));
}

bool GeometryUtils::Intersects(const Rectangle& a, const Rectangle& b) {
    // Right and bottom edges are exclusive: x = 0 with width 10 and x = 10 do not overlap. Sums
    // are formed in 64 bits so x + width cannot overflow.
    return std::int64_t{a.x} + a.width > b.x && std::int64_t{b.x} + b.width > a.x &&
           std::int64_t{a.y} + a.height > b.y && std::int64_t{b.y} + b.height > a.y;
}

bool GeometryUtils::Intersects(const Rectangle& rect, const Circle& circle) {
    // The nearest point of the rectangle to the centre, clamped into x..GetRight() and
    // y..GetBottom(). When the centre lies inside, this is the centre itself and the distance is
    // 0.
    const Position nearest(std::clamp(circle.centre.x, rect.x, rect.GetRight()),
                           std::clamp(circle.centre.y, rect.y, rect.GetBottom()));
    return Distance(nearest, circle.centre) <= circle.radius;
}

bool GeometryUtils::Intersects(const Rectangle& rect, const LineSegment& segment) {
    // An end inside the rectangle accepts at once, so the branches below only handle segments
    // whose ends both lie outside.
    if (IsInside(segment.p1, rect) || IsInside(segment.p2, rect)) {
        return true;
    }
    const std::int64_t rectRight = std::int64_t{rect.x} + rect.width;
    const std::int64_t rectBottom = std::int64_t{rect.y} + rect.height;
    if (segment.p1.y == segment.p2.y) {
        const int row = segment.p1.y;
        // With both ends outside, a horizontal segment in a covered row can only cross by spanning
        // the full width. For rect x = 0, width 10, the span −5..12 at row 3 crosses, while 12..15
        // does not.
        return row >= rect.y && row < rectBottom && std::min(segment.p1.x, segment.p2.x) < rect.x &&
               std::max(segment.p1.x, segment.p2.x) >= rectRight;
    }
    if (segment.p1.x == segment.p2.x) {
        const int column = segment.p1.x;
        // The same test for a vertical segment: it must span the full height in a covered column.
        return column >= rect.x && column < rectRight &&
               std::min(segment.p1.y, segment.p2.y) < rect.y &&
               std::max(segment.p1.y, segment.p2.y) >= rectBottom;
    }
    const WidePoint s1 = Widen(segment.p1);
    const WidePoint s2 = Widen(segment.p2);
    const WidePoint topLeft{rect.x, rect.y};
    const WidePoint topRight{rect.GetRight(), rect.y};
    const WidePoint bottomRight{rect.GetRight(), rect.GetBottom()};
    const WidePoint bottomLeft{rect.x, rect.GetBottom()};
    // An oblique segment with both ends outside crosses the rectangle only if it meets one of the
    // four edges built from the corners.
    return SegmentsMeet(s1, s2, topLeft, topRight) || SegmentsMeet(s1, s2, topRight, bottomRight) ||
           SegmentsMeet(s1, s2, bottomLeft, bottomRight) ||
           SegmentsMeet(s1, s2, topLeft, bottomLeft);
}

bool GeometryUtils::Intersects(const Rectangle& rect, const Polygon& polygon) {
    // First test whether a polygon vertex lies in the rectangle, then whether a rectangle corner
    // lies in the polygon.
    for (const Position& vertex : polygon.vertices) {
        if (IsInside(vertex, rect)) {
            return true;
        }
    }
    const int right = rect.GetRight();
    const int bottom = rect.GetBottom();
    return IsInside(Position(rect.x, rect.y), polygon) ||
           IsInside(Position(right, rect.y), polygon) ||
           IsInside(Position(right, bottom), polygon) ||
           IsInside(Position(rect.x, bottom), polygon);
}

bool GeometryUtils::Intersects(const Rectangle& rect, const IsometricParallelogram& shape) {
    return Intersects(rect, shape.polygon);
}

bool GeometryUtils::Intersects(const LineSegment& a, const LineSegment& b) {
    return SegmentsMeet(Widen(a.p1), Widen(a.p2), Widen(b.p1), Widen(b.p2));
}

bool GeometryUtils::IsInside(const Position& point, const Rectangle& rect) {
    // Half-open: for x = 0, width 10, column 9 is inside and column 10 is not.
    return point.x >= rect.x && point.x < std::int64_t{rect.x} + rect.width && point.y >= rect.y &&
           point.y < std::int64_t{rect.y} + rect.height;
}

bool GeometryUtils::IsInside(const Position& point, const Circle& circle) {
    return Distance(point, circle.centre) <= circle.radius;
}

bool GeometryUtils::IsInside(const Position& point, const LineSegment& segment) {
    const WidePoint p = Widen(point);
    const WidePoint a = Widen(segment.p1);
    const WidePoint b = Widen(segment.p2);
    // On the segment means inside its bounding box with a zero cross product. For a = (0,0), b =
    // (4,2), p = (2,1): 1·4 == 2·2, so p is on the segment.
    return InBox(a, b, p) && Wide(p.y - a.y) * (b.x - a.x) == Wide(p.x - a.x) * (b.y - a.y);
}

bool GeometryUtils::IsInside(const Position& point, const Polygon& polygon) {
    const std::size_t count = polygon.vertices.size();
    // An empty polygon contains nothing; the early return also keeps count − 1 from wrapping
    // below.
    if (count == 0) {
        return false;
    }
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge from the last vertex to the
    // first is tested too.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const Position& vi = polygon.vertices[i];
        const Position& vj = polygon.vertices[j];
        // Comparing with a strict > means a vertex lying exactly on the point's row belongs to one
        // side only, so it is counted once.
        if ((vi.y > point.y) != (vj.y > point.y)) {
            // The edge crosses the point's row, so yj - yi is not zero.
            const WideInt crossingX = Wide(std::int64_t{vj.x} - vi.x) *
                                          (std::int64_t{point.y} - vi.y) /
                                          (std::int64_t{vj.y} - vi.y) +
                                      vi.x;
            // Each crossing strictly right of the point flips the state. For the square
            // (0,0),(10,0),(10,10),(0,10) and point (5,5), only the edge at x = 10 flips it, so
            // the point is inside.
            if (point.x < crossingX) {
                inside = !inside;
            }
        }
    }
    return inside;
}

bool GeometryUtils::IsInside(const Position& point, const IsometricParallelogram& shape) {
    return IsInside(point, shape.polygon);
}

bool GeometryUtils::RayIntersects(const Position& point, const LineSegment& segment) {
    const int minY = std::min(segment.p1.y, segment.p2.y);
    const int maxY = std::max(segment.p1.y, segment.p2.y);
    // The segment's rows are a closed range; a point on the row of either end is still tested.
    if (point.y < minY || point.y > maxY) {
        return false;
    }
    const int minX = std::min(segment.p1.x, segment.p2.x);
    const int maxX = std::max(segment.p1.x, segment.p2.x);
    if (maxX < point.x) {
        return false;
    }
    // With the row covered and the whole segment right of the point, the ray must reach it.
    if (minX > point.x) {
        return true;
    }
    // Otherwise the segment's x range contains point.x, so a finite ray ending one past maxX
    // reaches all of it. maxX + 1 can leave the 32-bit range, which is why the end is a WidePoint.
    const WidePoint rayEnd{std::int64_t{maxX} + 1, point.y};
    return SegmentsMeet(Widen(segment.p1), Widen(segment.p2), Widen(point), rayEnd);
}

std::optional<Position> GeometryUtils::GetIntersectionPoint(const Circle& circle,
                                                            const LineSegment& segment) {
    const std::int64_t x1 = segment.p1.x;
    const std::int64_t y1 = segment.p1.y;
    const std::int64_t dx = segment.p2.x - x1;
    const std::int64_t dy = segment.p2.y - y1;
    const std::int64_t fx = x1 - circle.centre.x;
    const std::int64_t fy = y1 - circle.centre.y;
    // Points p1 + t·d on the outline satisfy a·t² + b·t + c = 0. When a is zero the segment is a
    // single point and has no direction, so there is no hit.
    const WideInt a = Wide(dx) * dx + Wide(dy) * dy;
    if (a == 0) {
        return std::nullopt;
    }
    const WideInt b = 2 * (Wide(dx) * fx + Wide(dy) * fy);
    const WideInt c = Wide(fx) * fx + Wide(fy) * fy - Wide(circle.radius) * circle.radius;
    const WideInt disc = b * b - 4 * a * c;
    if (disc < 0) {
        return std::nullopt;
    }
    const double aD = static_cast<double>(a);
    const double bD = static_cast<double>(b);
    auto pointAt = [&](double t) -> std::optional<Position> {
        // Roots outside 0..1 lie on the line but off the segment; each coordinate is truncated
        // toward zero.
        if (t < 0.0 || t > 1.0) {
            return std::nullopt;
        }
        return Position(static_cast<int>(static_cast<double>(x1) + t * static_cast<double>(dx)),
                        static_cast<int>(static_cast<double>(y1) + t * static_cast<double>(dy)));
    };
    if (disc == 0) {
        return pointAt(-bD / (2.0 * aD));
    }
    const double s = std::sqrt(static_cast<double>(disc));
    const std::optional<Position> first = pointAt((-bD - s) / (2.0 * aD));
    const std::optional<Position> second = pointAt((-bD + s) / (2.0 * aD));
    if (first && second) {
        // Circle (0,0) with radius 5 and segment (−10,0)–(10,0) give t = 0.25 and t = 0.75, so the
        // hit at (−5,0), nearer p1, is returned. On a distance tie the second hit wins.
        return Distance(*first, segment.p1) < Distance(*second, segment.p1) ? first : second;
    }
    return first ? first : second;
}

std::optional<Position> GeometryUtils::GetIntersectionPoint(const LineSegment& a,
                                                            const LineSegment& b) {
    const WideInt a1 = Wide(a.p2.y) - a.p1.y;
    const WideInt b1 = Wide(a.p1.x) - a.p2.x;
    const WideInt c1 = a1 * a.p1.x + b1 * a.p1.y;
    const WideInt a2 = Wide(b.p2.y) - b.p1.y;
    const WideInt b2 = Wide(b.p1.x) - b.p2.x;
    const WideInt c2 = a2 * b.p1.x + b2 * b.p1.y;
    const WideInt det = a1 * b2 - a2 * b1;
    // Each line is written as a·x + b·y = c and solved by Cramer's rule. A zero determinant
    // (parallel or collinear lines) gives no point, even when collinear segments overlap.
    if (det == 0) {
        return std::nullopt;
    }
    const WideInt x = (b2 * c1 - b1 * c2) / det;
    const WideInt y = (a1 * c2 - a2 * c1) / det;
    auto within = [](WideInt value, int end1, int end2) {
        return value >= std::min(end1, end2) && value <= std::max(end1, end2);
    };
    // The line crossing must lie inside both segments' bounding boxes. For (0,0)–(4,4) and
    // (0,4)–(4,0), det = −32 and the point is (2,2).
    if (within(x, a.p1.x, a.p2.x) && within(y, a.p1.y, a.p2.y) && within(x, b.p1.x, b.p2.x) &&
        within(y, b.p1.y, b.p2.y)) {
        return Position(static_cast<int>(x), static_cast<int>(y));
    }
    return std::nullopt;
}

std::optional<Position> GeometryUtils::GetIntersectionPoint(const Polygon& polygon,
                                                            const LineSegment& segment) {
    for (const LineSegment& edge : polygon.edges) {
        if (Intersects(segment, edge)) {
            // Returns the point for the first edge met, in edge order, without trying later edges.
            return GetIntersectionPoint(segment, edge);
        }
    }
    return std::nullopt;
}

std::optional<std::pair<double, double>> GeometryUtils::GetUnitVector(const Position& from,
                                                                      const Position& to) {
    if (from == to) {
        return std::nullopt;
    }
    const double vx = static_cast<double>(to.x) - from.x;
    const double vy = static_cast<double>(to.y) - from.y;
    const double length = std::sqrt(vx * vx + vy * vy);
    if (length == 0.0) {
        return std::nullopt;
    }
    return std::make_pair(vx / length, vy / length);
}

Rectangle GeometryUtils::Union(const Rectangle& a, const Rectangle& b) {
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    const int right = std::max(a.GetRight(), b.GetRight());
    const int bottom = std::max(a.GetBottom(), b.GetBottom());
    // Both ends count toward the size: x = 0 with right = 9 gives width 10.
    return Rectangle(Position(x, y), Size(right - x + 1, bottom - y + 1));
}

Position Lerp(const Position& a, const Position& b, double t) {
    // t outside 0..1 extrapolates. Casting truncates toward zero, so 1.5 becomes 1 and −1.5
    // becomes −1.
    return Position(
        static_cast<int>(std::lerp(static_cast<double>(a.x), static_cast<double>(b.x), t)),
        static_cast<int>(std::lerp(static_cast<double>(a.y), static_cast<double>(b.y), t)));
}

}  // namespace Movra
