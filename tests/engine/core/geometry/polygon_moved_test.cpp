/*
 * Checks that Polygon::Moved returns a shifted copy with its vertices, bounds and edges all
 * rebuilt, and that moving an empty polygon gives an empty one.
 */
#include <gtest/gtest.h>

#include "engine/core/geometry/polygon.hpp"

namespace {

using Movra::Polygon;
using Movra::Position;

TEST(PolygonMovedTest, MovesVerticesAndRebuildsBoundsAndEdges) {
    const Polygon triangle({Position{0, 0}, Position{10, 0}, Position{0, 5}});
    const Polygon moved = triangle.Moved(Position{3, 4});
    ASSERT_EQ(moved.vertices.size(), 3u);
    EXPECT_EQ(moved.vertices[0].ToString(), "(x:3, y:4)");
    EXPECT_EQ(moved.vertices[1].ToString(), "(x:13, y:4)");
    EXPECT_EQ(moved.vertices[2].ToString(), "(x:3, y:9)");
    // Bounds are inclusive: x from 3 to 13 gives width 11, and y from 4 to 9 gives height 6.
    EXPECT_EQ(moved.bounds.ToString(), "(x:3, y:4)[w:11, h:6]");
    ASSERT_EQ(moved.edges.size(), 3u);
    // Each edge runs from one vertex to the next, and the last edge closes the loop back to the
    // first vertex.
    EXPECT_EQ(moved.edges[2].ToString(), "Line: (x:3, y:9) -> (x:3, y:4)");
    // The original is untouched.
    EXPECT_EQ(triangle.vertices[1].ToString(), "(x:10, y:0)");
}

TEST(PolygonMovedTest, EmptyPolygonStaysEmpty) {
    const Polygon moved = Polygon().Moved(Position{3, 4});
    EXPECT_TRUE(moved.vertices.empty());
    EXPECT_TRUE(moved.edges.empty());
}

}  // namespace
