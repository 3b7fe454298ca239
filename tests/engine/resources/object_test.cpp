/*
 * Exercises the base object resource through a small subclass of fixed size and anchor. The tests
 * place its collider at a position with optional horizontal and vertical mirroring, and keep it
 * only when it meets a query area or the box swept from a previous top-left. They also let an
 * override collider stand in for the sprite's own and draw collider outlines. Mirroring is about
 * the placement position, so a rectangle (x, y, w, h) flipped horizontally becomes (-(x + w), y,
 * w, h). The drawing tests read lit pixels from the render fixture's canvas.
 */
#include "engine/resources/object.hpp"

#include "engine/core/json/json_base.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/shapes.hpp"
#include "support/thrown.hpp"
#include "tests/support/render_fixture.hpp"

namespace {

using Movra::Circle;
using Movra::Flip;
using Movra::LineSegment;
using Movra::Polygon;
using Movra::Position;
using Movra::Rectangle;
using Movra::Size;
using Movra::Colliders::Collider;
using Movra::Resources::Object;

using TestSupport::Rect;

/// A resource of fixed size and anchor with the collider it is given.
class Sprite : public Object {
  public:
    // Every sprite has id 3 and the Image type; only its size, anchor and collider vary.
    explicit Sprite(const std::optional<Collider>& collider, Size size = Size(16, 16),
                    Position anchor = Position{8, 16})
        : Object(3, Movra::Resources::Type::Image, collider), size_(size), anchor_(anchor) {}

    int GetWidth() const override { return size_.width; }
    int GetHeight() const override { return size_.height; }
    Position GetAnchor() const override { return anchor_; }

  private:
    Size size_;
    Position anchor_;
};

// Formats the name, position and shape for comparison; it is only used with rectangle colliders,
// since std::get would throw on another shape.
std::string PlacedText(const std::optional<Movra::Colliders::PositionedCollider>& placed) {
    if (!placed.has_value()) {
        return "none";
    }
    return placed->collider.GetName() + " " + placed->position.ToString() + " " +
           std::get<Rectangle>(placed->collider.GetShape()).ToString();
}

TEST(ObjectTest, KeepsIdTypeAndCollider) {
    const Sprite sprite(Collider("body", Rect(0, 0, 1, 1)));
    EXPECT_EQ(sprite.GetId(), 3);
    EXPECT_EQ(sprite.GetType(), Movra::Resources::Type::Image);
    ASSERT_TRUE(sprite.GetCollider().has_value());
    EXPECT_EQ(sprite.GetCollider()->GetName(), "body");
}

TEST(ObjectTest, PlacesTheMirroredColliderWhenItMeetsTheArea) {
    // Every case places the collider at (100, 50). The right half (0, -16, 8, 16) flipped
    // horizontally becomes (-8, -16, 8, 16), covering columns 92 to 99 and meeting the area at
    // column 92; unflipped it covers columns 100 to 107 and misses.
    const Position at{100, 50};
    const struct {
        const char* label;
        Rectangle shape;
        Flip flip;
        Rectangle area;
        const char* expected;
    } cases[] = {
        {"symmetric",
         Rect(-8, -16, 16, 16),
         {},
         Rect(100, 40, 4, 4),
         "body (x:100, y:50) (x:-8, y:-16)[w:16, h:16]"},
        {"symmetric mirrored",
         Rect(-8, -16, 16, 16),
         {true, false},
         Rect(100, 40, 4, 4),
         "body (x:100, y:50) (x:-8, y:-16)[w:16, h:16]"},
        {"right half mirrored left",
         Rect(0, -16, 8, 16),
         {true, false},
         Rect(92, 40, 4, 4),
         "body (x:100, y:50) (x:-8, y:-16)[w:8, h:16]"},
        {"right half stays right", Rect(0, -16, 8, 16), {}, Rect(92, 40, 4, 4), "none"},
        {"upside down",
         Rect(0, -16, 8, 16),
         {false, true},
         Rect(100, 55, 4, 4),
         "body (x:100, y:50) (x:0, y:0)[w:8, h:16]"},
        {"both",
         Rect(0, -16, 8, 16),
         {true, true},
         Rect(95, 55, 4, 4),
         "body (x:100, y:50) (x:-8, y:0)[w:8, h:16]"},
        {"touching", Rect(-8, -16, 16, 16), {}, Rect(108, 40, 4, 4), "none"},
    };
    // The "touching" case shows that an area starting exactly at the collider's right edge, column
    // 108, counts as no contact.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.label);
        const Sprite sprite(Collider("body", item.shape));
        EXPECT_EQ(PlacedText(sprite.GetPlacedCollider(at, item.area, item.flip, std::nullopt)),
                  item.expected);
    }
}

TEST(ObjectTest, TestsTheAreaSweptFromItsPreviousTopLeft) {
    // Thin walls that neither end position touches, only the path between them.
    const Sprite wall(Collider("wall", Rect(0, 0, 2, 4)));
    // With a previous top-left of (0, 0), the area's 4 by 4 box is swept to (40, 0), giving (0, 0,
    // 44, 4), which holds the wall at columns 20 to 21. With no previous position, or an unchanged
    // one, only (40, 0, 4, 4) is tested.
    const Rectangle movedRight = Rect(40, 0, 4, 4);
    EXPECT_EQ(PlacedText(wall.GetPlacedCollider(Position{20, 0}, movedRight, {}, Position{0, 0})),
              "wall (x:20, y:0) (x:0, y:0)[w:2, h:4]");
    EXPECT_EQ(PlacedText(wall.GetPlacedCollider(Position{20, 0}, movedRight, {}, std::nullopt)),
              "none");
    EXPECT_EQ(PlacedText(wall.GetPlacedCollider(Position{20, 0}, movedRight, {}, Position{40, 0})),
              "none");
    // The swept box of (0, 0) to (40, 0) ends at column 43.
    EXPECT_EQ(PlacedText(wall.GetPlacedCollider(Position{43, 0}, movedRight, {}, Position{0, 0})),
              "wall (x:43, y:0) (x:0, y:0)[w:2, h:4]");
    EXPECT_EQ(PlacedText(wall.GetPlacedCollider(Position{44, 0}, movedRight, {}, Position{0, 0})),
              "none");

    // Up-left from (40, 40) to (10, 20) sweeps (10, 20, 34, 24).
    const Sprite dot(Collider("dot", Rect(0, 0, 1, 1)));
    // The points (11, 42), (43, 43) and (10, 20) lie inside the sweep's columns 10 to 43 and rows
    // 20 to 43, while (44, 20), (10, 44) and (9, 30) lie just past its edges.
    const Rectangle movedUpLeft = Rect(10, 20, 4, 4);
    const struct {
        Position at;
        bool hit;
    } dots[] = {{{11, 42}, true},  {{43, 43}, true},  {{10, 20}, true},
                {{44, 20}, false}, {{10, 44}, false}, {{9, 30}, false}};
    for (const auto& item : dots) {
        SCOPED_TRACE(item.at.ToString());
        EXPECT_EQ(dot.GetPlacedCollider(item.at, movedUpLeft, {}, Position{40, 40}).has_value(),
                  item.hit);
    }
}

TEST(ObjectTest, OverrideColliderWinsAndNoColliderPlacesNothing) {
    const Sprite own(Collider("own", Rect(-8, -16, 16, 16)));
    // The override is placed instead of the own collider. The own rectangle at (0, 0) would cover
    // rows -16 to -1 and miss the area, while the tile square (0, 0, 4, 4) meets it.
    const auto placed = own.GetPlacedCollider(Position{0, 0}, Rect(0, 0, 2, 2), {}, std::nullopt,
                                              Collider("tile", Rect(0, 0, 4, 4)));
    EXPECT_EQ(PlacedText(placed), "tile (x:0, y:0) (x:0, y:0)[w:4, h:4]");

    // A sprite without a collider places nothing, however large the area, unless an override is
    // given.
    const Sprite bare(std::nullopt);
    EXPECT_FALSE(
        bare.GetPlacedCollider(Position{0, 0}, Rect(-100, -100, 300, 300), {}, std::nullopt)
            .has_value());
    EXPECT_TRUE(bare.GetPlacedCollider(Position{0, 0}, Rect(0, 0, 2, 2), {}, std::nullopt,
                                       Collider("tile", Rect(0, 0, 4, 4)))
                    .has_value());
}

TEST(ObjectTest, RectAtPlacesTheAnchorOnThePosition) {
    const Sprite sprite(std::nullopt, Size(16, 8), Position{8, 7});
    // RectAt subtracts the anchor from the position, giving (100 - 8, 50 - 7) = (92, 43) with the
    // sprite's 16 by 8 size.
    EXPECT_EQ(sprite.RectAt(Position{100, 50}).ToString(), "(x:92, y:43)[w:16, h:8]");
}

class ObjectDrawTest : public ResourceTests::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The draw colour is white so that Lit, which ignores the alpha byte, sees every drawn
        // pixel.
        SDL_SetRenderDrawColor(renderer->renderer, 255, 255, 255, 255);
    }
    bool Lit(int x, int y) const { return (PixelAt(x, y) & 0xFFFFFF) != 0; }
};

TEST_F(ObjectDrawTest, OutlinesARectangleColliderWithAMarkerOnTheAnchor) {
    const Sprite sprite(Collider("body", Rect(-8, -16, 16, 16)), Size(16, 16), Position{8, 16});
    // The outline covers columns 42 to 57 and rows 34 to 49, and its interior stays dark. The
    // anchor marker at (50 + 8 - 8, 50 + 16 - 16) = (50, 50) sits one row below the outline, hence
    // the height of 17.
    sprite.DrawCollider(*renderer, Position{50, 50}, {});
    // The outline (42, 34, 16, 16) and the marker at position + anchor + (-8, -16).
    EXPECT_EQ(DrawnArea().ToString(), "(x:42, y:34)[w:16, h:17]");
    EXPECT_TRUE(Lit(42, 34));
    EXPECT_TRUE(Lit(57, 49));
    EXPECT_FALSE(Lit(43, 35));
    EXPECT_TRUE(Lit(50, 50));
    EXPECT_FALSE(Lit(49, 50));

    Clear();
    const Sprite half(Collider("front", Rect(0, -16, 8, 16)), Size(16, 16), Position{8, 16});
    // Mirrored, the half (0, -16, 8, 16) becomes (-8, -16, 8, 16), covering columns 42 to 49, and
    // the marker at column 50 widens the drawn area to 9.
    half.DrawCollider(*renderer, Position{50, 50}, {true, false});
    EXPECT_EQ(DrawnArea().ToString(), "(x:42, y:34)[w:9, h:17]");
    EXPECT_TRUE(Lit(49, 49));
    EXPECT_TRUE(Lit(50, 50));
}

TEST_F(ObjectDrawTest, OutlinesTheOtherShapes) {
    const Sprite ball(Collider("ball", Circle(Position{0, -8}, 4)), Size(16, 16), Position{8, 16});
    // The circle centres on (50, 42) with radius 4, so (54, 42) on its rim is lit and its centre
    // is not.
    ball.DrawCollider(*renderer, Position{50, 50}, {});
    // The marker lands on position + anchor + centre.
    EXPECT_TRUE(Lit(58, 58));
    EXPECT_TRUE(Lit(54, 42));
    EXPECT_FALSE(Lit(50, 42));

    Clear();
    const Sprite line(Collider("line", LineSegment(Position{0, 0}, Position{10, 0})), Size(1, 1),
                      Position{0, 0});
    // The segment (0, 0) to (10, 0) mirrors to (0, 0) to (-10, 0), covering columns 40 to 50
    // around (50, 50), hence the width of 11.
    line.DrawCollider(*renderer, Position{50, 50}, {true, false});
    EXPECT_EQ(DrawnArea().ToString(), "(x:40, y:50)[w:11, h:1]");

    Clear();
    const Sprite poly(Collider("poly", Polygon({Position{0, 0}, Position{10, 0}, Position{0, 10}})),
                      Size(1, 1), Position{0, 0});
    // Flipped vertically, the triangle's corner (0, 10) becomes (0, -10), so it spans rows 90 to
    // 100 and columns 100 to 110 around (100, 100).
    poly.DrawCollider(*renderer, Position{100, 100}, {false, true});
    EXPECT_EQ(DrawnArea().ToString(), "(x:100, y:90)[w:11, h:11]");
    EXPECT_TRUE(Lit(100, 90));

    Clear();
    const Movra::JsonBase reader;
    // The parallelogram is built by the JSON reader, so its outline is tested on the shape as a
    // description produces it.
    const auto slope = reader.ParseIsometricParallelogram(
        Movra::json::parse(
            R"({"offset": {"x": 0, "y": 0}, "width": 10, "direction": {"x": 5, "y": -5}})"),
        Size(1, 1));
    const Sprite slanted(Collider("slope", slope), Size(1, 1), Position{0, 0});
    slanted.DrawCollider(*renderer, Position{100, 100}, {true, false});
    // Mirrored: corners (-10, 0), (0, 0), (-5, -5), (-15, -5) around (100, 100).
    EXPECT_EQ(DrawnArea().ToString(), "(x:85, y:95)[w:16, h:6]");
}

TEST_F(ObjectDrawTest, WithoutAColliderNothingIsDrawn) {
    const Sprite bare(std::nullopt);
    bare.DrawCollider(*renderer, Position{50, 50}, {});
    // Neither outline call draws anything when the sprite has no collider.
    bare.DrawColliderRect(*renderer, Rect(10, 20, 5, 5), {});
    EXPECT_EQ(DrawnArea().ToString(), "(x:-1, y:-1)[w:0, h:0]");
}

TEST_F(ObjectDrawTest, OutlinesAGivenRectangleMirroredAboutTheOrigin) {
    const Sprite sprite(Collider("text", Rect(0, 0, 1, 1)));
    sprite.DrawColliderRect(*renderer, Rect(10, 20, 5, 5), {});
    EXPECT_EQ(DrawnArea().ToString(), "(x:10, y:20)[w:5, h:5]");
    Clear();
    // The given rectangle is mirrored about the origin rather than placed. With both flips, (-20,
    // -30, 10, 5) becomes (-(-20 + 10), -(-30 + 5)) = (10, 25), with its size unchanged.
    sprite.DrawColliderRect(*renderer, Rect(-20, -30, 10, 5), {true, true});
    EXPECT_EQ(DrawnArea().ToString(), "(x:10, y:25)[w:10, h:5]");
}

}  // namespace
