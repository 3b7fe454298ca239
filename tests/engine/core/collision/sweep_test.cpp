/*
 * Table-driven checks of GeometryUtils::SweepTest, which reports how far through a move (0 to 1) a
 * moving rectangle first meets a rectangle or a one-sided segment and on which face, and of
 * GeometryUtils::MoveAndSlide, which cuts a wanted move short against obstacles. Each result is
 * turned into text by a Text overload and compared as a string, with SCOPED_TRACE naming the
 * failing case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/collision/geometry_utils.hpp"
#include "support/shapes.hpp"

namespace {

using namespace Movra;

using TestSupport::Rect;
using TestSupport::Seg;

// A hit reads as its time followed by its normal, which in every case here points back against the
// motion; no hit reads none.
std::string Text(const std::optional<SweepHit>& hit) {
    if (!hit) {
        return "none";
    }
    std::ostringstream out;
    out << hit->time << " (" << hit->normalX << ", " << hit->normalY << ")";
    return out.str();
}

// An empty result, used for moves that cannot advance at all, reads empty.
std::string Text(const std::optional<Translation>& move) {
    return move ? move->ToString() : "empty";
}

TEST(SweepTest, RectangleAgainstRectangle) {
    const Rectangle a = Rect(0, 0, 10, 10);
    struct Case {
        const char* name;
        Rectangle b;
        Translation tr;
        std::string expected;
    };
    // Time is the gap divided by the move on that axis: in below, b's top at 15 is 5 past a's
    // bottom at 10, and 5 / 20 = 0.25. The axis that closes its gap last sets the time and normal.
    // In x enters last, x needs 10 / 20 = 0.5 and y 2 / 10 = 0.2, so x wins; a tie goes to y. A
    // gap closed exactly at time 1 still hits; a later time, or a start already overlapping, does
    // not.
    const std::vector<Case> cases = {
        {"below", Rect(5, 15, 5, 5), {0, 20}, "0.25 (0, -1)"},
        {"beside the path", Rect(50, 15, 5, 5), {0, 20}, "none"},
        {"no movement", Rect(5, 15, 5, 5), {0, 0}, "none"},
        {"out of reach", Rect(5, 15, 5, 5), {0, 4}, "none"},
        {"already overlapping", Rect(5, 5, 5, 5), {0, 20}, "none"},
        {"from the right", Rect(-30, 0, 10, 10), {-40, 0}, "0.5 (1, 0)"},
        {"x enters last", Rect(20, 12, 5, 5), {20, 10}, "0.5 (-1, 0)"},
        {"equal entry goes to y", Rect(20, 20, 5, 5), {20, 20}, "0.5 (0, -1)"},
        {"touching at the end", Rect(0, 20, 10, 5), {0, 10}, "1 (0, -1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(GeometryUtils::SweepTest(a, c.b, c.tr)), c.expected);
    }
}

TEST(SweepTest, SegmentsBlockFromOneSideOnly) {
    const Rectangle a = Rect(0, 0, 10, 10);
    struct Case {
        const char* name;
        LineSegment segment;
        Translation tr;
        std::string expected;
    };
    // A segment blocks only motion along its direction (dx, dy) turned to (dy, -dx), so a
    // down-directed segment (0, 1) stops rightward motion. An end lying exactly on the box's far
    // edge at x 10 still counts. Zero-length and oblique segments give no hit here.
    const std::vector<Case> cases = {
        {"vertical down-directed stops rightward", Seg(20, -5, 20, 15), {20, 0}, "0.5 (-1, 0)"},
        {"vertical down-directed lets leftward pass", Seg(-20, -5, -20, 15), {-30, 0}, "none"},
        {"vertical up-directed stops leftward", Seg(-20, 15, -20, -5), {-40, 0}, "0.5 (1, 0)"},
        {"vertical up-directed lets rightward pass", Seg(20, 15, 20, -5), {20, 0}, "none"},
        {"horizontal left-directed stops downward", Seg(15, 20, -5, 20), {0, 20}, "0.5 (0, -1)"},
        {"horizontal right-directed stops upward", Seg(-5, -10, 15, -10), {0, -20}, "0.5 (0, 1)"},
        {"horizontal right-directed lets downward pass", Seg(-5, 20, 15, 20), {0, 20}, "none"},
        {"beside the segment", Seg(15, 20, 12, 20), {0, 20}, "none"},
        {"touching its end", Seg(15, 20, 10, 20), {0, 20}, "0.5 (0, -1)"},
        {"out of reach", Seg(15, 20, -5, 20), {0, 5}, "none"},
        {"zero length", Seg(5, 20, 5, 20), {0, 20}, "none"},
        {"oblique", Seg(0, 20, 10, 25), {0, 20}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(GeometryUtils::SweepTest(a, c.segment, c.tr)), c.expected);
    }
}

TEST(MoveAndSlide, SlidesAlongWhatItHits) {
    const Rectangle a = Rect(0, 0, 10, 10);
    struct Case {
        const char* name;
        Translation tr;
        std::vector<SweepShape> obstacles;
        std::string expected;
    };
    // The axis that hits is cut to its gap, and the other keeps its whole amount: in lands, then
    // slides the floor is 1 below, so dy becomes 1 while dx stays -3. A zero move, or a box
    // already touching the floor it moves into, gives empty.
    const std::vector<Case> cases = {
        {"no obstacles", {0, 20}, {}, "(dx:0, dy:20)"},
        {"no movement", {0, 0}, {Rect(0, 20, 10, 5)}, "empty"},
        {"free path", {0, 20}, {Rect(50, 0, 5, 5)}, "(dx:0, dy:20)"},
        {"stops on a floor", {0, 20}, {Rect(0, 15, 10, 5)}, "(dx:0, dy:5)"},
        {"slides along a floor", {20, 20}, {Rect(-50, 15, 200, 5)}, "(dx:20, dy:5)"},
        {"slides along a wall", {20, 20}, {SweepShape(Seg(15, -50, 15, 100))}, "(dx:5, dy:20)"},
        {"into a corner", {20, 20}, {Rect(-50, 15, 200, 5), Rect(15, -50, 5, 200)}, "(dx:5, dy:5)"},
        {"stuck against a floor", {0, 20}, {Rect(0, 10, 10, 5)}, "empty"},
        {"lands, then slides", {-3, 7}, {Rect(-20, 11, 40, 5)}, "(dx:-3, dy:1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(GeometryUtils::MoveAndSlide(a, c.tr, c.obstacles)), c.expected);
    }
}

}  // namespace
