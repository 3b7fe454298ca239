/*
 * Tests the images matrix, which draws a list of images at per-image offsets as one resource. The
 * tests cover several behaviours: images and offsets must be matching lists, and LayOut packs
 * images row by row. Drawing puts each image at position plus anchor plus its offset. Collision
 * queries use the matrix's own collider when it has one and otherwise each image's collider,
 * placed the same way. All images are cut from the top-left corner of one plain white texture made
 * in SetUp.
 */
#include "engine/resources/graphics/images_matrix.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/render/texture_scope.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"
#include "tests/support/render_fixture.hpp"

namespace {

using Movra::Flip;
using Movra::Position;
using Movra::Rectangle;
using Movra::Size;
using Movra::Colliders::Collider;
using Movra::Resources::Image;
using Movra::Resources::ImagesMatrix;

using TestSupport::Rect;

// Fixture supplying a 32 by 32 white texture and a helper that cuts images of any size from its
// origin.
class ImagesMatrixTest : public ResourceTests::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Kept as a pointer because the texture is created in SetUp, after the fixture object
        // exists.
        texture = &MakePlainTexture(32, 32, 0xFFFFFFFF);
    }

    // Images share id 1 and the texture's origin; only size, anchor and collider vary between
    // them.
    Image MakeImage(int w, int h, Position anchor = Position(0, 0),
                    const std::optional<Collider>& collider = std::nullopt) const {
        return Image(1, *texture, SDL2::Rect(0, 0, w, h), anchor, collider);
    }

    const SDL2::TextureScope* texture = nullptr;
};

// Two images with three offsets must throw, and the message is the constructor's signature
// followed by the reason. Empty lists are accepted, and such a matrix yields no placed colliders
// for any box.
TEST_F(ImagesMatrixTest, ListsOfDifferentLengthsAreRejected) {
    const Image image = MakeImage(16, 8);
    const ImagesMatrix::ImageList two{image, image};
    EXPECT_EQ(
        TestSupport::ThrownMessage<std::runtime_error>([&] {
            ImagesMatrix(9, two, {Position(0, 0), Position(16, 0), Position(0, 8)}, Position(0, 0),
                         Size(32, 16), std::nullopt);
        }),
        "Movra::Resources::ImagesMatrix::ImagesMatrix(Movra::Resources::Id, const "
        "std::vector<std::reference_wrapper<const Movra::Resources::Image> >&, const "
        "std::vector<Movra::Position, std::allocator<Movra::Position> >&, const "
        "Movra::Position&, const Movra::Size&, const std::optional<Movra::Colliders::Collider>&) "
        "different size for images and positions");
    const ImagesMatrix empty(9, {}, {}, Position(0, 0), Size(0, 0), std::nullopt);
    EXPECT_TRUE(empty.GetPlacedColliders(Position(0, 0), Rect(-50, -50, 100, 100), {}, std::nullopt)
                    .empty());
}

// With a (16x8), b (16x12) and c (8x8): for 2 columns, row 0 is 12 high (its tallest image), so c
// starts at y 12, and the size is 32 by 12 + 8 = 20. For 1 column the images stack at y 0, 8 and
// 20, giving 16 by 28. Zero or negative columns put everything in one row, the same as 3: 16 + 16
// + 8 = 40 by 12.
TEST_F(ImagesMatrixTest, LaysImagesOutRowByRow) {
    const Image a = MakeImage(16, 8);
    const Image b = MakeImage(16, 12);
    const Image c = MakeImage(8, 8);
    const struct {
        int columns;
        const char* positions;
        const char* size;
    } cases[] = {
        {2, "(x:0, y:0)(x:16, y:0)(x:0, y:12)", "[w:32, h:20]"},
        {3, "(x:0, y:0)(x:16, y:0)(x:32, y:0)", "[w:40, h:12]"},
        {1, "(x:0, y:0)(x:0, y:8)(x:0, y:20)", "[w:16, h:28]"},
        {0, "(x:0, y:0)(x:16, y:0)(x:32, y:0)", "[w:40, h:12]"},
        {-1, "(x:0, y:0)(x:16, y:0)(x:32, y:0)", "[w:40, h:12]"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.columns);
        // LayOut is static and returns the offsets and the overall size, ready to pass to the
        // constructor.
        const auto layout = ImagesMatrix::LayOut({a, b, c}, item.columns);
        std::string positions;
        for (const auto& position : layout.positions) {
            positions += position.ToString();
        }
        EXPECT_EQ(positions, item.positions);
        EXPECT_EQ(layout.size.ToString(), item.size);
    }
}

// The matrix's anchor is added, not subtracted. The second image at offset (16, 0) drawn at (50,
// 60) lands at x 66, and with anchor (16, 10) at (82, 70). Mirrored about its own anchor 0, it
// spans 66 - 16 = 50 up to 66.
TEST_F(ImagesMatrixTest, DrawsEachImageAtPositionPlusAnchorPlusOffset) {
    const Image first = MakeImage(16, 8);
    const Image second = MakeImage(16, 12);
    const struct {
        Position anchor;
        Flip flip;
        const char* area;
    } cases[] = {
        {Position(0, 0), {}, "(x:66, y:60)[w:16, h:12]"},
        {Position(16, 10), {}, "(x:82, y:70)[w:16, h:12]"},
        // Each image is mirrored about its own anchor point; the layout is not mirrored.
        {Position(0, 0), {true, false}, "(x:50, y:60)[w:16, h:12]"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.anchor.ToString());
        Clear();
        // Only the second image, at offset (16, 0), is drawn to tell its place apart.
        const ImagesMatrix matrix(2, {second}, {Position(16, 0)}, item.anchor, Size(32, 12),
                                  std::nullopt);
        matrix.Draw(*renderer, Position(50, 60), item.flip);
        EXPECT_EQ(DrawnArea().ToString(), item.area);
    }
    Clear();
    // The first image covers 50 to 65 and the second 66 to 81, so together they fill 32 columns.
    // The height is the taller image's 12.
    const ImagesMatrix both(3, {first, second}, {Position(0, 0), Position(16, 0)}, Position(0, 0),
                            Size(32, 12), std::nullopt);
    both.Draw(*renderer, Position(50, 60), {});
    EXPECT_EQ(DrawnArea().ToString(), "(x:50, y:60)[w:32, h:12]");
    // Width and height are the size given to the constructor.
    EXPECT_EQ(both.GetWidth(), 32);
    EXPECT_EQ(both.GetHeight(), 12);
    EXPECT_EQ(both.GetType(), Movra::Resources::Type::ImagesMatrix);
}

// Each collider is placed at world + matrix anchor + offset: left at (104, 104), right at (112,
// 104). The image without a collider contributes nothing, hence two results, in image order.
TEST_F(ImagesMatrixTest, PlacedCollidersOfTheMatrixOrOfItsImages) {
    const Image left = MakeImage(8, 8, Position(0, 0), Collider("left", Rect(0, 0, 8, 8)));
    const Image right = MakeImage(8, 8, Position(0, 0), Collider("right", Rect(0, 0, 8, 8)));
    const Image bare = MakeImage(8, 8);
    const std::vector<Position> offsets{Position(0, 0), Position(8, 0), Position(16, 0)};
    const Position world(100, 100);
    const Position anchor(4, 4);

    const ImagesMatrix byImages(4, {left, right, bare}, offsets, anchor, Size(24, 8), std::nullopt);
    const auto all = byImages.GetPlacedColliders(world, Rect(100, 100, 30, 10), {}, std::nullopt);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.GetName(), "left");
    EXPECT_EQ(all[0].position, Position(104, 104));
    EXPECT_EQ(all[1].collider.GetName(), "right");
    EXPECT_EQ(all[1].position, Position(112, 104));
    // Only the right image's collider (112..119) meets a box at 113.
    const auto one = byImages.GetPlacedColliders(world, Rect(113, 104, 2, 2), {}, std::nullopt);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].collider.GetName(), "right");
    // The previous position reaches the images' test: a sweep over the left collider meets it.
    EXPECT_TRUE(byImages.GetPlacedColliders(world, Rect(105, 90, 2, 2), {}, std::nullopt).empty());
    EXPECT_EQ(
        byImages.GetPlacedColliders(world, Rect(105, 90, 2, 2), {}, Position(105, 120)).size(), 1u);

    // With a collider of its own, the matrix reports only that one, placed at world + anchor, and
    // ignores its images' colliders.
    const ImagesMatrix own(5, {left, right, bare}, offsets, anchor, Size(24, 8),
                           Collider("whole", Rect(0, 0, 24, 8)));
    const auto whole = own.GetPlacedColliders(world, Rect(100, 100, 30, 10), {}, std::nullopt);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].collider.GetName(), "whole");
    EXPECT_EQ(whole[0].position, Position(104, 104));
    EXPECT_TRUE(own.GetPlacedColliders(world, Rect(105, 90, 2, 2), {}, std::nullopt).empty());
    EXPECT_EQ(own.GetPlacedColliders(world, Rect(105, 90, 2, 2), {}, Position(105, 120)).size(),
              1u);
}

TEST_F(ImagesMatrixTest, OutlinesItsOwnColliderOrElseItsImages) {
    const Image left = MakeImage(8, 8, Position(0, 0), Collider("left", Rect(0, 0, 8, 8)));
    const Image right = MakeImage(8, 8, Position(0, 0), Collider("right", Rect(0, 0, 8, 8)));
    const Image bare = MakeImage(8, 8);
    const std::vector<Position> offsets{Position(0, 0), Position(8, 0), Position(16, 0)};
    // Only the colour channels are tested, so any non-black pixel counts as lit.
    const auto lit = [this](int x, int y) { return (PixelAt(x, y) & 0xFFFFFF) != 0; };
    // Outlines are drawn in the renderer's current colour, set to white here so they read as lit.
    SDL_SetRenderDrawColor(renderer->renderer, 255, 255, 255, 255);

    const ImagesMatrix byImages(4, {left, right, bare}, offsets, Position(4, 4), Size(24, 8),
                                std::nullopt);
    byImages.DrawColliders(*renderer, Position(50, 60), {});
    // Per-image outlines cover the left collider at x 54 to 61 and the right one at 62 to 69; the
    // bare image adds nothing, so the area is 16 wide.
    EXPECT_EQ(DrawnArea().ToString(), "(x:54, y:64)[w:16, h:8]");
    // x 62 is the right collider's left edge, so an outline is drawn there.
    EXPECT_TRUE(lit(62, 66));

    Clear();
    const ImagesMatrix own(5, {left, right, bare}, offsets, Position(4, 4), Size(24, 8),
                           Collider("whole", Rect(0, 0, 24, 8)));
    own.DrawColliders(*renderer, Position(50, 60), {});
    EXPECT_EQ(DrawnArea().ToString(), "(x:54, y:64)[w:24, h:8]");
    // The whole collider's outline spans 54 to 77 with no edge at x 62, so this interior pixel
    // stays dark.
    EXPECT_FALSE(lit(62, 66));
    // The marker: the matrix placed at position + anchor, plus its anchor again.
    EXPECT_TRUE(lit(58, 68));
}

}  // namespace
