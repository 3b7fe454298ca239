/*
 * Tests ParseColliderJson, which reads an optional "collider" object from a JSON entry and builds
 * a Collider in pixels relative to a sprite anchor. Every case goes through one fixture helper
 * with a 10 by 20 sprite anchored at (5, 19), so derived shapes can be checked as exact text. The
 * tests cover absent colliders, explicit shape keys and their precedence, shapes derived from
 * "type" alone, and the failures.
 */
#include "engine/resources/colliders/collider_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "support/thrown.hpp"

namespace {

using Movra::json;
using Movra::Position;
using Movra::Size;
using Movra::Colliders::ColliderType;
using Movra::Colliders::ParseColliderJson;
using TestSupport::ThrownMessage;

class ColliderJsonTest : public ::testing::Test {
  protected:
    // Relative to the anchor (5, 19), the 10 by 20 sprite covers (x:-5, y:-19)[w:10, h:20]; the
    // derived shapes below are cut from that rectangle.
    std::optional<Movra::Colliders::Collider> Read(const char* text) const {
        return ParseColliderJson(reader, json::parse(text), Size(10, 20), Position{5, 19});
    }

    Movra::JsonBase reader;
};

// An entry that is not an object, or that has no "collider" key, yields no collider rather than an
// error.
TEST_F(ColliderJsonTest, NoColliderIsNoError) {
    EXPECT_FALSE(Read("{}").has_value());
    EXPECT_FALSE(Read("[1]").has_value());
    EXPECT_FALSE(Read(R"({"name.id": "x"})").has_value());
}

// With no shape key, "rectangle.bottom" keeps the sprite's lower square: width 10, top at -19 + 20
// - 10 = -9. "circle.max" centres on the sprite at (0, -19 + 10) = (0, -9) and takes the larger
// side, 20, as its radius.
TEST_F(ColliderJsonTest, ExplicitShapesArePixelsRelativeToTheAnchor) {
    const struct {
        const char* text;
        ColliderType type;
        const char* shape;
    } cases[] = {
        {R"({"collider": {"name": "body", "rectangle": {"offset": {"x": -8, "y": -16},
             "size": {"width": 16, "height": 16}}}})",
         ColliderType::RectangleCollider, "(x:-8, y:-16)[w:16, h:16]"},
        // Grid cells count 0 inside a collider.
        {R"({"collider": {"name": "body", "rectangle": {"offset": {"x.g": 3, "y": 1},
             "size": {"width.g": 2, "height": 2}}}})",
         ColliderType::RectangleCollider, "(x:0, y:1)[w:0, h:2]"},
        {R"({"collider": {"name": "body", "circle": {"offset": {"x": 1, "y": 2}, "radius": 3},
             "polygon": {"vertices": [{"x": 0, "y": 0}]}}})",
         ColliderType::CircleCollider, "(x:1, y:2){r:3}"},
        {R"({"collider": {"name": "body", "circle": {"offset": {"x": 1, "y": 2}, "radius": 3},
             "linesegment": {"offset": {"x": 0, "y": 0}, "size": {"width": 4, "height": 0}}}})",
         ColliderType::LineSegmentCollider, "Line: (x:0, y:0) -> (x:4, y:0)"},
        {R"({"collider": {"name": "body", "type": "circle.min",
             "rectangle": {"offset": {"x": 0, "y": 0}, "size": {"width": 1, "height": 1}}}})",
         ColliderType::RectangleCollider, "(x:0, y:0)[w:1, h:1]"},
        // Without a shape key the type covers part of the sprite around its anchor.
        {R"({"collider": {"name": "feet", "type": "rectangle.bottom"}})",
         ColliderType::RectangleCollider, "(x:-5, y:-9)[w:10, h:10]"},
        {R"({"collider": {"name": "feet", "type": "circle.max"}})", ColliderType::CircleCollider,
         "(x:0, y:-9){r:20}"},
    };
    // Where several shape keys appear, the expected types show that linesegment wins over circle,
    // circle wins over polygon, and any shape key wins over "type".
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        const auto collider = Read(item.text);
        ASSERT_TRUE(collider.has_value());
        EXPECT_EQ(collider->GetType(), item.type);
        // Only rectangles, circles and segments print here; any other alternative yields "other"
        // and fails the comparison.
        const std::string shape = std::visit(
            [](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, Movra::Rectangle> ||
                              std::is_same_v<T, Movra::Circle> ||
                              std::is_same_v<T, Movra::LineSegment>) {
                    return value.ToString();
                } else {
                    return "other";
                }
            },
            collider->GetShape());
        EXPECT_EQ(shape, item.shape);
    }
    // A collider built from "type" alone still keeps its name.
    EXPECT_EQ(Read(R"({"collider": {"name": "feet", "type": "rectangle"}})")->GetName(), "feet");
}

// The parallelogram reads an offset, a width and a direction; the polygon keeps all of its
// vertices.
TEST_F(ColliderJsonTest, ParallelogramAndPolygonShapes) {
    const auto slope = Read(R"({"collider": {"name": "slope", "isometric.parallelogram":
        {"offset": {"x": 0, "y": 0}, "width": 8, "direction": {"x": 4, "y": -4}}}})");
    ASSERT_TRUE(slope.has_value());
    EXPECT_EQ(slope->GetType(), ColliderType::IsometricParallelogramCollider);
    const auto poly = Read(R"({"collider": {"name": "poly", "polygon":
        {"vertices": [{"x": 0, "y": 0}, {"x": 4, "y": 0}, {"x": 4, "y": 4}]}}})");
    ASSERT_TRUE(poly.has_value());
    EXPECT_EQ(poly->GetType(), ColliderType::PolygonCollider);
    EXPECT_EQ(std::get<Movra::Polygon>(poly->GetShape()).vertices.size(), 3u);
}

TEST_F(ColliderJsonTest, Failures) {
    // A missing name and a collider that is a number or null all fail with the same message.
    for (const char* text : {R"({"collider": {"type": "rectangle"}})", R"({"collider": 5})",
                             R"({"collider": null})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ThrownMessage<std::runtime_error>([&] { Read(text); }),
                  "'name' is required for 'collider'");
    }
    // A name of the wrong type raises the JSON library's type_error instead of the message above.
    EXPECT_EQ(ThrownMessage<json::type_error>(
                  [&] { Read(R"({"collider": {"name": 3, "type": "rectangle"}})"); }),
              "[json.exception.type_error.302] type must be string, but is number");
    // A malformed shape fails even when an earlier shape wins.
    testing::internal::CaptureStderr();
    // Every shape key is read before one is chosen, so the bad polygon vertex throws even though
    // the circle would win; the vertex is echoed to stderr as {}.
    EXPECT_THROW(Read(R"({"collider": {"name": "body",
        "circle": {"offset": {"x": 1, "y": 2}, "radius": 3},
        "polygon": {"vertices": [{}]}}})"),
                 std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "{}\n");
    testing::internal::CaptureStderr();
    // A name with neither a shape nor a type is an error; its stderr output is captured only to
    // keep the log quiet and is not checked.
    EXPECT_THROW(Read(R"({"collider": {"name": "body"}})"), std::runtime_error);
    testing::internal::GetCapturedStderr();
    // An unknown type name throws invalid_argument rather than runtime_error.
    EXPECT_THROW(Read(R"({"collider": {"name": "body", "type": "blob"}})"), std::invalid_argument);
}

}  // namespace
