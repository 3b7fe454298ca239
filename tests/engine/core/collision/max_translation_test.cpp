/*
 * Checks GeometryUtils::CalculateMaxTranslation, the furthest a rectangle may move toward a
 * rectangle or an axis-aligned line segment, along with the MinTranslation and ClampTranslation
 * helpers. Text turns each result into short text, so a table row states dx, dy, the contact flags
 * and any slide length at once. Fixed tables pin exact answers, and PathEnters gives a separate
 * time-interval check that a returned movement neither ends in nor sweeps through the obstacle.
 * Seeded random runs check the same properties in bulk and compare RectangleTranslation's 64-bit
 * path with its 128-bit one inside the range FitsInt64 accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/core/collision/rectangle_translation.hpp"
#include "support/shapes.hpp"

namespace {

using namespace Movra;

using TestSupport::Rect;
using TestSupport::Seg;

// "(dx, dy) H V slide" with the flags that are set, or "empty".
std::string Text(const std::optional<TranslationResult>& r) {
    // An absent result prints as "empty", which the line form returns in several cases; a zero
    // slide is left out so rows without sliding stay short.
    if (!r) {
        return "empty";
    }
    std::ostringstream out;
    out << "(" << r->dx << ", " << r->dy << ")";
    if (r->horizontalContact) {
        out << " H";
    }
    if (r->verticalContact) {
        out << " V";
    }
    if (r->slideLength != 0) {
        out << " slide " << r->slideLength;
    }
    return out.str();
}

// Shifts a copy by (dx, dy) and keeps its size, so the end position of a result can be tested with
// Intersects.
Rectangle Moved(const Rectangle& r, int dx, int dy) {
    return Rectangle(Position(r.x + dx, r.y + dy), Size(r.width, r.height));
}

// Whether a moving by (dx, dy) strictly overlaps b at some moment of its path: an oracle
// apart from the code under test, from the times at which each axis overlaps.
bool PathEnters(const Rectangle& a, const Rectangle& b, int dx, int dy) {
    // Gives the open time interval, as a fraction of the whole movement, during which [startA,
    // startA + lengthA) overlaps [startB, startB + lengthB) on one axis. Overlap begins when A's
    // far end passes B's start and ends when A's start passes B's far end. Dividing by a negative
    // move swaps the two values, hence min and max. Example: A at 0 with width 10, B at 15 with
    // width 5 and move 10 give (0.5, 2).
    auto window = [](double startA, double lengthA, double startB, double lengthB, double move,
                     double& enter, double& leave) {
        // A still axis either overlaps for all time or never does, and returning false lets the
        // caller report no overlap at once.
        if (move == 0.0) {
            enter = -1e300;
            leave = 1e300;
            return startA < startB + lengthB && startB < startA + lengthA;
        }
        const double first = (startB - (startA + lengthA)) / move;
        const double second = (startB + lengthB - startA) / move;
        enter = std::min(first, second);
        leave = std::max(first, second);
        return true;
    };
    double enterX = 0, leaveX = 0, enterY = 0, leaveY = 0;
    if (!window(a.x, a.width, b.x, b.width, dx, enterX, leaveX) ||
        !window(a.y, a.height, b.y, b.height, dy, enterY, leaveY)) {
        return false;
    }
    // Both axes must overlap together, so the shared window runs from the later entry to the
    // earlier exit. Example, corner to corner: A (0,0,10,10) moving (5,5) toward B at (15,15)
    // enters on both axes at 1.0, so enter < 1.0 fails and the touch at the very end does not
    // count.
    const double enter = std::max(enterX, enterY);
    const double leave = std::min(leaveX, leaveY);
    // The strict comparisons keep mere touching, an empty window and a window outside the path's
    // (0, 1) span from counting as entering.
    return enter < leave && enter < 1.0 && leave > 0.0;
}

// One table row: a moves, b is the obstacle, direction is passed as given even when it disagrees
// with tr, and expected is the Text form.
struct RectCase {
    const char* name;
    Rectangle a;
    Rectangle b;
    DirectionType direction;
    Translation tr;
    std::string expected;
};

// The slide lengths match the distance still left along the contact side. In "corner path" A stops
// at (2,2) against B's left side, and B's bottom at 25 minus A's top at 2 gives 23. In "later
// candidate wins a tie" A moves up and ends with its bottom at 25 against B's top at 5, which
// gives 20.
TEST(MaxTranslationRectangle, WorkedCases) {
    const Rectangle a = Rect(0, 0, 10, 10);
    // A contact flag is set whenever the obstacle lies across the path, even when the request
    // stops short of it ("up out of reach"). A start already touching gives (0, 0) with the flag,
    // a zero request gives (0, 0) without it, and values outside the enum give back the request
    // unchanged.
    const std::vector<RectCase> cases = {
        {"up into reach", a, Rect(0, -20, 10, 5), DirectionType::Up, {0, -30}, "(0, -15) H"},
        {"up out of reach", a, Rect(0, -20, 10, 5), DirectionType::Up, {0, -5}, "(0, -5) H"},
        {"up not across", a, Rect(20, -20, 10, 5), DirectionType::Up, {0, -30}, "(0, -30)"},
        {"up behind", a, Rect(0, 20, 10, 5), DirectionType::Up, {0, -30}, "(0, -30)"},
        {"right into reach", a, Rect(15, 0, 5, 5), DirectionType::Right, {10, 0}, "(5, 0) V"},
        {"right out of reach", a, Rect(15, 0, 5, 5), DirectionType::Right, {3, 0}, "(3, 0) V"},
        {"left into reach", a, Rect(-8, 9, 3, 5), DirectionType::Left, {-9, 0}, "(-5, 0) V"},
        {"down gap 0", a, Rect(0, 10, 10, 5), DirectionType::Down, {0, 4}, "(0, 0) H"},
        {"zero translation", a, Rect(0, 10, 10, 5), DirectionType::Down, {0, 0}, "(0, 0)"},
        {"zero translation None", a, Rect(0, 10, 10, 5), DirectionType::None, {0, 0}, "(0, 0)"},
        {"direction 9", a, Rect(0, 10, 10, 5), static_cast<DirectionType>(9), {3, 7}, "(3, 7)"},
        {"direction -1", a, Rect(0, 10, 10, 5), static_cast<DirectionType>(-1), {3, 7}, "(3, 7)"},
        {"corner to corner",
         a,
         Rect(15, 15, 5, 5),
         DirectionType::DownRight,
         {10, 10},
         "(5, 5) H V"},
        {"corner path",
         a,
         Rect(12, 5, 5, 20),
         DirectionType::DownRight,
         {10, 10},
         "(2, 2) V slide 23"},
        {"later candidate wins a tie",
         Rect(20, 20, 10, 10),
         Rect(0, 5, 5, 30),
         DirectionType::UpLeft,
         {-30, -10},
         "(-15, -5) V slide 20"},
        {"mirrored",
         Rect(0, 0, 20, 20),
         Rect(25, 10, 2, 2),
         DirectionType::DownRight,
         {10, 10},
         "(5, 5) V slide 7"},
        {"diagonal clear", a, Rect(40, 0, 5, 5), DirectionType::DownRight, {10, 10}, "(10, 10)"},
        {"row side",
         a,
         Rect(0, 15, 30, 5),
         DirectionType::DownRight,
         {10, 10},
         "(5, 5) H slide 25"},
        {"diagonal gap stops at the corner",
         Rect(-3, -1, 8, 12),
         Rect(6, 14, 12, 6),
         DirectionType::DownRight,
         {5, 15},
         "(1, 3) H V"},
    };
    // SCOPED_TRACE puts the row name into any failure from this iteration, since all rows share
    // one EXPECT.
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(GeometryUtils::CalculateMaxTranslation(c.a, c.b, c.direction, c.tr)),
                  c.expected);
    }
}

// None with a real movement must throw with exactly this message, whereas None with a zero request
// answers (0, 0) in WorkedCases.
TEST(MaxTranslationRectangle, NoneThrowsForAMovement) {
    try {
        GeometryUtils::CalculateMaxTranslation(Rect(0, 0, 10, 10), Rect(20, 0, 5, 5),
                                               DirectionType::None, {1, 0});
        // Reached only when the call returns, so a missing throw fails the test instead of passing
        // silently.
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "DirectionType::None");
    }
}

// Without the stop at the first touch, a corner's path can slip diagonally past the
// obstacle's corner pixel and the rectangle ends inside the obstacle or passes through it.
TEST(MaxTranslationRectangle, CornerSlippingPastTheObstacleStopsWhereItFirstTouches) {
    struct Case {
        Rectangle a;
        Rectangle b;
        DirectionType direction;
        Translation tr;
        std::string expected;
    };
    // The last row traces simply. A spans x -3..5 and y -1..11, and B starts at x 6 and y 14, so
    // the gaps are 1 and 3. The request (5, 15) has the same 1:3 ratio, so both sides meet at (1,
    // 3).
    const std::vector<Case> cases = {
        // Stopped on the obstacle's right side; it can still slide up until its bottom
        // passes the obstacle's top.
        {Rect(12, 3, 4, 4),
         Rect(-11, 0, 6, 1),
         DirectionType::UpLeft,
         {-19, -3},
         "(-17, -2) V slide 5"},
        // Stopped on the obstacle's top; it can still slide right along it.
        {Rect(-12, -6, 10, 4),
         Rect(9, 4, 8, 3),
         DirectionType::DownRight,
         {17, 9},
         "(11, 6) H slide 18"},
        // The answer of the rules would pass through the obstacle and out on its far side.
        {Rect(-8, 10, 5, 4),
         Rect(1, -5, 5, 8),
         DirectionType::UpRight,
         {16, -25},
         "(4, -7) H slide 10"},
        // Diagonally next to the obstacle's corner and moving into it: no movement at all.
        {Rect(11, -3, 2, 8), Rect(13, 5, 8, 1), DirectionType::DownRight, {3, 13}, "(0, 0) H V"},
        // Both edges reach the obstacle at once: stopped diagonally at its corner.
        {Rect(-3, -1, 8, 12), Rect(6, 14, 12, 6), DirectionType::DownRight, {5, 15}, "(1, 3) H V"},
    };
    // Besides the exact text, each row proves the stop was needed: the answer ends clear of b and
    // its path never enters b according to PathEnters, while the path of the full request does
    // enter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " " + c.b.ToString());
        const auto result = GeometryUtils::CalculateMaxTranslation(c.a, c.b, c.direction, c.tr);
        EXPECT_EQ(Text(result), c.expected);
        // ASSERT_TRUE ends the test if the result is empty, before it is dereferenced below.
        ASSERT_TRUE(result);
        EXPECT_FALSE(GeometryUtils::Intersects(Moved(c.a, result->dx, result->dy), c.b));
        EXPECT_FALSE(PathEnters(c.a, c.b, result->dx, result->dy));
        EXPECT_TRUE(PathEnters(c.a, c.b, c.tr.dx, c.tr.dy));
    }
}

// Random small rectangles in all eight directions with translations whose signs match:
// the answer never exceeds the request, and a rectangle clear of the obstacle neither ends
// inside it nor passes through it.
TEST(MaxTranslationRectangle, PropertyNeverExceedsNorEnters) {
    // A fixed seed makes every run draw the same rectangles, so a reported failure can be
    // reproduced.
    std::mt19937 random(20261214);
    // Both bounds are inclusive, as they are for uniform_int_distribution.
    auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Axis signs for a direction. A straight direction has 0 on its other axis, so its translation
    // never leaves its own axis.
    struct Sign {
        DirectionType direction;
        int sx;
        int sy;
    };
    const Sign signs[] = {
        {DirectionType::Up, 0, -1},       {DirectionType::Down, 0, 1},
        {DirectionType::Left, -1, 0},     {DirectionType::Right, 1, 0},
        {DirectionType::UpLeft, -1, -1},  {DirectionType::UpRight, 1, -1},
        {DirectionType::DownLeft, -1, 1}, {DirectionType::DownRight, 1, 1},
    };
    int failures = 0;
    // Stopping after five failures bounds the output while still showing several counterexamples.
    for (int round = 0; round < 200000 && failures < 5; ++round) {
        // Widths and heights start at 0, so zero-size rectangles are exercised too.
        const Rectangle a = Rect(number(-12, 12), number(-12, 12), number(0, 10), number(0, 10));
        const Rectangle b = Rect(number(-12, 12), number(-12, 12), number(0, 10), number(0, 10));
        const Sign& sign = signs[number(0, 7)];
        const Translation tr(sign.sx * number(1, 20), sign.sy * number(1, 20));
        const auto result = GeometryUtils::CalculateMaxTranslation(a, b, sign.direction, tr);
        // Every call here has a nonzero request whose signs match the direction, and each call
        // must produce a result.
        ASSERT_TRUE(result);
        // Compared per axis by magnitude, since negative components are expected.
        const bool exceeds =
            std::abs(result->dx) > std::abs(tr.dx) || std::abs(result->dy) > std::abs(tr.dy);
        // Rectangles that already overlap are judged only on exceeding, because PathEnters reports
        // any movement of them, even (0, 0), as entering.
        const bool clear = !GeometryUtils::Intersects(a, b);
        const bool enters =
            clear && (GeometryUtils::Intersects(Moved(a, result->dx, result->dy), b) ||
                      PathEnters(a, b, result->dx, result->dy));
        if (exceeds || enters) {
            ++failures;
            ADD_FAILURE() << a << " against " << b << " " << sign.direction << " " << tr << ": "
                          << Text(result);
        }
    }
}

// Both ways of computing the rectangle answer must agree wherever the 64-bit one is taken:
// clusters of nearby rectangles at every scale from single pixels to millions of thousandths,
// anywhere in the accepted range, and rectangles and movements spread over the whole range.
TEST(MaxTranslationRectangle, SixtyFourBitPathAnswersAsTheWidePath) {
    std::mt19937 random(20261215);
    // Draws from a 64-bit distribution so that bounds such as kHigh can be given exactly; every
    // range used here fits in int before the cast.
    auto number = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<int>(std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    const DirectionType diagonals[] = {DirectionType::UpLeft, DirectionType::UpRight,
                                       DirectionType::DownLeft, DirectionType::DownRight};
    const DirectionType straights[] = {DirectionType::Up, DirectionType::Down, DirectionType::Left,
                                       DirectionType::Right};
    // These bounds are the coordinate range FitsInt64 accepts: SixtyFourBitPathOnlyWithinItsBound
    // shows that -2^29 is accepted and 2^29 is rejected.
    constexpr std::int64_t kLow = -(std::int64_t{1} << 29);
    constexpr std::int64_t kHigh = (std::int64_t{1} << 29) - 1;
    int differences = 0;
    int stopped = 0;
    for (int round = 0; round < 400000 && differences < 5; ++round) {
        Rectangle a = Rect(0, 0, 0, 0);
        Rectangle b = Rect(0, 0, 0, 0);
        Translation tr(0, 0);
        // Three rounds in four build a cluster near one point, and the fourth spreads shapes and
        // movement over the whole range.
        if (round % 4 != 3) {
            // The scale is a power of two from 1 to 2^22, so clusters range from single units to
            // millions.
            const int unit = 1 << number(0, 22);
            const int x = number(-(1 << 27), 1 << 27);
            const int y = number(-(1 << 27), 1 << 27);
            // A multiple of the scale plus up to one more unit, which keeps every shape within a
            // few dozen units of the point so that the shapes often meet.
            auto near = [&](int low, int high) {
                return number(low, high) * unit + number(0, unit);
            };
            a = Rect(x + near(-12, 12), y + near(-12, 12), near(0, 10), near(0, 10));
            b = Rect(x + near(-12, 12), y + near(-12, 12), near(0, 10), near(0, 10));
            tr = Translation(near(-20, 20), near(-20, 20));
        } else {
            a = Rect(number(kLow, kHigh), number(kLow, kHigh), number(0, kHigh), number(0, kHigh));
            b = Rect(number(kLow, kHigh), number(kLow, kHigh), number(0, kHigh), number(0, kHigh));
            tr = Translation(number(kLow, kHigh), number(kLow, kHigh));
        }
        // A zero request is skipped because only None fits it.
        if (tr.dx == 0 && tr.dy == 0) {
            continue;
        }
        // The direction follows the signs. sx and sy are 0 for negative and 1 otherwise; diagonals
        // are indexed by sy * 2 + sx, and straights by sy for vertical or 2 + sx for horizontal.
        // Example: (-4, 7) gives sx 0 and sy 1, so diagonals[2], DownLeft.
        const bool diagonal = tr.dx != 0 && tr.dy != 0;
        const int sx = tr.dx < 0 ? 0 : 1;
        const int sy = tr.dy < 0 ? 0 : 1;
        const DirectionType direction =
            diagonal ? diagonals[sy * 2 + sx] : straights[tr.dx == 0 ? sy : 2 + sx];
        // Both kinds of round stay inside the accepted range, so every draw must be allowed on the
        // 64-bit path.
        ASSERT_TRUE(RectangleTranslation::FitsInt64(a, b, tr));
        const TranslationResult narrow = RectangleTranslation::WithInt64(a, b, direction, tr);
        const TranslationResult wide = RectangleTranslation::WithInt128(a, b, direction, tr);
        // Counts draws whose answer differs from the request; the final check requires more than
        // 40000 of them, so agreement is not shown only on unobstructed moves.
        stopped += narrow.dx != tr.dx || narrow.dy != tr.dy;
        // Uses the type's == and counts each mismatch, giving up after five.
        if (!(narrow == wide)) {
            ++differences;
            ADD_FAILURE() << a << " against " << b << " " << direction << " " << tr << ": "
                          << Text(narrow) << " instead of " << Text(wide);
        }
    }
    // The clusters must reach the rules that stop a movement, not only miss each other.
    EXPECT_GT(stopped, 40000);
}

TEST(MaxTranslationRectangle, SixtyFourBitPathOnlyWithinItsBound) {
    constexpr int kBound = 1 << 29;
    const Rectangle small = Rect(0, 0, 10, 10);
    struct Case {
        Rectangle a;
        Rectangle b;
        Translation tr;
        bool fits;
    };
    // FitsInt64 should accept positions and translations from -kBound to kBound - 1 and sizes up
    // to kBound - 1. The first row sits exactly on those limits, and each later row steps past one
    // of them.
    const Case cases[] = {
        {Rect(-kBound, kBound - 1, kBound - 1, 0), small, {kBound - 1, -kBound}, true},
        {Rect(kBound, 0, 10, 10), small, {1, 1}, false},
        {Rect(-kBound - 1, 0, 10, 10), small, {1, 1}, false},
        {small, Rect(0, 0, kBound, 10), {1, 1}, false},
        {small, Rect(0, 0, 10, 10), {1, -kBound - 1}, false},
        {small, Rect(0, 0, 10, 10), {INT32_MIN, 1}, false},
        {small, Rect(INT32_MAX, 0, 0, 10), {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " " + c.b.ToString() + " " + c.tr.ToString());
        EXPECT_EQ(RectangleTranslation::FitsInt64(c.a, c.b, c.tr), c.fits);
    }
    // Beyond the bound the public answer is the wide path's.
    const Rectangle far = Rect(2000000000, 2000000000, 100000000, 100000000);
    const Rectangle wall = Rect(-2000000000, -2000000000, 5, 5);
    const Translation back(-2100000000, -2100000000);
    EXPECT_EQ(Text(GeometryUtils::CalculateMaxTranslation(far, wall, DirectionType::UpLeft, back)),
              Text(RectangleTranslation::WithInt128(far, wall, DirectionType::UpLeft, back)));
}

// Like RectCase, but the obstacle is a line segment and the moving rectangle is shared by all
// rows.
struct LineCase {
    const char* name;
    LineSegment line;
    DirectionType direction;
    Translation tr;
    std::string expected;
};

// On straight moves the line form stops A in the pixel row or column next to the line and sets no
// contact flags. Down: A's bottom row is 9 and the line is at 20, so 20 - 9 - 1 = 10. Up: the top
// row 0 and the line at -20 give -19.
TEST(MaxTranslationLine, CasesAsTheRulesGiveThem) {
    const Rectangle a = Rect(0, 0, 10, 10);
    // A line running along the movement stops A at the line's near end, and the ends may be given
    // in either order. A vertical line with a diagonal direction gives no result, and so do
    // diagonal rows the rules count as missed. The letters (a) to (e) only label separate rows of
    // each diagonal, and direction 12 gives no result, unlike the rectangle form.
    const std::vector<LineCase> cases = {
        {"horizontal down", Seg(-5, 20, 15, 20), DirectionType::Down, {0, 30}, "(0, 10)"},
        {"horizontal up behind", Seg(-5, 20, 15, 20), DirectionType::Up, {0, -30}, "(0, -30)"},
        {"horizontal up", Seg(-5, -20, 15, -20), DirectionType::Up, {0, -30}, "(0, -19)"},
        {"vertical right", Seg(20, -5, 20, 15), DirectionType::Right, {30, 0}, "(10, 0)"},
        {"vertical left", Seg(-20, 15, -20, -5), DirectionType::Left, {-30, 0}, "(-19, 0)"},
        {"vertical up", Seg(3, -9, 3, -4), DirectionType::Up, {0, -30}, "(0, -3)"},
        {"vertical diagonal", Seg(20, -5, 20, 15), DirectionType::DownRight, {5, 5}, "empty"},
        {"horizontal left", Seg(-30, 5, -20, 5), DirectionType::Left, {-30, 0}, "(-19, 0)"},
        {"horizontal right", Seg(30, 5, 20, 5), DirectionType::Right, {30, 0}, "(10, 0)"},
        {"up-left missed", Seg(-30, 5, -20, 5), DirectionType::UpLeft, {-30, -30}, "empty"},
        {"up-left on path", Seg(-30, -10, -10, -10), DirectionType::UpLeft, {-20, -20}, "(-9, -9)"},
        {"up-right on path", Seg(19, -10, 40, -10), DirectionType::UpRight, {20, -20}, "(9, -9)"},
        {"up-right missed", Seg(20, -10, 40, -10), DirectionType::UpRight, {20, -20}, "empty"},
        {"down-right (b)",
         Seg(5, 15, 40, 15),
         DirectionType::DownRight,
         {20, 20},
         "(6, 5) H slide 35"},
        {"down-right (b) reversed",
         Seg(40, 15, 5, 15),
         DirectionType::DownRight,
         {20, 20},
         "(6, 5) H slide 35"},
        {"down-right (a)", Seg(15, 15, 40, 15), DirectionType::DownRight, {10, 10}, "(5, 5)"},
        {"down-right (c)",
         Seg(-20, 15, 8, 15),
         DirectionType::DownRight,
         {10, 10},
         "(6, 5) H slide 3"},
        {"down-right (d)",
         Seg(5, 12, 8, 12),
         DirectionType::DownRight,
         {10, 10},
         "(3, 2) H slide 6"},
        {"down-right (e)", Seg(40, 15, 50, 15), DirectionType::DownRight, {10, 10}, "(10, 10)"},
        {"down-left (a)", Seg(-20, 15, -6, 15), DirectionType::DownLeft, {-10, 10}, "(-5, 5)"},
        {"down-left (b)",
         Seg(-40, 15, 5, 15),
         DirectionType::DownLeft,
         {-20, 20},
         "(-6, 5) H slide 44"},
        {"down-left (c)",
         Seg(1, 15, 20, 15),
         DirectionType::DownLeft,
         {-10, 10},
         "(-6, 5) H slide 3"},
        {"down-left (d)",
         Seg(0, 12, 2, 12),
         DirectionType::DownLeft,
         {-10, 10},
         "(-3, 2) H slide 7"},
        {"down-left (e)", Seg(-50, 15, -40, 15), DirectionType::DownLeft, {-10, 10}, "(-10, 10)"},
        {"direction 12", Seg(-5, 20, 15, 20), static_cast<DirectionType>(12), {0, 3}, "empty"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(GeometryUtils::CalculateMaxTranslation(a, c.line, c.direction, c.tr)),
                  c.expected);
    }
}

// The straight rules of the line form are kept as they stand: they answer the full gap even
// when the request is shorter, and a line end on the bottom or right row moves A backwards.
TEST(MaxTranslationLine, StraightRulesKeepTheirKnownLimits) {
    const Rectangle a = Rect(0, 0, 10, 10);
    // Same arithmetic as above. A vertical line starting at row 9, A's own bottom row, gives 9 - 9
    // - 1 = -1, and the right-column case gives -1 the same way. In the first row the request of 2
    // is ignored and the gap of 10 is answered.
    const std::vector<LineCase> cases = {
        {"further than asked", Seg(-5, 20, 15, 20), DirectionType::Down, {0, 2}, "(0, 10)"},
        {"vertical end on the bottom row",
         Seg(5, 9, 5, 20),
         DirectionType::Down,
         {0, 5},
         "(0, -1)"},
        {"horizontal line on the bottom row",
         Seg(-5, 9, 15, 9),
         DirectionType::Down,
         {0, 5},
         "(0, 5)"},
        {"vertical line on the right column",
         Seg(9, -5, 9, 15),
         DirectionType::Right,
         {5, 0},
         "(-1, 0)"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(GeometryUtils::CalculateMaxTranslation(a, c.line, c.direction, c.tr)),
                  c.expected);
    }
}

// An oblique line prints the function's signature and a notice to stderr and gives no result, even
// with direction None.
TEST(MaxTranslationLine, ObliqueLineIsReportedAndGivesNothing) {
    testing::internal::CaptureStderr();
    const auto result = GeometryUtils::CalculateMaxTranslation(
        Rect(0, 0, 10, 10), Seg(20, -5, 25, 15), DirectionType::None, {3, 0});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "static std::optional<Movra::TranslationResult> "
              "Movra::GeometryUtils::CalculateMaxTranslation(const Movra::Rectangle&, const "
              "Movra::LineSegment&, Movra::DirectionType, const Translation&): only horizontal and "
              "vertical lines are supported!\n");
    EXPECT_FALSE(result);

    // An axis-aligned line with None and a zero request throws, unlike the rectangle form, which
    // answers (0, 0).
    EXPECT_THROW(GeometryUtils::CalculateMaxTranslation(Rect(0, 0, 10, 10), Seg(0, 20, 5, 20),
                                                        DirectionType::None, {0, 0}),
                 std::runtime_error);
}

TEST(MaxTranslationHelpers, MinAndClamp) {
    const TranslationResult three{3, 0, false, true, 0};
    const TranslationResult threeAgain{3, 0, true, false, 4};
    const TranslationResult twoOne{2, 1, false, false, 0};
    // When dx and dy are equal, the second argument is returned with its own flags and slide.
    EXPECT_EQ(GeometryUtils::MinTranslation(three, threeAgain), threeAgain);
    EXPECT_EQ(GeometryUtils::MinTranslation(three, twoOne), three);
    EXPECT_EQ(GeometryUtils::MinTranslation(TranslationResult{-5, -5}, TranslationResult{4, -2}),
              (TranslationResult{4, -2}));

    using OptionalResult = std::optional<TranslationResult>;
    // An empty optional loses to any value, and two empties give nothing.
    EXPECT_FALSE(GeometryUtils::MinTranslation(OptionalResult(), OptionalResult()));
    EXPECT_EQ(GeometryUtils::MinTranslation(OptionalResult(), OptionalResult(three)), three);
    EXPECT_EQ(GeometryUtils::MinTranslation(OptionalResult(twoOne), OptionalResult()), twoOne);
    EXPECT_EQ(GeometryUtils::MinTranslation(OptionalResult(three), OptionalResult(threeAgain)),
              threeAgain);

    // Each axis takes the smaller magnitude of the two and keeps the first argument's sign: -5
    // against 3 gives -3, and 8 against -7 gives 7.
    EXPECT_EQ(GeometryUtils::ClampTranslation(Translation(-5, 0), Translation(3, -7)),
              Translation(-3, 0));
    EXPECT_EQ(GeometryUtils::ClampTranslation(Translation(0, 9), Translation(-4, -2)),
              Translation(0, 2));
    using OptionalTranslation = std::optional<Translation>;
    // In the optional form an empty side yields the other side, and both empty yield nothing.
    EXPECT_FALSE(GeometryUtils::ClampTranslation(OptionalTranslation(), OptionalTranslation()));
    EXPECT_EQ(GeometryUtils::ClampTranslation(OptionalTranslation(), Translation(1, 2)),
              Translation(1, 2));
    EXPECT_EQ(GeometryUtils::ClampTranslation(Translation(-5, 8), Translation(3, -7)),
              Translation(-3, 7));
}

}  // namespace
