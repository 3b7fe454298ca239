/*
 * Tests Collider, which holds a name, a type and one shape from a variant of rectangle, circle,
 * line segment, isometric parallelogram and polygon. Shapes live in the collider's own frame.
 * Intersects and GetIntersectionPoint take a placement position, and the flip methods mirror the
 * shape in place about an axis. The tests check that the type follows the variant index, the area
 * and path queries, the sizes and the mirroring of each shape. They also check that
 * MirroredShapeIntersects, the flip-taking constructor and Assign all agree with flipping a copy.
 */
#include "engine/resources/colliders/collider.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "support/shapes.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Circle;
using Movra::IsometricParallelogram;
using Movra::LineSegment;
using Movra::Polygon;
using Movra::Position;
using Movra::Rectangle;
using Movra::Size;
using Movra::Colliders::Collider;
using Movra::Colliders::ColliderType;

using TestSupport::Rect;

// Builds a parallelogram whose corners run (x, y), (x + width, y), (x + width + dx, y + dy), (x +
// dx, y + dy), with |dy| as the fourth field. For (0, 0, 4, 2, -2) the corners are (0,0), (4,0),
// (6,-2), (2,-2).
IsometricParallelogram Parallelogram(int x, int y, int width, int dx, int dy) {
    return IsometricParallelogram{
        x,
        y,
        width,
        dy < 0 ? -dy : dy,
        dx,
        dy,
        Polygon({Position{x, y}, Position{x + width, y}, Position{x + width + dx, y + dy},
                 Position{x + dx, y + dy}})};
}

// Joins the vertex texts with no separator, so any change in vertex order shows in a comparison.
std::string VerticesText(const Polygon& polygon) {
    std::string text;
    for (const auto& vertex : polygon.vertices) {
        text += vertex.ToString();
    }
    return text;
}

// The expected type equals the loop index, which ties ColliderType values 0 to 4 to the order of
// the alternatives in the shape variant; building from the variant alone must choose the same
// type.
TEST(ColliderTest, EachConstructorSetsTheMatchingType) {
    const Collider shapes[] = {
        Collider("a", Rect(0, 0, 1, 1)),
        Collider("b", Circle(Position{0, 0}, 1)),
        Collider("c", LineSegment(Position{0, 0}, Position{1, 1})),
        Collider("d", Parallelogram(0, 0, 4, 2, -2)),
        Collider("e", Polygon({Position{0, 0}, Position{1, 0}})),
    };
    for (std::size_t index = 0; index < std::size(shapes); ++index) {
        EXPECT_EQ(static_cast<std::size_t>(shapes[index].GetType()), index);
        EXPECT_EQ(shapes[index].GetShape().index(), index);
        EXPECT_EQ(Collider("copy", shapes[index].GetShape()).GetType(), shapes[index].GetType());
    }
    EXPECT_EQ(shapes[3].GetName(), "d");
}

// Values outside 0 to 4, such as 7 or -1, print as Unknown through both ToString and operator<<.
TEST(ColliderTest, TypeTextForms) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "RectangleCollider"},
                 {1, "CircleCollider"},
                 {2, "LineSegmentCollider"},
                 {3, "IsometricParallelogramCollider"},
                 {4, "PolygonCollider"},
                 {7, "Unknown"},
                 {-1, "Unknown"}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.value);
        const auto type = static_cast<ColliderType>(item.value);
        EXPECT_EQ(Movra::Colliders::ToString(type), item.text);
        std::ostringstream stream;
        stream << type;
        EXPECT_EQ(stream.str(), item.text);
    }
}

TEST(ColliderTest, RectangleTestMovesTheAreaIntoTheShapesFrame) {
    // Each collider is placed at (100, 50). The body then spans x from 92 up to but not including
    // 108, so an area starting at 108 only touches it and misses. The circle counts touching: an
    // area starting at x 105 is 5 from the centre and meets, while one at 106 misses.
    const Position at{100, 50};
    const struct {
        Collider collider;
        Rectangle area;
        bool meets;
    } cases[] = {
        // Touching the right edge is no overlap.
        {Collider("body", Rect(-8, -16, 16, 16)), Rect(108, 40, 4, 4), false},
        {Collider("body", Rect(-8, -16, 16, 16)), Rect(107, 40, 4, 4), true},
        {Collider("ball", Circle(Position{0, 0}, 5)), Rect(106, 50, 2, 2), false},
        {Collider("ball", Circle(Position{0, 0}, 5)), Rect(105, 50, 2, 2), true},
        {Collider("line", LineSegment(Position{-10, 0}, Position{10, 0})), Rect(95, 49, 2, 2),
         true},
        {Collider("line", LineSegment(Position{-10, 0}, Position{10, 0})), Rect(95, 51, 2, 2),
         false},
        {Collider("slope", Parallelogram(0, 0, 10, 5, -5)), Rect(105, 47, 2, 2), true},
        {Collider("slope", Parallelogram(0, 0, 10, 5, -5)), Rect(130, 48, 2, 2), false},
        {Collider("poly", Polygon({Position{0, 0}, Position{4, 0}, Position{4, 4}})),
         Rect(101, 51, 2, 2), true},
        {Collider("poly", Polygon({Position{0, 0}, Position{4, 0}, Position{4, 4}})),
         Rect(90, 40, 2, 2), false},
    };
    // Once placed, the segment lies on y 50, so an area covering y 49 and 50 meets it and one
    // starting at 51 misses. The slope's corners become (100,50), (110,50), (115,45) and (105,45),
    // which enclose the area at (105, 47).
    for (const auto& item : cases) {
        SCOPED_TRACE(item.collider.GetName() + " " + item.area.ToString());
        EXPECT_EQ(item.collider.Intersects(at, item.area), item.meets);
    }
}

// Only a rectangle collider can test against a polygon, in its own frame with no placement; every
// other shape throws runtime_error with "Not implemented".
TEST(ColliderTest, PolygonFormIsForRectanglesOnly) {
    const Polygon inside({Position{2, 2}, Position{4, 2}, Position{3, 4}});
    const Polygon far({Position{50, 50}, Position{60, 50}, Position{55, 60}});
    const Collider box("box", Rect(0, 0, 10, 10));
    EXPECT_TRUE(box.Intersects(inside));
    EXPECT_FALSE(box.Intersects(far));
    const Collider others[] = {
        Collider("b", Circle(Position{0, 0}, 1)),
        Collider("c", LineSegment(Position{0, 0}, Position{1, 1})),
        Collider("d", Parallelogram(0, 0, 4, 2, -2)),
        Collider("e", inside),
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.GetName());
        EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { other.Intersects(inside); }),
                  "Not implemented");
    }
}

// A rectangle reports its width and height and a circle twice its radius, 8. Spans between points
// count pixels inclusively, so the segment (1,2)-(5,6) gives 5 by 5 in either direction and
// polygon bounds 0 to 4 give 5. A parallelogram reports width and |dy|, with dx left out.
TEST(ColliderTest, WidthAndHeightOfEachShape) {
    const struct {
        Collider collider;
        int width;
        int height;
    } cases[] = {
        {Collider("a", Rect(2, 0, 4, 6)), 4, 6},
        {Collider("b", Circle(Position{3, 3}, 4)), 8, 8},
        {Collider("c", LineSegment(Position{1, 2}, Position{5, 6})), 5, 5},
        {Collider("c", LineSegment(Position{5, 6}, Position{1, 2})), 5, 5},
        {Collider("d", Parallelogram(0, 0, 30, 5, -8)), 30, 8},
        {Collider("e", Polygon({Position{0, 0}, Position{4, 0}, Position{4, 4}})), 5, 5},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.collider.GetName());
        EXPECT_EQ(item.collider.GetWidth(), item.width);
        EXPECT_EQ(item.collider.GetHeight(), item.height);
    }
}

// Prints only rectangles, circles and segments; the other shapes collapse to "other" and are
// compared by other means.
std::string ShapeText(const Collider& collider) {
    switch (collider.GetType()) {
        case ColliderType::RectangleCollider:
            return std::get<Rectangle>(collider.GetShape()).ToString();
        case ColliderType::CircleCollider:
            return std::get<Circle>(collider.GetShape()).ToString();
        case ColliderType::LineSegmentCollider:
            return std::get<LineSegment>(collider.GetShape()).ToString();
        default:
            return "other";
    }
}

// Mirroring about axis a maps a point's x to 2a - x and a rectangle's x to 2a - (x + width). So
// (2, 0, 4, 4) about 5 moves to x 10 - 6 = 4, and (-8, -16, 16, 16) about 0 stays where it is.
// Vertical flips do the same with y and height, and a false flag leaves the shape unchanged.
TEST(ColliderTest, MirrorsAboutAnAxis) {
    const struct {
        Collider collider;
        bool horizontal;
        int axis;
        const char* expected;
    } cases[] = {
        {Collider("r", Rect(2, 0, 4, 4)), true, 0, "(x:-6, y:0)[w:4, h:4]"},
        {Collider("r", Rect(2, 0, 4, 4)), true, 5, "(x:4, y:0)[w:4, h:4]"},
        {Collider("r", Rect(-8, -16, 16, 16)), true, 0, "(x:-8, y:-16)[w:16, h:16]"},
        {Collider("r", Rect(2, 3, 4, 5)), false, 0, "(x:2, y:-8)[w:4, h:5]"},
        {Collider("r", Rect(2, 3, 4, 5)), false, 5, "(x:2, y:2)[w:4, h:5]"},
        {Collider("c", Circle(Position{3, -5}, 2)), true, 0, "(x:-3, y:-5){r:2}"},
        {Collider("c", Circle(Position{3, -5}, 2)), false, 0, "(x:3, y:5){r:2}"},
        {Collider("c", Circle(Position{3, -5}, 2)), true, 5, "(x:7, y:-5){r:2}"},
        {Collider("s", LineSegment(Position{1, 2}, Position{5, 6})), true, 0,
         "Line: (x:-1, y:2) -> (x:-5, y:6)"},
        {Collider("s", LineSegment(Position{1, 2}, Position{5, 6})), false, 5,
         "Line: (x:1, y:8) -> (x:5, y:4)"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(ShapeText(item.collider) + " axis " + std::to_string(item.axis));
        // Each case uses two copies: one flipped with the flag set and one with it clear.
        Collider mirrored = item.collider;
        Collider unchanged = item.collider;
        if (item.horizontal) {
            mirrored.FlipHorizontally(item.axis, true);
            unchanged.FlipHorizontally(item.axis, false);
        } else {
            mirrored.FlipVertically(item.axis, true);
            unchanged.FlipVertically(item.axis, false);
        }
        EXPECT_EQ(ShapeText(mirrored), item.expected);
        EXPECT_EQ(ShapeText(unchanged), ShapeText(item.collider));
    }
}

// Flipping about x 0 negates each vertex x in place and keeps the vertex order. Bounds and edges
// are rebuilt, each edge running from one vertex to the next and the last edge back to the first.
TEST(ColliderTest, MirroredPolygonKeepsOrderAndRebuildsBoundsAndEdges) {
    Collider collider("p", Polygon({Position{0, 0}, Position{4, 0}, Position{4, 4}}));
    collider.FlipHorizontally(0, true);
    const auto& polygon = std::get<Polygon>(collider.GetShape());
    EXPECT_EQ(VerticesText(polygon), "(x:0, y:0)(x:-4, y:0)(x:-4, y:4)");
    // Bounds count pixels inclusively, so x from -4 to 0 is 5 wide.
    EXPECT_EQ(polygon.bounds.ToString(), "(x:-4, y:0)[w:5, h:5]");
    ASSERT_EQ(polygon.edges.size(), 3u);
    EXPECT_EQ(polygon.edges[0].ToString(), "Line: (x:0, y:0) -> (x:-4, y:0)");
    EXPECT_EQ(polygon.edges[2].ToString(), "Line: (x:-4, y:4) -> (x:0, y:0)");

    // About y 2 each y becomes 4 - y. The reference taken above shows the change, and the bounds
    // still cover 0 to 4.
    collider.FlipVertically(2, true);
    EXPECT_EQ(VerticesText(polygon), "(x:0, y:4)(x:-4, y:4)(x:-4, y:0)");
    EXPECT_EQ(polygon.bounds.ToString(), "(x:-4, y:0)[w:5, h:5]");
}

// Horizontally about 0 the start becomes -(x + width) = -(10 + 30) = -40 and dx changes sign.
// Vertically y becomes -(y + |dy|) = -(20 + 8) = -28 and dy changes sign. The corners are rebuilt
// from the new fields in the helper's order.
TEST(ColliderTest, MirroredParallelogramRebuildsItsCorners) {
    Collider collider("slope", Parallelogram(10, 20, 30, 5, -8));
    collider.FlipHorizontally(0, true);
    const auto& shape = std::get<IsometricParallelogram>(collider.GetShape());
    EXPECT_EQ(shape.x, -40);
    EXPECT_EQ(shape.dx, -5);
    EXPECT_EQ(VerticesText(shape.polygon), "(x:-40, y:20)(x:-10, y:20)(x:-15, y:12)(x:-45, y:12)");
    collider.FlipVertically(0, true);
    EXPECT_EQ(shape.y, -28);
    EXPECT_EQ(shape.dy, 8);
    EXPECT_EQ(VerticesText(shape.polygon),
              "(x:-40, y:-28)(x:-10, y:-28)(x:-15, y:-20)(x:-45, y:-20)");
}

TEST(ColliderTest, PlacedMirrorTestAgreesWithTheMirroredCopy) {
    // A query tests the mirrored shape before it copies anything; that test and the collider
    // built for a hit must agree with mirroring a copy, for every shape and flip.
    const Collider shapes[] = {
        Collider("rectangle", Rect(2, -3, 6, 4)),
        Collider("circle", Circle(Position{3, -5}, 3)),
        Collider("segment", LineSegment(Position{1, 2}, Position{7, -4})),
        Collider("parallelogram", Parallelogram(1, 2, 6, 3, -4)),
        Collider("polygon", Polygon({Position{0, 0}, Position{6, 1}, Position{2, 5}})),
    };
    // All four flip combinations are tried for every shape, each flip taken about axis 0 before
    // the shape is placed at (10, 20).
    const Movra::Flip flips[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    const Position at{10, 20};
    for (const Collider& shape : shapes) {
        for (const Movra::Flip& flip : flips) {
            SCOPED_TRACE(shape.GetName() + " flipped " + std::to_string(flip.h) +
                         std::to_string(flip.v));
            Collider copy = shape;
            copy.FlipHorizontally(0, flip.h);
            copy.FlipVertically(0, flip.v);
            const Collider built(shape.GetName(), shape.GetShape(), flip);
            EXPECT_EQ(built.GetType(), copy.GetType());
            EXPECT_EQ(ShapeText(built), ShapeText(copy));
            int meets = 0;
            int misses = 0;
            // A grid of 2 by 3 areas, stepping by 2 over x -5 to 25 and y 5 to 35, surrounds the
            // placed shape. The meets and misses counts confirm that the grid crosses each shape's
            // edge, so the agreement is not trivially all hits or all misses.
            for (int y = 5; y <= 35; y += 2) {
                for (int x = -5; x <= 25; x += 2) {
                    const Rectangle area = Rect(x, y, 2, 3);
                    const bool expected = copy.Intersects(at, area);
                    EXPECT_EQ(
                        Movra::Colliders::MirroredShapeIntersects(shape.GetShape(), flip, at, area),
                        expected)
                        << area.ToString();
                    EXPECT_EQ(built.Intersects(at, area), expected) << area.ToString();
                    (expected ? meets : misses) += 1;
                }
            }
            EXPECT_GT(meets, 0);
            EXPECT_GT(misses, 0);
        }
    }
}

TEST(ColliderTest, AssignTurnsAColliderIntoAnotherOfAnyShape) {
    // A kept record takes name, shape and flip of each new find in turn, shape kinds changing.
    Collider kept("a", Rect(0, 0, 4, 4));
    const struct {
        std::string name;
        Movra::Colliders::ColliderDefinition shape;
        Movra::Flip flip;
    } finds[] = {
        {"security.sensor.active.left",
         Polygon({Position{0, 0}, Position{4, 0}, Position{4, 4}}),
         {true, false}},
        {"c", Circle(Position{3, -5}, 2), {false, true}},
        {"lift.platform.up.down", Rect(2, 3, 4, 5), {true, true}},
        {"slope", Parallelogram(10, 20, 30, 5, -8), {false, false}},
    };
    for (const auto& find : finds) {
        SCOPED_TRACE(find.name);
        // Assign must leave the collider exactly as the constructor would, including polygon
        // bounds and edges and the parallelogram's rebuilt polygon, even when the shape kind
        // changes.
        kept.Assign(find.name, find.shape, find.flip);
        const Collider fresh(find.name, find.shape, find.flip);
        EXPECT_EQ(kept.GetName(), find.name);
        EXPECT_EQ(kept.GetType(), fresh.GetType());
        EXPECT_EQ(ShapeText(kept), ShapeText(fresh));
        if (const auto* polygon = std::get_if<Polygon>(&kept.GetShape())) {
            const auto& expected = std::get<Polygon>(fresh.GetShape());
            EXPECT_EQ(VerticesText(*polygon), VerticesText(expected));
            EXPECT_EQ(polygon->bounds.ToString(), expected.bounds.ToString());
            EXPECT_EQ(polygon->edges.size(), expected.edges.size());
        }
        if (const auto* slope = std::get_if<IsometricParallelogram>(&kept.GetShape())) {
            EXPECT_EQ(VerticesText(slope->polygon),
                      VerticesText(std::get<IsometricParallelogram>(fresh.GetShape()).polygon));
        }
    }
}

TEST(ColliderTest, IntersectionPointWithAPath) {
    const Collider box("box", Rect(0, 0, 10, 10));
    // The box placed at (100, 100) covers pixels 100 to 109 on each axis, and the point reported
    // is where the path enters. That is the top at y 100 when moving down and x 109 when moving
    // left.
    const Position at{100, 100};
    const auto down =
        box.GetIntersectionPoint(at, LineSegment(Position{105, 90}, Position{105, 120}));
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->ToString(), "(x:105, y:100)");
    const auto left =
        box.GetIntersectionPoint(at, LineSegment(Position{120, 105}, Position{90, 105}));
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->ToString(), "(x:109, y:105)");
    // A path of zero length inside the box reports no point.
    EXPECT_FALSE(box.GetIntersectionPoint(at, LineSegment(Position{105, 105}, Position{105, 105})));
    // Up-left: the bottom edge first, then the right edge when the bottom is not crossed.
    const auto corner =
        box.GetIntersectionPoint(at, LineSegment(Position{115, 115}, Position{95, 95}));
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(corner->ToString(), "(x:109, y:109)");
    const auto side =
        box.GetIntersectionPoint(at, LineSegment(Position{120, 108}, Position{100, 98}));
    ASSERT_TRUE(side.has_value());
    // Moving up-left from (120, 108), the path stays above y 109 and crosses the right edge at x
    // 109, so only x is checked.
    EXPECT_EQ(side->x, 109);

    // The circle reports the first point on its rim along the path: 100 - 5 = 95.
    const Collider ball("ball", Circle(Position{0, 0}, 5));
    const auto hit =
        ball.GetIntersectionPoint(at, LineSegment(Position{90, 100}, Position{110, 100}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->ToString(), "(x:95, y:100)");

    // Two crossing segments report their common point, which is (100, 100) after placement.
    const Collider line("line", LineSegment(Position{0, -10}, Position{0, 10}));
    const auto crossing =
        line.GetIntersectionPoint(at, LineSegment(Position{90, 100}, Position{110, 100}));
    ASSERT_TRUE(crossing.has_value());
    EXPECT_EQ(crossing->ToString(), "(x:100, y:100)");

    // The polygon square reports the same entry point as the box of the same size.
    const Collider poly(
        "poly", Polygon({Position{0, 0}, Position{10, 0}, Position{10, 10}, Position{0, 10}}));
    const auto entry =
        poly.GetIntersectionPoint(at, LineSegment(Position{105, 90}, Position{105, 120}));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->ToString(), "(x:105, y:100)");
}

}  // namespace
