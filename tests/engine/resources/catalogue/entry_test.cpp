/*
 * Checks that each typed accessor of Entry answers only for the resource classes it covers and
 * throws std::bad_cast otherwise. It builds one image, animation, images matrix and mouse cursor
 * directly and wraps each in an Entry.
 */
#include "engine/resources/catalogue/entry.hpp"

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/platform/render/surface_scope.hpp"
#include "engine/resources/graphics/animation.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/resources/graphics/images_matrix.hpp"
#include "engine/resources/graphics/mouse_cursor.hpp"
#include "tests/support/render_fixture.hpp"

namespace {

using Movra::Position;
using Movra::Size;
using Movra::Resources::Entry;

class EntryTest : public ResourceTests::RenderFixture {};

/// Which of the graphics accessors answer for the entry, as a string of 0s and 1s in the order
/// graphicsMediaBase, image, animation, imagesMatrix, mouseCursor.
std::string Answers(const Entry& entry) {
    // Turns one accessor call into '1' when it returns and '0' when it throws std::bad_cast. Any
    // other exception leaves Answers and fails the test.
    const auto answers = [](auto access) {
        try {
            access();
            return '1';
        } catch (const std::bad_cast&) {
            return '0';
        }
    };
    return {answers([&] { entry.graphicsMediaBase(); }), answers([&] { entry.image(); }),
            answers([&] { entry.animation(); }), answers([&] { entry.imagesMatrix(); }),
            answers([&] { entry.mouseCursor(); })};
}

TEST_F(EntryTest, AccessorsCheckTheResourceClass) {
    const auto& texture = MakePlainTexture(32, 16, 0xFFFFFFFF);
    const Movra::Resources::Image image(1, texture, SDL2::Rect(0, 0, 16, 16), Position(0, 0),
                                        std::nullopt);
    const Movra::Resources::Animation animation(
        2, texture, {Movra::Resources::Frame{SDL2::Rect(0, 0, 16, 16), Position(0, 0)}}, 10,
        Movra::Resources::AnimationPlaybackMode::NormalLoop, std::nullopt, std::nullopt);
    const Movra::Resources::ImagesMatrix matrix(3, {image}, {Position(0, 0)}, Position(0, 0),
                                                Size(16, 16), std::nullopt);
    const SDL2::SurfaceScope picture(8, 8, SDL_PIXELFORMAT_ARGB8888);
    const Movra::Resources::MouseCursor cursor(4, picture, Position(3, 5));

    // An image and an animation both answer graphicsMediaBase, while the matrix and the cursor
    // answer only their own accessor.
    EXPECT_EQ(Answers(Entry(image)), "11000");
    EXPECT_EQ(Answers(Entry(animation)), "10100");
    EXPECT_EQ(Answers(Entry(matrix)), "00010");
    EXPECT_EQ(Answers(Entry(cursor)), "00001");

    // A failed cast leaves the entry usable.
    const Entry entry(image);
    EXPECT_THROW(entry.animation(), std::bad_cast);
    // The accessors return the very object the entry was built from, as the equal addresses show,
    // even after a failed cast.
    EXPECT_EQ(&entry.image(), &image);
    EXPECT_EQ(&entry.object(), &image);
}

}  // namespace
