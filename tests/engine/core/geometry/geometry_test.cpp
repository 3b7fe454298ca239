/*
 * Checks the geometry value types: that Size, Circle and SDL2::Rect reject negative extents with
 * exact messages, and the exact text each type writes. It also covers how a direction type is read
 * from the signs of a step, the inclusive right and bottom edges, which side a margin picks for a
 * step, scaling, and that SDL2::Rect lays out like an SDL_Rect.
 */
#include "engine/core/geometry/geometry.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/streamed.hpp"
#include "support/text_forms.hpp"
#include "support/thrown.hpp"

namespace {

using namespace Movra;

// Messages begin with the full signature text of the constructor that threw, so these strings must
// follow any change to those template names or parameters.
const std::string kSizeSignature =
    "Movra::SizeT<Derived, T>::SizeT(const T&, const T&) [with Derived = Movra::Size; T = int]";
const std::string kCircleSignature =
    "Movra::CircleT<Derived, T, Position>::CircleT(const Position&, T) [with Derived = "
    "Movra::Circle; T = int; Position = Movra::Position]";
const std::string kRectSignature = "SDL2::Rect::Rect(int, int, int, int)";

using TestSupport::BothForms;
using TestSupport::Streamed;

TEST(GeometryConstructors, RejectNegativeValuesWithExactMessages) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string expected;
    };
    // Width is checked before height, so a size with both negative reports only the width. A
    // Rectangle reports the Size constructor, since its size is checked there. Zero extents,
    // negative positions and a segment whose ends coincide are all accepted.
    const std::vector<Case> cases = {
        {"size 0x0", [] { Size(0, 0); }, "no throw"},
        {"size width", [] { Size(-1, 5); }, kSizeSignature + " invalid width (-1), required >= 0"},
        {"size both", [] { Size(-1, -1); }, kSizeSignature + " invalid width (-1), required >= 0"},
        {"size height", [] { Size(4, -2); },
         kSizeSignature + " invalid height (-2), required >= 0"},
        {"rectangle", [] { Rectangle(Position(1, 1), Size(3, -7)); },
         kSizeSignature + " invalid height (-7), required >= 0"},
        {"circle 0", [] { Circle(Position(1, 2), 0); }, "no throw"},
        {"circle", [] { Circle(Position(1, 2), -1); },
         kCircleSignature + " invalid radius (-1), required >= 0"},
        {"rect width", [] { SDL2::Rect(0, 0, -1, 0); },
         kRectSignature + " invalid width (-1), required >= 0"},
        {"rect both", [] { SDL2::Rect(0, 0, -4, -5); },
         kRectSignature + " invalid width (-4), required >= 0"},
        {"rect height", [] { SDL2::Rect(0, 0, 3, -5); },
         kRectSignature + " invalid height (-5), required >= 0"},
        {"rect from position and size", [] { SDL2::Rect(Position(-3, -3), Size(0, 0)); },
         "no throw"},
        {"segment any points", [] { LineSegment(Position(-5, 9), Position(-5, 9)); }, "no throw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MessageOrNoThrow gives the caught std::invalid_argument message, or the text no throw
        // when the call returns normally.
        EXPECT_EQ(TestSupport::MessageOrNoThrow<std::invalid_argument>(c.make), c.expected);
    }
}

TEST(GeometryTextForms, MatchByteForByteAndStreamTheSame) {
    // A Zone prints its inclusive end corner, position + size - 1: 320 by 200 from (0,0) ends at
    // (319,199), and (-5,-6) with size 2 by 3 ends at (-4,-4); a zero size ends on its own corner.
    // Margins(2, 3) puts the first argument on left and right and the second on top and bottom.
    // SDL2 types print without spaces, PointF with six decimals.
    const std::vector<TestSupport::TextForms> cases = {
        BothForms(Position(3, -4), "(x:3, y:-4)"),
        BothForms(Size(16, 8), "[w:16, h:8]"),
        BothForms(Rectangle(Position(1, 2), Size(3, 4)), "(x:1, y:2)[w:3, h:4]"),
        BothForms(Zone(Position(0, 0), Size(320, 200)), "(0,0)-(319,199)[w:320, h:200]"),
        BothForms(Zone(Position(10, 20), Size(0, 0)), "(10,20)-(10,20)[w:0, h:0]"),
        BothForms(Zone(Rectangle(Position(-5, -6), Size(2, 3))), "(-5,-6)-(-4,-4)[w:2, h:3]"),
        BothForms(Circle(Position(5, 6), 7), "(x:5, y:6){r:7}"),
        BothForms(LineSegment(Position(0, 0), Position(10, 0)), "Line: (x:0, y:0) -> (x:10, y:0)"),
        BothForms(Margins(2, 3), "(top:3, right:2, bottom:3, left:2)"),
        BothForms(Direction(-1, 0), "(dx:-1, dy:0)"),
        BothForms(Translation(250, -1000), "(dx:250, dy:-1000)"),
        BothForms(SDL2::Rect(0, 0, 320, 200), "(x:0,y:0)[w:320,h:200]"),
        BothForms(SDL2::Rect(Position(1, 2), Size(3, 4)), "(x:1,y:2)[w:3,h:4]"),
        BothForms(SDL2::Point(7, 9), "(x:7,y:9)"),
        BothForms(PointF{1.5, -2.0}, "(x:1.500000, y:-2.000000)"),
    };
    TestSupport::ExpectTextForms(cases);
}

// 1e300 is written out digit by digit rather than in exponent form, so the text runs past 300
// characters; only its start, end and length are checked.
TEST(GeometryTextForms, PointFWritesHugeValuesInFull) {
    const std::string text = PointF{1e300, 0.0}.ToString();
    EXPECT_EQ(text.substr(0, 4), "(x:1");
    EXPECT_EQ(text.substr(text.size() - 13), ", y:0.000000)");
    EXPECT_GT(text.size(), 300u);
}

TEST(DirectionTypes, FollowTheSignsOfTheStep) {
    struct Case {
        Direction step;
        DirectionType expected;
        const char* name;
    };
    // Negative dy reads as Up and positive dy as Down; each sign pair of dx and dy maps to one of
    // the eight directions, and a zero step to None.
    const std::vector<Case> cases = {
        {{0, 0}, DirectionType::None, "None"},
        {{0, -7}, DirectionType::Up, "Up"},
        {{0, 3}, DirectionType::Down, "Down"},
        {{-1, 0}, DirectionType::Left, "Left"},
        {{9, 0}, DirectionType::Right, "Right"},
        {{-2, -2}, DirectionType::UpLeft, "UpLeft"},
        {{5, -3}, DirectionType::UpRight, "UpRight"},
        {{-2, 9}, DirectionType::DownLeft, "DownLeft"},
        {{1, 1}, DirectionType::DownRight, "DownRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.ToString());
        EXPECT_EQ(GetDirectionType(c.step), c.expected);
        EXPECT_EQ(Streamed(c.expected), c.name);
    }
}

// Streaming a value outside the named enumerators writes None.
TEST(DirectionTypes, ValuesOutsideTheEightDirectionsReadNone) {
    for (int value : {8, 9, -1, 1000}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Streamed(static_cast<DirectionType>(value)), "None");
    }
}

// A segment's direction runs from its first end to its second, so swapping the ends turns Left
// into Right.
TEST(DirectionTypes, SegmentDirectionFollowsItsEndOrder) {
    const LineSegment left(Position(10, 10), Position(4, 10));
    const LineSegment right(Position(4, 10), Position(10, 10));
    const LineSegment point(Position(3, 3), Position(3, 3));
    // The x span of 4000000000 does not fit in an int, and the result must still read UpRight.
    const LineSegment far(Position(-2000000000, 0), Position(2000000000, -2000000000));
    EXPECT_EQ(left.GetDirectionType(), DirectionType::Left);
    EXPECT_EQ(right.GetDirectionType(), DirectionType::Right);
    EXPECT_EQ(point.GetDirectionType(), DirectionType::None);
    EXPECT_EQ(far.GetDirectionType(), DirectionType::UpRight);
}

TEST(RectangleEdges, EmptyRectanglesReportTheirOwnCorner) {
    struct Case {
        Rectangle rectangle;
        int right;
        int bottom;
    };
    // Right and bottom are the last covered cell, x + w - 1, except that a zero extent gives the
    // corner itself. So width 0 and width 1 at x 10 both give 10, while height 3 at y -5 gives -3;
    // a Zone built from the rectangle agrees.
    const std::vector<Case> cases = {
        {Rectangle(Position(10, 20), Size(0, 0)), 10, 20},
        {Rectangle(Position(10, 20), Size(1, 1)), 10, 20},
        {Rectangle(Position(0, 0), Size(320, 200)), 319, 199},
        {Rectangle(Position(-5, -5), Size(0, 3)), -5, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rectangle.ToString());
        EXPECT_EQ(c.rectangle.GetRight(), c.right);
        EXPECT_EQ(c.rectangle.GetBottom(), c.bottom);
        const Zone zone(c.rectangle);
        EXPECT_EQ(zone.GetRight(), c.right);
        EXPECT_EQ(zone.GetBottom(), c.bottom);
    }
}

TEST(MarginsByDirection, PickTheSideTheStepPointsTo) {
    // The public sides are overwritten so that all four differ and each case shows which side was
    // picked.
    Margins margins(2, 3);
    margins.top = 10;
    margins.right = 20;
    margins.bottom = 30;
    margins.left = 40;
    struct Case {
        Direction step;
        int horizontal;
        int vertical;
    };
    // dx > 0 picks right, dx < 0 left, and dx 0 gives 0; likewise dy < 0 picks top and dy > 0
    // bottom, so {-1, 1} gives 40 and 30.
    const std::vector<Case> cases = {
        {{1, 0}, 20, 0}, {{-1, 1}, 40, 30}, {{0, -1}, 0, 10}, {{0, 0}, 0, 0}, {{7, -7}, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.ToString());
        EXPECT_EQ(margins.GetHorizontal(c.step), c.horizontal);
        EXPECT_EQ(margins.GetVertical(c.step), c.vertical);
    }
    const Margins symmetric(2, 3);
    EXPECT_EQ(symmetric.GetHorizontal({-1, 1}), 2);
    EXPECT_EQ(symmetric.GetVertical({1, 0}), 0);
}

// Scale multiplies position and size, and the new size goes through the Size check. So -1 times 0
// by 0 stays valid, -1 times 3 by 4 throws on width -3, and -2 times 0 by 4 passes width 0 and
// throws on height -8.
TEST(Scaling, MultipliesEveryComponentAndChecksTheNewSize) {
    EXPECT_EQ(Scale(2, Rectangle(Position(1, 2), Size(3, 4))),
              Rectangle(Position(2, 4), Size(6, 8)));
    EXPECT_EQ(Scale(-1, Size(0, 0)), Size(0, 0));
    EXPECT_EQ(Scale(3, Size(5, 0)), Size(15, 0));
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([] { Scale(-1, Size(3, 4)); }),
              kSizeSignature + " invalid width (-3), required >= 0");
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [] { Scale(-2, Rectangle(Position(1, 1), Size(0, 4))); }),
              kSizeSignature + " invalid height (-8), required >= 0");
}

// The implicit pointer conversion shows that SDL_Rect is a base of SDL2::Rect, and the equal sizes
// show that it adds no members, so its fields read back through the SDL view.
TEST(SdlRect, SharesSdlsLayout) {
    const SDL2::Rect rect(Rectangle(Position(1, 2), Size(3, 4)));
    const SDL_Rect* raw = &rect;
    EXPECT_EQ(raw->x, 1);
    EXPECT_EQ(raw->y, 2);
    EXPECT_EQ(raw->w, 3);
    EXPECT_EQ(raw->h, 4);
    static_assert(sizeof(SDL2::Rect) == sizeof(SDL_Rect));
}

}  // namespace
