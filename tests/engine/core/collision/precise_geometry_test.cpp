/*
 * Checks the Movra::Precise shapes, whose coordinates are raw integers in thousandths of a pixel,
 * against GeometryUtils. Their text prints the raw value as pixels with three decimals. Invalid
 * sizes and radii report the constructor signature of whichever shape rejected them. Intersection,
 * sweep and translation calls on precise shapes must give the answers of the same raw numbers read
 * as pixels, so a gap of one thousandth behaves like one pixel. A last test moves scaled copies of
 * pixel cases far from the origin and expects the scaled answers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/collision/geometry_utils.hpp"
#include "support/streamed.hpp"
#include "support/text_forms.hpp"
#include "support/thrown.hpp"

namespace {

using namespace Movra;
namespace P = Movra::Precise;

// Expected prefixes of invalid_argument messages. The pixel Size prefix appears when precise
// shapes are converted to pixel shapes before the size check.
const std::string kPixelSizeSignature =
    "Movra::SizeT<Derived, T>::SizeT(const T&, const T&) [with Derived = Movra::Size; T = int]";
const std::string kPreciseSizeSignature =
    "Movra::SizeT<Derived, T>::SizeT(const T&, const T&) [with Derived = Movra::Precise::Size; T "
    "= Movra::Precise::PreciseInt]";
const std::string kCircleSignature =
    "Movra::CircleT<Derived, T, Position>::CircleT(const Position&, T) [with Derived = "
    "Movra::Circle; T = int; Position = Movra::Position]";

// Arguments are raw thousandths, so PRect(0, 0, 10000, 10000) is ten pixels square.
P::Rectangle PRect(int x, int y, int w, int h) {
    return P::Rectangle(P::Position(x, y), P::Size(w, h));
}

P::LineSegment PSeg(int x1, int y1, int x2, int y2) {
    return P::LineSegment(P::Position(x1, y1), P::Position(x2, y2));
}

using TestSupport::BothForms;
using TestSupport::Streamed;

// Unlike the Text helper of the pixel translation tests, this one prints no slide length.
std::string Text(const std::optional<TranslationResult>& r) {
    if (!r) {
        return "empty";
    }
    std::ostringstream out;
    out << "(" << r->dx << ", " << r->dy << ")" << (r->horizontalContact ? " H" : "")
        << (r->verticalContact ? " V" : "");
    return out.str();
}

// The raw value splits into whole pixels and three digits. The sign is kept when the whole part is
// zero (-500 prints as -0.500), and INT_MIN, whose magnitude does not fit in int, still prints
// correctly.
TEST(PreciseText, NumbersShowWholePixelsAndThreeDigits) {
    struct Case {
        int raw;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1500, "1.500"},   {5, "0.005"},     {0, "0.000"},
        {-1500, "-1.500"}, {-500, "-0.500"}, {-1, "-0.001"},
        {999, "0.999"},    {1000, "1.000"},  {INT_MIN, "-2147483.648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(P::PreciseInt(c.raw).ToString(), c.text);
        // The stream operator must give the same text as ToString.
        EXPECT_EQ(Streamed(P::PreciseInt(c.raw)), c.text);
    }
}

TEST(PreciseText, ShapesBuildOnTheNumberText) {
    // A Zone prints its inclusive last corner, one thousandth before its end: size 10000 from 0
    // ends at 9.999, and a zero size repeats the start.
    const std::vector<TestSupport::TextForms> cases = {
        BothForms(P::Position(1500, -250), "(x:1.500, y:-0.250)"),
        BothForms(P::Size(16000, 500), "[w:16.000, h:0.500]"),
        BothForms(PRect(1000, 2000, 3000, 4500), "(x:1.000, y:2.000)[w:3.000, h:4.500]"),
        BothForms(P::Zone(P::Position(0, 0), P::Size(10000, 10000)),
                  "(0.000,0.000)-(9.999,9.999)[w:10.000, h:10.000]"),
        BothForms(P::Zone(P::Position(-500, 7), P::Size(0, 0)),
                  "(-0.500,0.007)-(-0.500,0.007)[w:0.000, h:0.000]"),
        BothForms(P::Circle(P::Position(1000, 2000), 500), "(x:1.000, y:2.000){r:0.500}"),
        BothForms(PSeg(0, 0, 1000, 0), "Line: (x:0.000, y:0.000) -> (x:1.000, y:0.000)"),
        BothForms(P::Polygon{{0, 0}, {1000, 0}, {0, 1000}},
                  "Polygon with 3 vertices: (x:0.000, y:0.000), (x:1.000, y:0.000), (x:0.000, "
                  "y:1.000)"),
        BothForms(P::Polygon(), "Polygon with 0 vertices: "),
    };
    TestSupport::ExpectTextForms(cases);
    // Direction depends on the order of the ends: from 5000 to -1 runs leftward.
    EXPECT_EQ(PSeg(5000, 0, -1, 0).GetDirectionType(), DirectionType::Left);
    // A triangle has three edges, the closing one included.
    EXPECT_EQ(P::Polygon({{0, 0}, {1000, 0}, {0, 1000}}).edges.size(), 3u);
}

TEST(PreciseChecks, SizeAndConversionMessages) {
    struct Case {
        const char* name;
        std::function<void()> action;
        std::string expected;
    };
    // The width and height are set on the fields after construction, so the precise constructor
    // never sees them. The failure then comes from the pixel shapes, whose message shows the raw
    // -1 unchanged.
    P::Rectangle negativeWidth = PRect(0, 0, 1000, 1000);
    negativeWidth.width = -1;
    P::Rectangle negativeHeight = PRect(0, 0, 1000, 1000);
    negativeHeight.height = -7;
    // With both rectangles invalid, the message names the first argument's height, so the first
    // argument is checked first. A precise circle with radius -1 is built without error, and only
    // the pixel Circle rejects it.
    const std::vector<Case> cases = {
        {"precise width", [] { P::Size(-500, 3); },
         kPreciseSizeSignature + " invalid width (-0.500), required >= 0"},
        {"precise height", [] { P::Size(0, -1500); },
         kPreciseSizeSignature + " invalid height (-1.500), required >= 0"},
        {"converted width",
         [&] {
             GeometryUtils::CalculateMaxTranslation(negativeWidth, PSeg(0, 5000, 9000, 5000),
                                                    DirectionType::Down, {0, 10});
         },
         kPixelSizeSignature + " invalid width (-1), required >= 0"},
        {"first rectangle first", [&] { GeometryUtils::Intersects(negativeHeight, negativeWidth); },
         kPixelSizeSignature + " invalid height (-7), required >= 0"},
        {"converted radius",
         [] { GeometryUtils::IsInside(P::Position(0, 0), P::Circle(P::Position(0, 0), -1)); },
         kCircleSignature + " invalid radius (-1), required >= 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TestSupport::MessageOrNoThrow<std::invalid_argument>(c.action), c.expected);
    }
}

TEST(PreciseOperations, DistanceUnionAndBelow) {
    struct DistanceCase {
        P::Position b;
        int expected;
    };
    const std::vector<DistanceCase> distances = {
        {{0, 0}, 0},          {{3000, 4000}, 5000}, {{1500, 1500}, 2000},
        {{2500, 1000}, 3000}, {{0, -2500}, 2500},   {{-1234, 0}, 1234},
    };
    for (const DistanceCase& c : distances) {
        SCOPED_TRACE(c.b.ToString());
        EXPECT_EQ(GeometryUtils::Distance(P::Position(0, 0), c.b), P::PreciseInt(c.expected));
    }

    // Union spans both boxes, and two empty boxes give one pixel, 1000 thousandths square.
    EXPECT_EQ(GeometryUtils::Union(PRect(0, 0, 10000, 10000), PRect(20000, 5000, 5000, 5000)),
              PRect(0, 0, 25000, 10000));
    EXPECT_EQ(GeometryUtils::Union(PRect(0, 0, 0, 0), PRect(0, 0, 0, 0)), PRect(0, 0, 1000, 1000));

    // A segment counts as below only when it lies in the lower row. A segment whose end rises to
    // the upper line's height does not count, and neither does the reversed argument order.
    const P::LineSegment upper = PSeg(0, 10000, 10000, 10000);
    EXPECT_TRUE(GeometryUtils::IsBelow(PSeg(0, 20000, 10000, 20000), upper));
    EXPECT_FALSE(GeometryUtils::IsBelow(PSeg(0, 20000, 10000, 10000), upper));
    EXPECT_FALSE(GeometryUtils::IsBelow(upper, PSeg(0, 20000, 10000, 20000)));

    // Lerp works on raw values: halfway from 0 to 1000 is 500.
    EXPECT_EQ(P::Lerp(0, 1000, 0.5), P::PreciseInt(500));
    EXPECT_EQ(P::Lerp(-1000, 1000, 0.25), P::PreciseInt(-500));
    EXPECT_EQ(Lerp(P::Position(0, 0), P::Position(10000, -3000), 0.5), P::Position(5000, -1500));
    EXPECT_EQ(P::Abs(-2500), P::PreciseInt(2500));

    // The offset (3000, 4000) has length 5000, giving (0.6, 0.8); equal points have no direction
    // and give nothing.
    const auto unit =
        GeometryUtils::GetUnitVector(P::Position(1000, 1000), P::Position(4000, 5000));
    ASSERT_TRUE(unit);
    EXPECT_DOUBLE_EQ(unit->first, 0.6);
    EXPECT_DOUBLE_EQ(unit->second, 0.8);
    EXPECT_FALSE(GeometryUtils::GetUnitVector(P::Position(7, 7), P::Position(7, 7)));
}

TEST(PreciseTests, HandTheRawThousandthsToThePixelTests) {
    const P::Rectangle box = PRect(0, 0, 10000, 10000);
    struct Case {
        const char* name;
        bool result;
        bool expected;
    };
    // Touching edges do not intersect but one thousandth of overlap does, and the box covers 0 to
    // 9999, so a point or segment at 10000 lies outside it. A circle centred 2000 from the box
    // needs a radius above 2000 to reach it.
    const std::vector<Case> cases = {
        {"touching rectangles", GeometryUtils::Intersects(box, PRect(10000, 0, 5000, 5000)), false},
        {"one thousandth of overlap", GeometryUtils::Intersects(box, PRect(9999, 0, 5000, 5000)),
         true},
        {"last covered thousandth", GeometryUtils::IsInside(P::Position(9999, 9999), box), true},
        {"past the edge", GeometryUtils::IsInside(P::Position(10000, 5000), box), false},
        {"circle beside", GeometryUtils::Intersects(box, P::Circle(P::Position(12000, 5000), 2000)),
         false},
        {"circle reaching",
         GeometryUtils::Intersects(box, P::Circle(P::Position(12000, 5000), 2001)), true},
        {"segment across", GeometryUtils::Intersects(box, PSeg(-5000, 5000, 15000, 5000)), true},
        {"segment on the row below",
         GeometryUtils::Intersects(box, PSeg(-5000, 10000, 15000, 10000)), false},
        {"band polygon",
         GeometryUtils::Intersects(
             box, P::Polygon{{-5000, 4000}, {15000, 4000}, {15000, 6000}, {-5000, 6000}}),
         false},
        {"triangle inside",
         GeometryUtils::Intersects(box, P::Polygon{{2000, 2000}, {5000, 2000}, {3000, 5000}}),
         true},
        {"crossing segments",
         GeometryUtils::Intersects(PSeg(0, 0, 10000, 0), PSeg(10000, 0, 10000, 5000)), true},
        {"ray", GeometryUtils::RayIntersects(P::Position(0, 0), PSeg(5000, -5000, 5000, 5000)),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
    const P::Polygon square{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
    // The vertical segment first crosses the square's top edge, at (5000, 0). An empty polygon has
    // no crossing.
    EXPECT_EQ(GeometryUtils::GetIntersectionPoint(square, PSeg(5000, -5000, 5000, 15000)),
              P::Position(5000, 0));
    EXPECT_FALSE(GeometryUtils::GetIntersectionPoint(P::Polygon(), PSeg(5000, -5000, 5000, 15000)));
    // The diagonals of a 3000 by 1000 box cross at its centre.
    EXPECT_EQ(GeometryUtils::GetIntersectionPoint(PSeg(0, 0, 3000, 1000), PSeg(0, 1000, 3000, 0)),
              P::Position(1500, 500));
}

// Gaps follow the pixel line rule in thousandths. The hero's last row is 19999 and the floor is at
// 30000, so 30000 - 19999 - 1 = 10000; the wall at 12500, past the last column 9999, gives 2500.
TEST(PreciseMaxTranslation, CountsGapsInThousandths) {
    const P::Rectangle hero = PRect(0, 0, 10000, 20000);
    const P::LineSegment floor = PSeg(-5000, 30000, 15000, 30000);
    const P::LineSegment reversed = PSeg(15000, 30000, -5000, 30000);
    struct Case {
        const char* name;
        std::optional<TranslationResult> result;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"onto a platform",
         GeometryUtils::CalculateMaxTranslation(hero, floor, DirectionType::Down, {0, 15000}),
         "(0, 10000) H"},
        {"ends swapped",
         GeometryUtils::CalculateMaxTranslation(hero, reversed, DirectionType::Down, {0, 15000}),
         "(0, 10000) H"},
        {"against a wall",
         GeometryUtils::CalculateMaxTranslation(hero, PSeg(12500, -5000, 12500, 40000),
                                                DirectionType::Right, {5000, 0}),
         "(2500, 0) V"},
        {"oblique line",
         GeometryUtils::CalculateMaxTranslation(hero, PSeg(20000, -5000, 25000, 15000),
                                                DirectionType::Right, {5000, 0}),
         "empty"},
        {"400 thousandths above",
         GeometryUtils::CalculateMaxTranslation(PRect(0, 0, 10000, 10000),
                                                PRect(-5000, 10400, 30000, 1000),
                                                DirectionType::Down, {0, 1000}),
         "(0, 400) H"},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(c.result), c.expected);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(PreciseSweeps, AnswerInThousandths) {
    // A box 5000 above the obstacle and moving 20000 meets it a quarter of the way along, with
    // normalY -1, against the downward movement.
    const auto hit = GeometryUtils::SweepTest(PRect(0, 0, 10000, 10000),
                                              PRect(5000, 15000, 5000, 5000), {0, 20000});
    ASSERT_TRUE(hit);
    EXPECT_DOUBLE_EQ(hit->time, 0.25);
    EXPECT_EQ(hit->normalY, -1);
    EXPECT_FALSE(GeometryUtils::SweepTest(PRect(0, 0, 10000, 10000),
                                          PSeg(15000, 20000, -5000, 20000), {0, 5000}));
    const std::vector<P::SweepShape> obstacles = {PRect(-50000, 15000, 200000, 5000),
                                                  PSeg(15000, -50000, 15000, 100000)};
    // A diagonal slide between a floor and a wall, both 5000 past the box's far edges, stops at
    // (5000, 5000).
    EXPECT_EQ(GeometryUtils::MoveAndSlide(PRect(0, 0, 10000, 10000), {20000, 20000}, obstacles),
              Translation(5000, 5000));
}

// Far from the origin, in thousandths, the tests must give the answers of the same case in
// pixels near the origin: their squares and cross products no longer fit 32 bits (and the
// circle crossing not even 64).
TEST(PreciseFarFromOrigin, MatchesTheScaledDownCase) {
    // far shifts everything by 60 pixels, and each pixel becomes 1000 thousandths.
    constexpr int far = 60000;
    auto scaled = [](const Position& p) { return P::Position(far + p.x * 1000, far + p.y * 1000); };
    auto scaledSeg = [&](const LineSegment& s) {
        return P::LineSegment(scaled(s.p1), scaled(s.p2));
    };
    auto scaledCircle = [&](const Circle& c) {
        return P::Circle(scaled(c.centre), c.radius * 1000);
    };

    const Circle circle(Position(0, 0), 5);
    const std::vector<LineSegment> segments = {
        LineSegment(Position(-10, 0), Position(10, 0)),
        LineSegment(Position(10, 0), Position(-10, 0)),
        LineSegment(Position(0, 0), Position(10, 0)),
        LineSegment(Position(-10, 5), Position(10, 5)),
        LineSegment(Position(-10, 6), Position(10, 6)),
        LineSegment(Position(3, -10), Position(3, 10)),
    };
    // Each crossing of the circle must exist at both scales and land on the scaled pixel answer.
    for (const LineSegment& s : segments) {
        SCOPED_TRACE(s.ToString());
        const auto pixels = GeometryUtils::GetIntersectionPoint(circle, s);
        const auto thousandths =
            GeometryUtils::GetIntersectionPoint(scaledCircle(circle), scaledSeg(s));
        ASSERT_EQ(pixels.has_value(), thousandths.has_value());
        if (pixels) {
            EXPECT_EQ(*thousandths, scaled(*pixels));
        }
    }

    // Points on, beside and outside the radius-5 circle must keep their inside answer after
    // scaling.
    const std::vector<Position> points = {{3, 4}, {4, 4}, {5, 0}, {0, -6}, {-3, -4}};
    for (const Position& p : points) {
        SCOPED_TRACE(p.ToString());
        EXPECT_EQ(GeometryUtils::IsInside(scaled(p), scaledCircle(circle)),
                  GeometryUtils::IsInside(p, circle));
    }

    const LineSegment a(Position(0, 0), Position(10, 10));
    const LineSegment b(Position(0, 10), Position(10, 0));
    EXPECT_TRUE(GeometryUtils::Intersects(scaledSeg(a), scaledSeg(b)));
    EXPECT_EQ(GeometryUtils::GetIntersectionPoint(scaledSeg(a), scaledSeg(b)),
              scaled(Position(5, 5)));
    EXPECT_TRUE(GeometryUtils::IsInside(scaled(Position(2, 2)), scaledSeg(a)));
    // A point one thousandth off the diagonal must not count as being on the segment.
    EXPECT_FALSE(GeometryUtils::IsInside(P::Position(far + 2000, far + 2001), scaledSeg(a)));
    EXPECT_TRUE(GeometryUtils::RayIntersects(
        scaled(Position(0, 0)), scaledSeg(LineSegment(Position(5, -5), Position(6, 5)))));
}

}  // namespace
