/*
 * Exercises JsonBase, which turns nlohmann json fragments into engine geometry: positions, sizes,
 * radii, rectangles, margins, shapes, anchors and colliders. A length can be given in pixels under
 * a plain key or in grid cells under a ".g" key, which is multiplied by the matching side of a
 * grid Size. Most failures throw with the reader's full function signature as prefix, and several
 * first print the offending fragment to standard error with dump(4). The fixture therefore
 * captures both the message and the printout. GetDescriptionFile and ScanFolder are tested against
 * temporary folders, including an entry whose path is 4096 characters long.
 */
#include "engine/core/json/json_base.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::json;
using Movra::Position;
using Movra::Size;
using TestSupport::ThrownMessage;

// Each thrown message is one of these signatures followed directly by the text in a case table.
// Some texts start with "(..)" and others with a space, so the constant is joined with no
// separator.
const std::string kParsePosition =
    "Movra::Position Movra::JsonBase::ParsePosition(const json&, const Movra::Size&, bool) const";
const std::string kParseSize =
    "Movra::Size Movra::JsonBase::ParseSize(const json&, const Movra::Size&) const";
const std::string kParseRadius =
    "std::optional<int> Movra::JsonBase::ParseRadius(const json&, const "
    "std::optional<Movra::Size>&, bool) const";
const std::string kParseColliderByType =
    "Movra::Colliders::ColliderDefinition Movra::JsonBase::ParseColliderByType(const json&, const "
    "Movra::Size&, const Movra::Position&) const";
const std::string kParseAnchorWithDirection =
    "std::pair<Movra::Position, Movra::Direction> Movra::JsonBase::ParseAnchorWithDirection(const "
    "json&, const Movra::Size&) const";
// The ScanFolder signature spells out the library's inner __cxx11 names, because the warning it
// prints starts with exactly this text.
const std::string kScanFolder =
    "std::vector<std::__cxx11::basic_string<char>, std::allocator<std::__cxx11::basic_string<char> "
    "> > Movra::JsonBase::ScanFolder(const std::filesystem::__cxx11::path&, const regex&) const";

/// Runs the readers and records what they write to standard error.
class JsonBaseTest : public ::testing::Test {
  protected:
    /// The exception text of call of type E and what it wrote to standard error.
    template <class E, class Call>
    std::pair<std::string, std::string> FailureAndDump(Call&& call) {
        // Capture has to begin before the call, since the fragment dump is printed before the
        // exception leaves the reader.
        testing::internal::CaptureStderr();
        std::string message = ThrownMessage<E>(call);
        return {message, testing::internal::GetCapturedStderr()};
    }

    Movra::JsonBase reader;
    // One cell is 16 pixels wide and 8 high. So "x.g": 2 becomes 32 while "y.g": 2 becomes 16.
    const Size grid{16, 8};
};

// The 13 rectangle collider names come first, so "circle.min" is the first name after them, at
// index 13.
TEST_F(JsonBaseTest, NameTablesHoldEveryNameInOrder) {
    EXPECT_EQ(reader.AnchorNames.front(), "default");
    EXPECT_EQ(reader.AnchorNames[3], "top.right");
    EXPECT_EQ(reader.AnchorNames.back(), "top.left");
    EXPECT_EQ(reader.ColliderAnchorNames.front(), "rectangle");
    EXPECT_EQ(reader.ColliderAnchorNames[13], "circle.min");
    EXPECT_EQ(reader.ColliderAnchorNames.back(), "linesegment.left");
}

// With required false, a missing or non-object fragment gives (0, 0) instead of throwing.
// Fractions are cut toward zero (2.9 to 2) and true reads as 1. A grid value is multiplied per
// axis: "y.g": -1 gives -1 x 8 = -8.
TEST_F(JsonBaseTest, PositionsInPixelsAndGridCells) {
    const struct {
        const char* text;
        bool required;
        Position expected;
    } cases[] = {
        {"{}", false, {0, 0}},
        {"5", false, {0, 0}},
        {R"({"x": 3})", true, {3, 0}},
        {R"({"x.g": 2, "y": 5})", true, {32, 5}},
        {R"({"y.g": 2})", true, {0, 16}},
        {R"({"x": -1, "y.g": -1})", false, {-1, -8}},
        {R"({"x": 2.9})", true, {2, 0}},
        {R"({"x": true})", true, {1, 0}},
        {R"({"z": 1})", false, {0, 0}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        const Position position = reader.ParsePosition(json::parse(item.text), grid, item.required);
        EXPECT_EQ(position.x, item.expected.x);
        EXPECT_EQ(position.y, item.expected.y);
    }
}

// With required true, each failure prints the fragment indented by four with a final newline. When
// both axes conflict, only the x conflict is reported, because x is checked first.
TEST_F(JsonBaseTest, PositionFailuresDumpTheFragment) {
    const struct {
        const char* text;
        const char* message;
        const char* dump;
    } cases[] = {
        {"{}", "(..) missing any position definition!", "{}\n"},
        {"7", "(..) missing any position definition!", "7\n"},
        {R"({"z": 1})", "(..) missing any position definition!", "{\n    \"z\": 1\n}\n"},
        // The x conflict is reported before the y conflict.
        {R"({"x": 1, "x.g": 1, "y": 1, "y.g": 1})",
         "(..) 'x' && 'x.g' can't be defined simultaneously!",
         "{\n    \"x\": 1,\n    \"x.g\": 1,\n    \"y\": 1,\n    \"y.g\": 1\n}\n"},
        {R"({"y": 1, "y.g": 1})", "(..) 'y' && 'y.g' can't be defined simultaneously!",
         "{\n    \"y\": 1,\n    \"y.g\": 1\n}\n"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        const auto [message, dump] = FailureAndDump<std::runtime_error>(
            [&] { reader.ParsePosition(json::parse(item.text), grid, true); });
        EXPECT_EQ(message, kParsePosition + item.message);
        EXPECT_EQ(dump, item.dump);
    }
}

// A value of the wrong JSON type fails inside the library and prints nothing. 3000000000 does not
// fit a 32-bit int. For "x.g": 200000000, the product 200000000 x 16 = 3.2e9 overflows, so both
// throw invalid_argument from the checked conversions.
TEST_F(JsonBaseTest, PositionValueErrorsComeFromTheConversion) {
    const auto [typeError, typeDump] = FailureAndDump<json::type_error>(
        [&] { reader.ParsePosition(json::parse(R"({"x": "3"})"), grid, true); });
    EXPECT_EQ(typeError, "[json.exception.type_error.302] type must be number, but is string");
    EXPECT_EQ(typeDump, "");
    EXPECT_THROW(reader.ParsePosition(json::parse(R"({"x": 3000000000})"), grid, true),
                 std::invalid_argument);
    EXPECT_THROW(reader.ParsePosition(json::parse(R"({"x.g": 200000000})"), grid, true),
                 std::invalid_argument);
}

// ParsePixelPosition reads only the plain "x" and "y" keys, each through at(). A grid key does not
// stand in for a plain one, and a non-object fails inside at().
TEST_F(JsonBaseTest, PixelReadersAndHasPosition) {
    const Position position = reader.ParsePixelPosition(json::parse(R"({"x": 4, "y": -2})"));
    EXPECT_EQ(position.ToString(), "(x:4, y:-2)");
    EXPECT_EQ(ThrownMessage<json::out_of_range>(
                  [&] { reader.ParsePixelPosition(json::parse(R"({"x": 4, "y.g": 1})")); }),
              "[json.exception.out_of_range.403] key 'y' not found");
    EXPECT_EQ(ThrownMessage<json::type_error>([&] { reader.ParsePixelPosition(json(3)); }),
              "[json.exception.type_error.304] cannot use at() with number");
    EXPECT_EQ(reader.ParsePixelSize(json::parse(R"({"width": 16, "height": 8})")).ToString(),
              "[w:16, h:8]");

    // HasPosition is true when an object holds any of x, x.g, y or y.g, whatever else it holds. It
    // is false for empty objects, other keys and arrays.
    EXPECT_TRUE(reader.HasPosition(json::parse(R"({"y.g": 0})")));
    EXPECT_TRUE(reader.HasPosition(json::parse(R"({"x": 0, "other": 1})")));
    EXPECT_FALSE(reader.HasPosition(json::parse("{}")));
    EXPECT_FALSE(reader.HasPosition(json::parse(R"({"width": 1})")));
    EXPECT_FALSE(reader.HasPosition(json::parse("[1, 2]")));
}

// Each of width and height must appear in exactly one form. A missing length, both forms at once,
// an empty object or a non-object all throw the same invalid_argument, with nothing printed.
TEST_F(JsonBaseTest, SizeAcceptsExactlyOneFormOfEachLength) {
    const struct {
        const char* text;
        const char* expected;
    } accepted[] = {
        {R"({"width": 4, "height": 2})", "[w:4, h:2]"},
        {R"({"width.g": 2, "height": 3})", "[w:32, h:3]"},
        {R"({"width": 1, "height.g": 2})", "[w:1, h:16]"},
        {R"({"width.g": 1, "height.g": 1})", "[w:16, h:8]"},
    };
    for (const auto& item : accepted) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(reader.ParseSize(json::parse(item.text), grid).ToString(), item.expected);
    }
    const char* rejected[] = {R"({"width": 4})", R"({"width": 1, "width.g": 1, "height": 1})",
                              R"({"width": 1, "height": 1, "height.g": 1})", "{}", "5"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        const auto [message, dump] = FailureAndDump<std::invalid_argument>(
            [&] { reader.ParseSize(json::parse(text), grid); });
        EXPECT_EQ(message, kParseSize + "(..) invalid json arguments");
        EXPECT_EQ(dump, "");
    }
    // A negative length passes the JSON reading and is then rejected by the Size constructor,
    // which carries its own message.
    EXPECT_EQ(
        ThrownMessage<std::invalid_argument>(
            [&] { reader.ParseSize(json::parse(R"({"width": -1, "height": 2})"), grid); }),
        "Movra::SizeT<Derived, T>::SizeT(const T&, const T&) [with Derived = Movra::Size; T = "
        "int] invalid width (-1), required >= 0");
}

// ParseSizeOrDefault takes each plain key that is present and falls back to the default for each
// missing dimension. A non-object yields the whole default.
TEST_F(JsonBaseTest, SizeOrDefaultAndGridDefinition) {
    const Size fallback(3, 4);
    EXPECT_EQ(reader.ParseSizeOrDefault(json::parse("{}"), fallback).ToString(), "[w:3, h:4]");
    EXPECT_EQ(reader.ParseSizeOrDefault(json::parse(R"({"width": 7})"), fallback).ToString(),
              "[w:7, h:4]");
    EXPECT_EQ(reader.ParseSizeOrDefault(json(5), fallback).ToString(), "[w:3, h:4]");

    // A missing or non-object grid definition is 1 x 1. The nested object needs both keys, read
    // through at().
    EXPECT_EQ(reader.ParseGridDefinition(json::parse("{}")).ToString(), "[w:1, h:1]");
    EXPECT_EQ(reader.ParseGridDefinition(json(5)).ToString(), "[w:1, h:1]");
    const json withGrid = json::parse(R"({"grid.definition": {"width": 16, "height": 8}})");
    EXPECT_EQ(reader.ParseGridDefinition(withGrid).ToString(), "[w:16, h:8]");
    EXPECT_EQ(ThrownMessage<json::out_of_range>([&] {
                  reader.ParseGridDefinition(json::parse(R"({"grid.definition": {"width": 16}})"));
              }),
              "[json.exception.out_of_range.403] key 'height' not found");
    // Without a grid definition a length in cells equals the length in pixels.
    const Size oneByOne = reader.ParseGridDefinition(json::parse("{}"));
    // With the 1 x 1 grid, 7 cells multiply out to 7 pixels.
    EXPECT_EQ(reader.ParsePosition(json::parse(R"({"x.g": 7})"), oneByOne, true).x, 7);
}

// "r.g" is multiplied by the grid width (2 x 16 = 32), so the grid can be left out when only "r"
// is given. When the radius is not required, an empty object or a non-object gives no value.
TEST_F(JsonBaseTest, RadiusInPixelsOrGridWidths) {
    EXPECT_EQ(reader.ParseRadius(json::parse(R"({"r.g": 2})"), grid, true), 32);
    EXPECT_EQ(reader.ParseRadius(json::parse(R"({"r": 5})"), std::nullopt, true), 5);
    EXPECT_EQ(reader.ParseRadius(json::parse("{}"), grid, false), std::nullopt);
    EXPECT_EQ(reader.ParseRadius(json("r"), grid, false), std::nullopt);

    const struct {
        const char* text;
        bool withGrid;
        const char* message;
        const char* dump;
    } failures[] = {
        {R"({"r.g": 2})", false, "(..) missing grid definition!", "{\n    \"r.g\": 2\n}\n"},
        {R"({"r": 1, "r.g": 1})", true, "(..) 'r' && 'r.g' can't be defined simultaneously!",
         "{\n    \"r\": 1,\n    \"r.g\": 1\n}\n"},
        {R"({"r": 1, "r.g": 1})", false, "(..) 'r' && 'r.g' can't be defined simultaneously!",
         "{\n    \"r\": 1,\n    \"r.g\": 1\n}\n"},
        {"{}", true, "(..) missing any radius definition!", "{}\n"},
        {"null", true, "(..) missing any radius definition!", "null\n"},
    };
    for (const auto& item : failures) {
        SCOPED_TRACE(item.text);
        const auto [message, dump] = FailureAndDump<std::runtime_error>([&] {
            reader.ParseRadius(json::parse(item.text),
                               item.withGrid ? std::optional<Size>(grid) : std::nullopt, true);
        });
        EXPECT_EQ(message, kParseRadius + item.message);
        EXPECT_EQ(dump, item.dump);
    }
}

// Missing offsets are 0, and a missing width or height covers the rest of the whole. Offset 16 on
// width 64 leaves 64 - 16 = 48. An array counts as an empty object.
TEST_F(JsonBaseTest, RectangleOrDefaultCoversTheRestOfTheWhole) {
    const Size whole(64, 32);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{}", "(x:0, y:0)[w:64, h:32]"},
        {R"({"offset.x": 16})", "(x:16, y:0)[w:48, h:32]"},
        {R"({"offset.x": 4, "offset.y": 2, "width": 8, "height": 8})", "(x:4, y:2)[w:8, h:8]"},
        {"[]", "(x:0, y:0)[w:64, h:32]"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(reader.ParseRectangleOrDefault(json::parse(item.text), whole).ToString(),
                  item.expected);
    }
    // An offset of 70 leaves a width of 64 - 70 = -6, which the Size constructor rejects.
    EXPECT_THROW(reader.ParseRectangleOrDefault(json::parse(R"({"offset.x": 70})"), whole),
                 std::invalid_argument);
}

// Margins accept only the grid keys, read through at(). Vertical cells scale by the cell height
// and horizontal cells by the cell width, so 2 x 8 and 1 x 16 both come to 16.
TEST_F(JsonBaseTest, MarginsAreGivenInCellsOnly) {
    const auto margins =
        reader.ParseMargins(json::parse(R"({"horizontal.g": 1, "vertical.g": 2})"), grid);
    EXPECT_EQ(margins.ToString(), "(top:16, right:16, bottom:16, left:16)");
    EXPECT_EQ(ThrownMessage<json::out_of_range>([&] {
                  reader.ParseMargins(json::parse(R"({"horizontal": 1, "vertical.g": 2})"), grid);
              }),
              "[json.exception.out_of_range.403] key 'horizontal.g' not found");
}

// Offset and size are separate sub-objects, each with its own pixel or grid keys: "x.g": 1 gives
// 16 and "height.g": 1 gives 8. The size is required.
TEST_F(JsonBaseTest, ShapeReaders) {
    const json rectangle =
        json::parse(R"({"offset": {"x.g": 1, "y": 2}, "size": {"width": 3, "height.g": 1}})");
    EXPECT_EQ(reader.ParseRectangle(rectangle, grid).ToString(), "(x:16, y:2)[w:3, h:8]");
    EXPECT_EQ(ThrownMessage<json::out_of_range>(
                  [&] { reader.ParseRectangle(json::parse(R"({"offset": {"x": 1}})"), grid); }),
              "[json.exception.out_of_range.403] key 'size' not found");

    // The segment runs from the offset to the offset plus the size: (1 + 3, 2 + 0) = (4, 2).
    const json segment =
        json::parse(R"({"offset": {"x": 1, "y": 2}, "size": {"width": 3, "height": 0}})");
    EXPECT_EQ(reader.ParseLineSegment(segment, grid).ToString(), "Line: (x:1, y:2) -> (x:4, y:2)");

    // The circle's radius is read from "radius" only, and a negative radius is rejected with
    // invalid_argument.
    const json circle = json::parse(R"({"offset": {"x": 1, "y.g": 1}, "radius": 3})");
    EXPECT_EQ(reader.ParseCircle(circle, grid).ToString(), "(x:1, y:8){r:3}");
    EXPECT_EQ(ThrownMessage<json::out_of_range>([&] {
                  reader.ParseCircle(json::parse(R"({"offset": {"x": 1}, "r": 3})"), grid);
              }),
              "[json.exception.out_of_range.403] key 'radius' not found");
    EXPECT_THROW(reader.ParseCircle(json::parse(R"({"offset": {"x": 1}, "radius": -1})"), grid),
                 std::invalid_argument);
}

// Here the height equals the size of the vertical direction step, 8 for dy -8. The corners go
// offset, offset plus width, then both shifted by the direction: (10 + 30 + 5, 20 - 8) = (45, 12)
// and (15, 12).
TEST_F(JsonBaseTest, IsometricParallelogram) {
    const json value = json::parse(
        R"({"offset": {"x": 10, "y": 20}, "width": 30, "direction": {"x": 5, "y": -8}})");
    const auto shape = reader.ParseIsometricParallelogram(value, grid);
    EXPECT_EQ(shape.x, 10);
    EXPECT_EQ(shape.y, 20);
    EXPECT_EQ(shape.width, 30);
    EXPECT_EQ(shape.height, 8);
    EXPECT_EQ(shape.dx, 5);
    EXPECT_EQ(shape.dy, -8);
    const std::vector<std::string> corners{"(x:10, y:20)", "(x:40, y:20)", "(x:45, y:12)",
                                           "(x:15, y:12)"};
    ASSERT_EQ(shape.polygon.vertices.size(), corners.size());
    for (std::size_t index = 0; index < corners.size(); ++index) {
        EXPECT_EQ(shape.polygon.vertices[index].ToString(), corners[index]);
    }
}

// Each vertex is a position in which a missing axis is 0 and grid keys are scaled ("y.g": 1 gives
// 8), then moved by the offset. Three vertices give three edges, the last one closing the loop.
TEST_F(JsonBaseTest, PolygonVerticesMovedByTheOffset) {
    const auto moved = reader.ParsePolygon(json::parse(R"({"offset": {"x": 10, "y": 10},
                        "vertices": [{"x": 0, "y": 0}, {"x": 5}, {"y.g": 1}]})"),
                                           grid);
    ASSERT_EQ(moved.vertices.size(), 3u);
    EXPECT_EQ(moved.vertices[0].ToString(), "(x:10, y:10)");
    EXPECT_EQ(moved.vertices[1].ToString(), "(x:15, y:10)");
    EXPECT_EQ(moved.vertices[2].ToString(), "(x:10, y:18)");
    EXPECT_EQ(moved.edges.size(), 3u);

    // Without a vertices array, the polygon is empty, even when an offset is given.
    for (const char* text : {"{}", R"({"vertices": 5})", R"({"offset": {"x": 1}})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(reader.ParsePolygon(json::parse(text), grid).vertices.empty());
    }
    // A vertex with no coordinate at all fails as a required position and prints its fragment.
    testing::internal::CaptureStderr();
    EXPECT_THROW(reader.ParsePolygon(json::parse(R"({"vertices": [{}]})"), grid),
                 std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "{}\n");
}

// On a 5 x 4 box, the middle point uses integer halves (5 / 2 = 2, 4 / 2 = 2), and the right and
// bottom edges use the last pixel (4 and 3). The direction points from the anchor into the box,
// and it is (0, 0) at the centre. A two-part name gives the same result in either order. "default"
// gives the same point and direction as the top-left corner.
TEST_F(JsonBaseTest, EveryAnchorNameOnAFiveByFourBox) {
    const Size box(5, 4);
    const struct {
        const char* name;
        Position point;
        Movra::Direction direction;
    } cases[] = {
        {"default", {0, 0}, {1, 1}},
        {"center", {2, 2}, {0, 0}},
        {"top", {2, 0}, {0, 1}},
        {"top.right", {4, 0}, {-1, 1}},
        {"right.top", {4, 0}, {-1, 1}},
        {"right", {4, 2}, {-1, 0}},
        {"right.bottom", {4, 3}, {-1, -1}},
        {"bottom.right", {4, 3}, {-1, -1}},
        {"bottom", {2, 3}, {0, -1}},
        {"bottom.left", {0, 3}, {1, -1}},
        {"left.bottom", {0, 3}, {1, -1}},
        {"left", {0, 2}, {1, 0}},
        {"left.top", {0, 0}, {1, 1}},
        {"top.left", {0, 0}, {1, 1}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const json value{{"anchor", item.name}};
        const auto [point, direction] = reader.ParseAnchorWithDirection(value, box);
        EXPECT_EQ(point.ToString(), item.point.ToString());
        EXPECT_EQ(direction.ToString(), item.direction.ToString());
        EXPECT_EQ(reader.ParseAnchor(value, box).ToString(), item.point.ToString());
    }
}

// When the anchor is missing, or is neither a string nor an object, the result is (0, 0) with no
// direction. An object anchor is a pixel point read through at(), so leaving out y throws
// out_of_range.
TEST_F(JsonBaseTest, AnchorWithoutANameOrWithAPoint) {
    const Size box(5, 4);
    const struct {
        const char* text;
        const char* point;
    } cases[] = {
        {"{}", "(x:0, y:0)"},
        {"7", "(x:0, y:0)"},
        {R"({"anchor": 3})", "(x:0, y:0)"},
        {R"({"anchor": {"x": 3, "y": -1}})", "(x:3, y:-1)"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        const auto [point, direction] =
            reader.ParseAnchorWithDirection(json::parse(item.text), box);
        EXPECT_EQ(point.ToString(), item.point);
        EXPECT_EQ(direction.ToString(), "(dx:0, dy:0)");
    }
    EXPECT_THROW(reader.ParseAnchor(json::parse(R"({"anchor": {"x": 3}})"), box),
                 json::out_of_range);
    // Names match only exactly, with no case folding. An unknown or empty name throws without
    // printing the fragment.
    for (const char* name : {"Center", "middle", ""}) {
        SCOPED_TRACE(name);
        const auto [message, dump] = FailureAndDump<std::invalid_argument>([&] {
            reader.ParseAnchor(json{{"anchor", name}}, box);
        });
        EXPECT_EQ(message, kParseAnchorWithDirection + " invalid anchor (" + name + ")");
        EXPECT_EQ(dump, "");
    }
}

// Only rectangles, circles and line segments are turned into text. Any other alternative of the
// variant reads "other", so comparing it with a shape's text fails.
std::string ShapeText(const Movra::Colliders::ColliderDefinition& shape) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, Movra::Rectangle> || std::is_same_v<T, Movra::Circle> ||
                          std::is_same_v<T, Movra::LineSegment>) {
                return value.ToString();
            } else {
                return "other";
            }
        },
        shape);
}

// Shapes are built on the sprite and then moved by minus the anchor. The right half starts at 10 /
// 2 - 5 = 0, and the circle centre (5, 10) moves to (0, -9). Line segments end on the last pixel,
// so the top one runs from x 0 - 5 to x 9 - 5 = 4. The variant index is 0 for rectangles, 1 for
// circles and 2 for segments.
TEST_F(JsonBaseTest, EveryColliderTypeOnAnAnchoredSprite) {
    const Size sprite(10, 20);
    const Position anchor{5, 19};
    const struct {
        const char* type;
        std::size_t index;
        const char* shape;
    } cases[] = {
        {"rectangle", 0, "(x:-5, y:-19)[w:10, h:20]"},
        {"rectangle.top", 0, "(x:-5, y:-19)[w:10, h:10]"},
        {"rectangle.top.right", 0, "(x:0, y:-19)[w:5, h:10]"},
        {"rectangle.right.top", 0, "(x:0, y:-19)[w:5, h:10]"},
        {"rectangle.right", 0, "(x:0, y:-19)[w:5, h:20]"},
        {"rectangle.right.bottom", 0, "(x:0, y:-9)[w:5, h:10]"},
        {"rectangle.bottom.right", 0, "(x:0, y:-9)[w:5, h:10]"},
        {"rectangle.bottom", 0, "(x:-5, y:-9)[w:10, h:10]"},
        {"rectangle.bottom.left", 0, "(x:-5, y:-9)[w:5, h:10]"},
        {"rectangle.left.bottom", 0, "(x:-5, y:-9)[w:5, h:10]"},
        {"rectangle.left", 0, "(x:-5, y:-19)[w:5, h:20]"},
        {"rectangle.left.top", 0, "(x:-5, y:-19)[w:5, h:10]"},
        {"rectangle.top.left", 0, "(x:-5, y:-19)[w:5, h:10]"},
        {"circle.min", 1, "(x:0, y:-9){r:10}"},
        {"circle.max", 1, "(x:0, y:-9){r:20}"},
        {"linesegment.top", 2, "Line: (x:-5, y:-19) -> (x:4, y:-19)"},
        {"linesegment.right", 2, "Line: (x:4, y:-19) -> (x:4, y:0)"},
        {"linesegment.bottom", 2, "Line: (x:-5, y:0) -> (x:4, y:0)"},
        {"linesegment.left", 2, "Line: (x:-5, y:-19) -> (x:-5, y:0)"},
    };
    // Matching the table size ties these cases to every collider name the reader knows.
    ASSERT_EQ(std::size(cases), reader.ColliderAnchorNames.size());
    for (const auto& item : cases) {
        SCOPED_TRACE(item.type);
        const auto shape = reader.ParseColliderByType(json{{"type", item.type}}, sprite, anchor);
        EXPECT_EQ(shape.index(), item.index);
        EXPECT_EQ(ShapeText(shape), item.shape);
    }
}

TEST_F(JsonBaseTest, ColliderTypeHalvesAndCircleRadius) {
    // The circle's radius is the whole smaller side, and odd halves leave the last column out.
    EXPECT_EQ(ShapeText(reader.ParseColliderByType(json{{"type", "circle.min"}}, Size(10, 20),
                                                   Position{0, 0})),
              "(x:5, y:10){r:10}");
    // On width 5, the right half starts at 5 / 2 = 2 and is 5 / 2 = 2 wide. Column 4 is therefore
    // not covered.
    EXPECT_EQ(ShapeText(reader.ParseColliderByType(json{{"type", "rectangle.right"}}, Size(5, 4),
                                                   Position{0, 0})),
              "(x:2, y:0)[w:2, h:4]");
}

// A missing "type" key, or a fragment that is not an object, throws a runtime_error and prints the
// fragment. An unknown type name throws invalid_argument without printing anything.
TEST_F(JsonBaseTest, ColliderTypeFailures) {
    const Size sprite(10, 20);
    const Position anchor{0, 0};
    for (const char* text : {"{}", "5", R"({"name": "body"})"}) {
        SCOPED_TRACE(text);
        const json value = json::parse(text);
        const auto [message, dump] = FailureAndDump<std::runtime_error>(
            [&] { reader.ParseColliderByType(value, sprite, anchor); });
        EXPECT_EQ(message, kParseColliderByType + "(..) missing 'type' attribute for collider!");
        EXPECT_EQ(dump, value.dump(4) + "\n");
    }
    const auto [message, dump] = FailureAndDump<std::invalid_argument>([&] {
        reader.ParseColliderByType(json{{"type", "square"}}, sprite, anchor);
    });
    EXPECT_EQ(message, kParseColliderByType + " invalid collider type (square)");
    EXPECT_EQ(dump, "");
    // A type that is not a string fails inside the library conversion.
    EXPECT_EQ(ThrownMessage<json::type_error>([&] {
                  reader.ParseColliderByType(json{{"type", 3}}, sprite, anchor);
              }),
              "[json.exception.type_error.302] type must be string, but is number");
}

// Only the last extension is replaced, so "tiles.v2.png" keeps "tiles.v2", and a name without a
// dot gets ".json" appended. The returned path does not depend on whether the file exists: a
// missing file adds only a warning on standard error.
TEST_F(JsonBaseTest, DescriptionFileReplacesTheLastExtension) {
    TestSupport::TempDir dir;
    dir.Write("assets/gfx/hero.json", "{}");
    const auto folder = dir.Path().string();
    const struct {
        std::string asset;
        std::string expected;
        bool present;
    } cases[] = {
        {folder + "/assets/gfx/hero.png", folder + "/assets/gfx/hero.json", true},
        {folder + "/assets/gfx/readme", folder + "/assets/gfx/readme.json", false},
        {folder + "/assets/gfx/tiles.v2.png", folder + "/assets/gfx/tiles.v2.json", false},
        {"./assets/x", ".json", false},
        {"a.b/c", "a.json", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.asset);
        testing::internal::CaptureStderr();
        EXPECT_EQ(reader.GetDescriptionFile(item.asset), item.expected);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(warning, item.present
                               ? ""
                               : "Missing '" + item.expected + "', desciption file for assest: '" +
                                     item.asset + "'!\n");
    }
}

// Only direct entries of the folder are listed, and folders count as well as files: "sub/z.png" is
// left out, while the folder "d.png" is listed. The results come back sorted by full path.
TEST_F(JsonBaseTest, ScanFolderMatchesWholeNamesSortedByName) {
    TestSupport::TempDir dir;
    // ".png" has nothing before the extension that ".+" could match.
    for (const char* name : {"b.png", "a.png", "c.txt", "png", ".png", "sub/z.png"}) {
        dir.Write(name, "x");
    }
    std::filesystem::create_directory(dir.Path() / "d.png");
    const auto folder = dir.Path();
    const auto found = reader.ScanFolder(folder, std::regex(R"(.+\.png)"));
    const std::vector<std::string> expected{
        (folder / "a.png").string(), (folder / "b.png").string(), (folder / "d.png").string()};
    EXPECT_EQ(found, expected);
    // The pattern must match the whole name, not a part of it.
    EXPECT_EQ(reader.ScanFolder(folder, std::regex("png")),
              std::vector<std::string>{(folder / "png").string()});
}

// A thread with a 256 KiB stack runs the scan, so ScanFolder must handle the 4096-character entry
// within that stack.
TEST_F(JsonBaseTest, ScanFolderFindsAnEntryOfA4096CharacterPathOnASmallStack) {
    // Nested folders of up to 200-character names, 4090 characters in all, holding a.png: the
    // entry's path is 4096 characters, longer than the system opens in one piece, so the file is
    // made from its folder.
    TestSupport::TempDir dir;
    std::filesystem::path folder = dir.Path();
    // Each step appends a separator and at most 200 characters, never going past 4090. Example:
    // from 3990 characters, left is 4090 - 3990 - 1 = 99, so "/" plus 99 characters reach exactly
    // 4090.
    while (folder.string().size() < 4090) {
        const std::size_t left = 4090 - folder.string().size() - 1;
        folder /= std::string(std::min<std::size_t>(left, 200), 'd');
    }
    std::filesystem::create_directories(folder);
    const std::string name = "a.png";
    const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderDescriptor, 0);
    // Creating the file relative to the folder descriptor means only the short name "a.png" is
    // passed to the system.
    const int file = openat(folderDescriptor, name.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    close(file);

    struct Scan {
        const Movra::JsonBase* reader;
        std::filesystem::path folder;
        std::vector<std::string> found;
    } scan{&reader, folder, {}};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // The scan runs on its own thread so that the limit on stack size applies to it.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // A capture-free lambda converts to the plain function pointer that pthread_create takes, and
    // all its data passes through the Scan pointer.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      auto* run = static_cast<Scan*>(argument);
                      run->found = run->reader->ScanFolder(run->folder, std::regex(R"(.+\.png)"));
                      return nullptr;
                  },
                  &scan),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(scan.found.size(), 1u);
    // The folder's 4090 characters, plus "/" and "a.png", give a path of 4096 characters.
    EXPECT_EQ(scan.found[0].size(), 4096u);
    EXPECT_EQ(scan.found[0], (folder / name).string());

    // The whole path is too long for the temporary folder's own removal.
    unlinkat(folderDescriptor, name.c_str(), 0);
    // The descriptor stays open until the file is removed, because the removal goes through it.
    close(folderDescriptor);
}

// A missing folder prints one warning, with the signature prefix, and returns an empty list. A
// plain file in place of a folder throws filesystem_error instead.
TEST_F(JsonBaseTest, ScanFolderOfAMissingFolderWarnsAndFindsNothing) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(reader.ScanFolder("no/such/folder", std::regex(".+")).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              kScanFolder + " path 'no/such/folder' does not exist!\n");

    TestSupport::TempDir dir;
    const auto file = dir.Write("plain.txt", "x");
    EXPECT_THROW(reader.ScanFolder(file, std::regex(".+")), std::filesystem::filesystem_error);
}

}  // namespace
