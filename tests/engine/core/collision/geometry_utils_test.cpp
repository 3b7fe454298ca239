/*
 * Tests GeometryUtils' pixel geometry: rectangles are half-open ranges of whole pixels, circle
 * distances count in whole pixels, closed segments meet at shared points, and a square polygon
 * holds its left and top edges only. Table cases sit just inside and just outside each boundary.
 * The last test repeats small cases at thousandfold scale far from the origin.
 */
#include "engine/core/collision/geometry_utils.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>
#include "support/shapes.hpp"

namespace {

using namespace Movra;

using TestSupport::Rect;
using TestSupport::Seg;

// Turns an optional crossing point into comparable text, "none" when there is none.
std::string Text(const std::optional<Position>& point) {
    return point ? point->ToString() : "none";
}

TEST(GeometryIntersects, RectanglesMeetOnlyWhenTheyOverlap) {
    struct Case {
        Rectangle a;
        Rectangle b;
        bool meets;
    };
    // Rect(x, y, w, h) covers pixels x to x + w - 1, so one starting at 10 only touches Rect(0, 0,
    // 10, 10). In the last pair x + w equals INT_MAX and the rectangles lie 4e9 apart.
    const std::vector<Case> cases = {
        {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), false},
        {Rect(0, 0, 10, 10), Rect(0, 10, 5, 5), false},
        {Rect(0, 0, 10, 10), Rect(9, 9, 5, 5), true},
        {Rect(5, 5, 0, 0), Rect(0, 0, 10, 10), true},
        {Rect(0, 0, 10, 10), Rect(5, 5, 0, 0), true},
        {Rect(0, 0, 0, 0), Rect(0, 0, 5, 5), false},
        {Rect(2000000000, 0, 147483647, 1), Rect(-2000000000, 0, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " " + c.b.ToString());
        EXPECT_EQ(GeometryUtils::Intersects(c.a, c.b), c.meets);
    }
}

TEST(GeometryIntersects, RectangleAgainstCircleUsesWholePixelDistance) {
    struct Case {
        Circle circle;
        bool meets;
    };
    const Rectangle rect = Rect(0, 0, 10, 10);
    // The distance runs to the nearest pixel, 9 on each axis, and counts whole pixels: from (11,
    // 10) the nearest is (9, 9), and √5 ≈ 2.24 counts as 2, so radius 2 meets and 1 does not.
    const std::vector<Case> cases = {
        {Circle(Position(12, 5), 3), true},  {Circle(Position(12, 5), 2), false},
        {Circle(Position(11, 10), 2), true}, {Circle(Position(11, 10), 1), false},
        {Circle(Position(12, 12), 4), true}, {Circle(Position(12, 12), 3), false},
        {Circle(Position(4, 4), 0), true},   {Circle(Position(-3, 4), 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.circle.ToString());
        EXPECT_EQ(GeometryUtils::Intersects(rect, c.circle), c.meets);
    }
}

TEST(GeometryIntersects, RectangleAgainstSegment) {
    struct Case {
        Rectangle rect;
        LineSegment segment;
        bool meets;
    };
    const Rectangle r = Rect(0, 0, 10, 10);
    // The rectangle holds rows and columns 0 to 9, so lines along row 10 or column 10 miss it; x +
    // y = 0 crosses pixel (0, 0), while x + y = -1 passes only beside it.
    const std::vector<Case> cases = {
        {r, Seg(-5, 5, 15, 5), true},
        {r, Seg(15, 5, -5, 5), true},
        {r, Seg(-5, -5, 15, 15), true},
        {r, Seg(-5, 10, 15, 10), false},  // the row just below
        {r, Seg(5, -5, 5, 20), true},     // vertical across
        {r, Seg(10, -5, 10, 20), false},  // the column just right of it
        {r, Seg(-5, 5, 5, 5), true},      // one end inside
        {r, Seg(-5, 5, 5, -5), true},     // through the top-left corner pixel
        {r, Seg(-5, 4, 4, -5), false},    // passes beside the corner
        {r, Seg(-5, 15, 15, 0), true},    // across two sides
        {r, Seg(-5, 3, -5, 3), false},    // a point outside
        {Rect(3, 3, 0, 0), Seg(0, 0, 6, 6), true},
        {Rect(3, 3, 0, 0), Seg(0, 3, 6, 3), false},  // a zero-size rectangle holds no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.ToString() + " " + c.segment.ToString());
        EXPECT_EQ(GeometryUtils::Intersects(c.rect, c.segment), c.meets);
    }
}

TEST(GeometryIntersects, RectangleAgainstPolygonTestsVerticesAndCornersOnly) {
    const Rectangle r = Rect(0, 0, 10, 10);
    // This band crosses the rectangle, yet no vertex lies in it and no rectangle corner in the
    // band, so it does not meet.
    EXPECT_FALSE(GeometryUtils::Intersects(r, Polygon{{-5, 4}, {15, 4}, {15, 6}, {-5, 6}}));
    EXPECT_TRUE(GeometryUtils::Intersects(r, Polygon{{2, 2}, {5, 2}, {3, 5}}));
    EXPECT_TRUE(GeometryUtils::Intersects(r, Polygon{{-5, -5}, {20, -5}, {20, 20}, {-5, 20}}));
    EXPECT_FALSE(GeometryUtils::Intersects(r, Polygon()));

    IsometricParallelogram shape;
    shape.polygon = Polygon{{-5, 4}, {15, 4}, {15, 6}, {-5, 6}};
    EXPECT_FALSE(GeometryUtils::Intersects(r, shape));
    // Vertex (8, 8) lies in the rectangle, so this parallelogram meets it.
    shape.polygon = Polygon{{8, 8}, {20, 8}, {22, 12}, {10, 12}};
    EXPECT_TRUE(GeometryUtils::Intersects(r, shape));
    EXPECT_TRUE(GeometryUtils::IsInside(Position(9, 9), shape));
}

TEST(GeometryIntersects, SegmentsMeetWhenClosedSegmentsShareAPoint) {
    struct Case {
        LineSegment a;
        LineSegment b;
        bool meets;
    };
    // Ends count: touching at (10, 0) meets and a gap to (11, 0) does not; collinear overlap and a
    // one-point segment on the other meet, and parallel lines one apart do not.
    const std::vector<Case> cases = {
        {Seg(0, 0, 10, 0), Seg(10, 0, 10, 5), true},   {Seg(0, 0, 10, 0), Seg(11, 0, 20, 0), false},
        {Seg(0, 0, 10, 0), Seg(5, 0, 20, 0), true},    {Seg(0, 0, 10, 10), Seg(0, 10, 10, 0), true},
        {Seg(0, 0, 10, 10), Seg(0, 1, 10, 11), false}, {Seg(0, 0, 4, 4), Seg(2, 2, 2, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " " + c.b.ToString());
        EXPECT_EQ(GeometryUtils::Intersects(c.a, c.b), c.meets);
        EXPECT_EQ(GeometryUtils::Intersects(c.b, c.a), c.meets);
    }
}

TEST(GeometryIsInside, PointsAgainstEachShape) {
    EXPECT_TRUE(GeometryUtils::IsInside(Position(9, 9), Rect(0, 0, 10, 10)));
    // Rectangles are half-open: x 10 lies just past Rect(0, 0, 10, 10), and a zero-width rectangle
    // holds no point.
    EXPECT_FALSE(GeometryUtils::IsInside(Position(10, 5), Rect(0, 0, 10, 10)));
    EXPECT_FALSE(GeometryUtils::IsInside(Position(0, 0), Rect(0, 0, 0, 10)));

    // Distance rounds to whole pixels: (2, 1) is √5 ≈ 2.24, taken as 2 and inside radius 2; (2, 2)
    // is √8 ≈ 2.83, taken as 3 and outside.
    EXPECT_TRUE(GeometryUtils::IsInside(Position(2, 1), Circle(Position(0, 0), 2)));
    EXPECT_FALSE(GeometryUtils::IsInside(Position(2, 2), Circle(Position(0, 0), 2)));
    EXPECT_TRUE(GeometryUtils::IsInside(Position(7, 7), Circle(Position(7, 7), 0)));

    // A point counts only between the segment's ends: (5, 5) is on the line but past (4, 4).
    EXPECT_TRUE(GeometryUtils::IsInside(Position(2, 2), Seg(0, 0, 4, 4)));
    EXPECT_FALSE(GeometryUtils::IsInside(Position(2, 3), Seg(0, 0, 4, 4)));
    EXPECT_FALSE(GeometryUtils::IsInside(Position(5, 5), Seg(0, 0, 4, 4)));
}

TEST(GeometryIsInside, SquarePolygonIsHalfOpen) {
    const Polygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        Position point;
        bool inside;
    };
    // Left and top edges belong to the square, right and bottom ones do not: (0, 0) and (5, 0) are
    // inside, (10, 0), (0, 10) and (10, 10) are not.
    const std::vector<Case> cases = {
        {{5, 5}, true},    {{0, 0}, true},   {{5, 0}, true},   {{0, 5}, true},
        {{10, 5}, false},  {{5, 10}, false}, {{10, 0}, false}, {{0, 10}, false},
        {{10, 10}, false}, {{-1, 5}, false}, {{9, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.ToString());
        EXPECT_EQ(GeometryUtils::IsInside(c.point, square), c.inside);
    }
    EXPECT_FALSE(GeometryUtils::IsInside(Position(0, 0), Polygon()));
}

TEST(GeometryRay, CrossesSegmentsToTheRight) {
    // The ray runs from the point towards growing x; a point on the segment counts, and the
    // segment must span the point's y, which (0, 6) lies outside.
    const LineSegment s = Seg(5, -5, 5, 5);
    EXPECT_TRUE(GeometryUtils::RayIntersects(Position(0, 0), s));
    EXPECT_FALSE(GeometryUtils::RayIntersects(Position(6, 0), s));
    EXPECT_TRUE(GeometryUtils::RayIntersects(Position(5, 0), s));
    EXPECT_FALSE(GeometryUtils::RayIntersects(Position(0, 6), s));
    // Seg(0, 0, 10, 2) reaches y 1 at x 5, right of (3, 1); at y 0 it is at x 0, left of (9, 0).
    EXPECT_TRUE(GeometryUtils::RayIntersects(Position(3, 1), Seg(0, 0, 10, 2)));
    EXPECT_FALSE(GeometryUtils::RayIntersects(Position(9, 0), Seg(0, 0, 10, 2)));
}

TEST(GeometryCrossingPoints, SegmentsCircleAndPolygon) {
    struct Case {
        const char* name;
        std::optional<Position> result;
        std::string expected;
    };
    const Circle circle(Position(0, 0), 5);
    // The diagonals of (0,0)-(3,1) and (0,1)-(3,0) cross at (1.5, 0.5), reported as (1, 0).
    // Collinear overlap gives no point, though Intersects says they meet. On the circle the answer
    // is the first crossing from the segment's start, so reversing it moves the point from (-5, 0)
    // to (5, 0). The polygon answer comes from its first edge.
    const std::vector<Case> cases = {
        {"diagonals", GeometryUtils::GetIntersectionPoint(Seg(0, 0, 10, 10), Seg(0, 10, 10, 0)),
         "(x:5, y:5)"},
        {"truncated", GeometryUtils::GetIntersectionPoint(Seg(0, 0, 3, 1), Seg(0, 1, 3, 0)),
         "(x:1, y:0)"},
        {"collinear", GeometryUtils::GetIntersectionPoint(Seg(0, 0, 10, 0), Seg(5, 0, 20, 0)),
         "none"},
        {"apart", GeometryUtils::GetIntersectionPoint(Seg(0, 0, 10, 0), Seg(20, -5, 20, 5)),
         "none"},
        {"circle through", GeometryUtils::GetIntersectionPoint(circle, Seg(-10, 0, 10, 0)),
         "(x:-5, y:0)"},
        {"circle reversed", GeometryUtils::GetIntersectionPoint(circle, Seg(10, 0, -10, 0)),
         "(x:5, y:0)"},
        {"circle from centre", GeometryUtils::GetIntersectionPoint(circle, Seg(0, 0, 10, 0)),
         "(x:5, y:0)"},
        {"circle tangent", GeometryUtils::GetIntersectionPoint(circle, Seg(-10, 5, 10, 5)),
         "(x:0, y:5)"},
        {"circle missed", GeometryUtils::GetIntersectionPoint(circle, Seg(-10, 6, 10, 6)), "none"},
        {"circle point segment", GeometryUtils::GetIntersectionPoint(circle, Seg(5, 0, 5, 0)),
         "none"},
        {"circle inside", GeometryUtils::GetIntersectionPoint(circle, Seg(-1, 0, 1, 0)), "none"},
        {"polygon first edge",
         GeometryUtils::GetIntersectionPoint(Polygon{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                             Seg(5, -5, 5, 15)),
         "(x:5, y:0)"},
        {"polygon none", GeometryUtils::GetIntersectionPoint(Polygon(), Seg(5, -5, 5, 15)), "none"},
        {"polygon collinear edge",
         GeometryUtils::GetIntersectionPoint(Polygon{{0, 0}, {10, 0}, {10, 10}}, Seg(-5, 0, 20, 0)),
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(c.result), c.expected);
    }
}

TEST(GeometryPolygon, BuildsBoundsAndAClosedRingOfEdges) {
    const Polygon single{{3, 4}};
    // Bounds count pixels, so one vertex gives a 1×1 rectangle, and its single edge is a point.
    EXPECT_EQ(single.bounds, Rect(3, 4, 1, 1));
    ASSERT_EQ(single.edges.size(), 1u);
    EXPECT_EQ(single.edges[0], Seg(3, 4, 3, 4));

    Polygon triangle(std::vector<Position>{{0, 0}, {6, -2}, {2, 5}});
    // x runs 0 to 6 and y -2 to 5, giving width 7 and height 8; the last edge closes the ring back
    // to the first vertex.
    EXPECT_EQ(triangle.bounds, Rect(0, -2, 7, 8));
    ASSERT_EQ(triangle.edges.size(), 3u);
    EXPECT_EQ(triangle.edges[2], Seg(2, 5, 0, 0));
    // Building the edges again replaces them rather than appending, so the count stays 3.
    triangle.BuildEdges();
    triangle.BuildEdges();
    EXPECT_EQ(triangle.edges.size(), 3u);

    const Polygon pair{{1, 1}, {4, 1}};
    ASSERT_EQ(pair.edges.size(), 2u);
    EXPECT_EQ(pair.edges[1], Seg(4, 1, 1, 1));
    EXPECT_TRUE(Polygon().edges.empty());
}

TEST(GeometryHelpers, LerpUnionAndUnitVector) {
    // A quarter of the way gives (2.5, -2.5), truncated toward zero to (2, -2); a factor of 1.5
    // extrapolates past the end.
    EXPECT_EQ(Lerp(Position(0, 0), Position(10, -10), 0.25), Position(2, -2));
    EXPECT_EQ(Lerp(Position(3, 7), Position(10, -10), 1.0), Position(10, -10));
    EXPECT_EQ(Lerp(Position(3, 7), Position(10, -10), 0.0), Position(3, 7));
    EXPECT_EQ(Lerp(Position(0, 0), Position(10, 10), 1.5), Position(15, 15));

    // Union spans both rectangles in whole pixels, so two empty rectangles at the origin give a
    // 1×1 one.
    EXPECT_EQ(GeometryUtils::Union(Rect(0, 0, 10, 10), Rect(20, 5, 5, 5)), Rect(0, 0, 25, 10));
    EXPECT_EQ(GeometryUtils::Union(Rect(0, 0, 0, 0), Rect(0, 0, 0, 0)), Rect(0, 0, 1, 1));

    // A 3-4-5 triangle gives the unit vector (0.6, 0.8); equal points give no direction.
    const auto unit = GeometryUtils::GetUnitVector(Position(0, 0), Position(3, 4));
    ASSERT_TRUE(unit);
    EXPECT_DOUBLE_EQ(unit->first, 0.6);
    EXPECT_DOUBLE_EQ(unit->second, 0.8);
    const auto left = GeometryUtils::GetUnitVector(Position(0, 0), Position(-2, 0));
    ASSERT_TRUE(left);
    EXPECT_DOUBLE_EQ(left->first, -1.0);
    EXPECT_DOUBLE_EQ(left->second, 0.0);
    EXPECT_FALSE(GeometryUtils::GetUnitVector(Position(4, 4), Position(4, 4)));
}

// Thousandths of a pixel far from the origin must give the answers of the same case in
// pixels; 32-bit squares and cross products would overflow here.
TEST(GeometryLargeCoordinates, AnswersMatchTheScaledDownCase) {
    const int k = 1000;
    const int far = 60000;
    // Scaled by 1000, √5 gives about 2236, within radius 2300; an offset of 60000 on each axis is
    // about 84853, beyond 84000, matching 85 against 84 in pixels.
    EXPECT_TRUE(GeometryUtils::IsInside(Position(far + 2 * k, far + k),
                                        Circle(Position(far, far), 2 * k + 300)));
    EXPECT_FALSE(GeometryUtils::IsInside(Position(far + 60 * k, far + 60 * k),
                                         Circle(Position(far, far), 84 * k)));
    EXPECT_TRUE(GeometryUtils::IsInside(Position(far + 2 * k, far + 2 * k),
                                        Seg(far, far, far + 4 * k, far + 4 * k)));
    EXPECT_FALSE(GeometryUtils::IsInside(Position(far + 2 * k, far + 2 * k + 1),
                                         Seg(far, far, far + 4 * k, far + 4 * k)));
    // Segments 100000 long give cross products near 10^10; the ±1000000 diagonals still cross at
    // the origin.
    EXPECT_TRUE(
        GeometryUtils::Intersects(Seg(0, 0, 100 * k, 100 * k), Seg(0, 100 * k, 100 * k, 0)));
    EXPECT_EQ(Text(GeometryUtils::GetIntersectionPoint(Circle(Position(far, far), 5 * k),
                                                       Seg(far - 10 * k, far, far + 10 * k, far))),
              Position(far - 5 * k, far).ToString());
    EXPECT_EQ(Text(GeometryUtils::GetIntersectionPoint(Seg(-1000000, -1000000, 1000000, 1000000),
                                                       Seg(-1000000, 1000000, 1000000, -1000000))),
              "(x:0, y:0)");
    // At y = far the segment is at x = far + 50500, right of the point.
    EXPECT_TRUE(GeometryUtils::RayIntersects(
        Position(far, far), Seg(far + 50 * k, far - 50 * k, far + 51 * k, far + 50 * k)));
}

}  // namespace
