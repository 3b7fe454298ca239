/*
 * Checks an image object: alpha that fades with horizontal distance from the view's middle column,
 * restoring the texture's own alpha after each draw, switching images with lookup before change,
 * refusing bad ids at construction, and offsetting by a group position. The fixture supplies named
 * resources. The helpers draw on a cleared frame and read either the red channel of the drawn
 * pixel or the texture's alpha modulation.
 */
#include "engine/scenes/objects/image_object.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Scenes::ImageObject;
using TestSupport::kBlack;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::Rect;

/// The middle column of this view is (0 + 319) / 2 = 159.
const Movra::Rectangle kView = Rect(0, 0, 320, 200);

// Draws a white image on black, so the red channel read back equals the alpha that was applied.
class ImageObjectTest : public TestSupport::SceneObjectsTest {
  protected:
    /// The red channel of the white image's pixel after drawing it at x on black.
    int DrawnIntensity(ImageObject& image) {
        ClearFrame();
        image.Draw(*renderer, kView, std::nullopt);
        return static_cast<int>((PixelAt(image.position.x, image.position.y) >> 16) & 0xFF);
    }

    // Reads the alpha modulation stored on the shared texture, to check that a draw puts it back
    // as it was.
    std::uint8_t TextureAlpha() const {
        std::uint8_t alpha = 0;
        SDL_GetTextureAlphaMod(Named("white").image().GetTexture().texture, &alpha);
        return alpha;
    }
};

TEST_F(ImageObjectTest, AlphaFadesWithTheDistanceFromTheMiddleOfTheView) {
    struct Row {
        int alpha;
        int radius;
        int x;
        int expected;
    };
    // Alpha is scaled by 1 - distance / radius: x = 209 is 50 from column 159, so 200 * 50 / 100 =
    // 100. At a distance of 100 or more the result is 0. Radius -1 turns the fade off, and 300 is
    // kept to its low 8 bits, 44, at any x.
    const Row rows[] = {
        {200, 100, 159, 200},
        {200, 100, 209, 100},  // 50 pixels right of the middle: half of it
        {200, 100, 109, 100},  // and left of it
        {200, 100, 259, 0},
        {200, 100, 260, 0},
        {300, -1, 20, 44},  // no fade, only the low 8 bits
        {300, -1, 300, 44},
        // Radius 0: the image shows at the middle column only, without dividing by zero.
        {200, 0, 159, 200},
        {200, 0, 160, 0},
        {200, 0, 158, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("alpha " + std::to_string(row.alpha) + ", radius " +
                     std::to_string(row.radius) + ", x " + std::to_string(row.x));
        ImageObject image(IdOf("white"), {row.x, 50}, std::nullopt, row.radius, row.alpha, {});
        EXPECT_NEAR(DrawnIntensity(image), row.expected, 1);
        // Checked for every row, including the faded ones.
        EXPECT_EQ(TextureAlpha(), 255) << "the fade outlives its draw";
    }
}

TEST_F(ImageObjectTest, WithoutAlphaTheTexturesOwnModulationApplies) {
    // The texture's own modulation is set to 128 to show that it applies when the object has no
    // alpha.
    SDL_SetTextureAlphaMod(Named("white").image().GetTexture().texture, 128);
    ImageObject plain(IdOf("white"), {100, 50}, std::nullopt, 100, std::nullopt, {});
    EXPECT_NEAR(DrawnIntensity(plain), 128, 1);

    ImageObject faded(IdOf("white"), {159, 50}, std::nullopt, 100, 64, {});
    // An object alpha replaces the texture's 128 for this draw only; afterwards the texture holds
    // 128 again.
    EXPECT_NEAR(DrawnIntensity(faded), 64, 1);
    EXPECT_EQ(TextureAlpha(), 128);
}

TEST_F(ImageObjectTest, SwitchingTheImageLooksItUpBeforeAnythingChanges) {
    ImageObject image(IdOf("red"), {100, 50}, std::nullopt, 0, std::nullopt, {});
    {
        TestSupport::StreamCapture errors(std::cerr);
        // A failed lookup both throws with this message and prints the error line on std::cerr.
        EXPECT_EQ(TestSupport::ThrownMessage<std::out_of_range>([&] { image.SetImage(4242); }),
                  "Resource not found with id: 4242");
        EXPECT_EQ(errors.Text(), "Resource not found: id=4242\n");
    }
    // "walk" names an animation, not an image, so it throws std::bad_cast. After both failures the
    // object still shows red.
    EXPECT_THROW(image.SetImage(IdOf("walk")), std::bad_cast);
    EXPECT_EQ(image.GetResourceId(), IdOf("red"));
    image.Draw(*renderer, kView, std::nullopt);
    EXPECT_EQ(PixelAt(100, 50), kRed);

    image.SetImage(IdOf("green"));
    EXPECT_EQ(image.GetResourceId(), IdOf("green"));
    image.Draw(*renderer, kView, std::nullopt);
    EXPECT_EQ(PixelAt(100, 50), kGreen);
    const auto colliders = image.GetColliders(Rect(100, 50, 1, 1), std::nullopt, std::nullopt);
    ASSERT_EQ(colliders.size(), 1u);
    // The colliders switch with the image: green's collider is named "green.box".
    EXPECT_EQ(colliders[0].collider.GetName(), "green.box");
}

TEST_F(ImageObjectTest, SwitchingToTheCurrentImageLooksNothingUp) {
    ImageObject image(IdOf("red"), {100, 50}, std::nullopt, 0, std::nullopt, {});
    // With the catalogue released, any lookup would fail, so the lack of an exception shows that
    // re-setting the current id looks nothing up.
    catalogue.Release();
    EXPECT_NO_THROW(image.SetImage(image.GetResourceId()));
}

TEST_F(ImageObjectTest, UnknownOrForeignResourcesAreRefusedAtConstruction) {
    TestSupport::StreamCapture errors(std::cerr);
    // The same lookup rules apply in the constructor: a missing id throws std::out_of_range and
    // "mono" throws std::bad_cast.
    EXPECT_THROW(ImageObject(999, {0, 0}, std::nullopt, 0, std::nullopt, {}), std::out_of_range);
    EXPECT_EQ(errors.Text(), "Resource not found: id=999\n");
    EXPECT_THROW(ImageObject(IdOf("mono"), {0, 0}, std::nullopt, 0, std::nullopt, {}),
                 std::bad_cast);
}

TEST_F(ImageObjectTest, AGroupOffsetMovesThePictureAndItsCollider) {
    ImageObject image(IdOf("red"), {10, 20}, std::nullopt, 0, std::nullopt, {});
    // The world position is the offset plus the object's position, (100 + 10, 50 + 20) = (110,
    // 70), and the view's origin (5, 10) moves it on screen to (105, 60).
    image.Draw(*renderer, Rect(5, 10, 320, 200), Movra::Position(100, 50));
    EXPECT_EQ(PixelAt(105, 60), kRed);
    // (112, 67) still shows red and (104, 60) does not, so the picture starts exactly at (105,
    // 60).
    EXPECT_EQ(PixelAt(112, 67), kRed);
    EXPECT_EQ(PixelAt(104, 60), kBlack);
    const auto colliders = image.GetColliders(Rect(110, 70, 1, 1), std::nullopt, {{100, 50}});
    ASSERT_EQ(colliders.size(), 1u);
    // Collider positions stay in world coordinates, (110, 70), with the view's origin not
    // subtracted.
    EXPECT_EQ(colliders[0].position, Movra::Position(110, 70));
}

}  // namespace
