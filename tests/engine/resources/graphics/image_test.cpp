/*
 * Tests the image resource against the render fixture's software screen. They cover four things:
 * rejecting source rectangles that leave the texture, the reported size and anchor, where each
 * drawn pixel lands for every anchor and flip, and skipping draws wholly off screen. They also
 * check that per-draw alpha and colour apply only during that draw. Several tests use a texture
 * whose every pixel encodes its own coordinates, so a screen pixel read back shows which texture
 * pixel was copied there.
 */
#include "engine/resources/graphics/image.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/json/json_base.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "support/thrown.hpp"
#include "tests/support/render_fixture.hpp"

namespace {

using Movra::Flip;
using Movra::Position;
using Movra::Resources::Image;
using TestSupport::ThrownMessage;

// Opaque white, so a plain texture shows the draw's modulation unaltered and any drawn pixel
// stands out from the cleared screen.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// Every validation message starts with this signature text, and the case tables hold only the part
// after it.
const std::string kValidate =
    "void Movra::Resources::GraphicsMediaBase::ValidateRectInTexture(const SDL2::Rect&, "
    "std::optional<int>) const";

class ImageTest : public ResourceTests::RenderFixture {
  protected:
    /// A 32 by 16 texture whose pixel (x, y) is coloured 0x80 | x << 16 | y << 8, so that every
    /// drawn pixel tells which texture pixel it came from.
    const SDL2::TextureScope& CodedTexture() {
        return MakeTexture(32, 16, [](int x, int y) {
            // Alpha 0xFF and blue 0x80 keep every coded pixel distinct from the cleared screen;
            // pixel (3, 2) becomes 0xFF030280, and x up to 31 and y up to 15 each fit in their own
            // byte.
            return 0xFF000080u | static_cast<std::uint32_t>(x) << 16 |
                   static_cast<std::uint32_t>(y) << 8;
        });
    }
};

// The texture is 32 by 16, so rectangles touching its right and bottom edges pass (16 + 16 = 32, 8
// + 8 = 16). One past the edge fails, as 17 + 16 = 33 > 32. A negative x is reported even when x +
// width also overflows, and x is checked before y.
TEST_F(ImageTest, SourceRectanglesMustLieInTheTexture) {
    const auto& texture = MakePlainTexture(32, 16, kWhite);
    const struct {
        SDL2::Rect rect;
        const char* text;
    } cases[] = {
        {SDL2::Rect(0, 0, 32, 16), nullptr},
        {SDL2::Rect(16, 8, 16, 8), nullptr},
        {SDL2::Rect(17, 0, 16, 1),
         " invalid rect.x & rect.width (17 -> 16), required rect.x + rect.width <= texture.width"},
        {SDL2::Rect(0, 9, 1, 8),
         " invalid rect.y & rect.height (9 -> 8), required rect.y + rect.height <= "
         "texture.height"},
        {SDL2::Rect(-1, 0, 40, 1), " invalid rect.x (-1), required >= 0"},
        {SDL2::Rect(-1, -1, 1, 1), " invalid rect.x (-1), required >= 0"},
        {SDL2::Rect(0, -2, 1, 1), " invalid rect.y (-2), required >= 0"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.rect.ToString());
        if (item.text == nullptr) {
            // A null message marks a rectangle that must construct without throwing.
            EXPECT_NO_THROW(Image(1, texture, item.rect, Position(0, 0), std::nullopt));
        } else {
            // The whole thrown text must match, signature and detail, so any change of wording in
            // the check breaks this test.
            EXPECT_EQ(ThrownMessage<std::invalid_argument>(
                          [&] { Image(1, texture, item.rect, Position(0, 0), std::nullopt); }),
                      kValidate + item.text);
        }
    }
}

TEST_F(ImageTest, SizeAnchorAndRectAt) {
    const auto& texture = MakePlainTexture(32, 16, kWhite);
    // The source rectangle does not start at the texture's origin, which shows that width and
    // height come from the rectangle's size, not from the texture.
    const Image image(4, texture, SDL2::Rect(2, 3, 16, 8), Position(8, 7), std::nullopt);
    EXPECT_EQ(image.GetId(), 4);
    EXPECT_EQ(image.GetType(), Movra::Resources::Type::Image);
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetHeight(), 8);
    EXPECT_EQ(image.GetAnchor(), Position(8, 7));
    // RectAt subtracts the anchor from the position: (100 - 8, 50 - 7) = (92, 43), with the
    // image's 16 by 8 size.
    EXPECT_EQ(image.RectAt(Position(100, 50)).ToString(), "(x:92, y:43)[w:16, h:8]");
    // A copy refers to the same texture.
    const Image copy = image;
    EXPECT_EQ(&copy.GetTexture(), &texture);
}

// Mirrored horizontally, the image spans [x + anchor - width, x + anchor). With anchor 0 that is
// 100 - 16 = 84. With anchor 8 it is 100 + 8 - 16 = 92, the same as unmirrored, because the anchor
// sits at the image's middle. Vertically, (8, 2) with both flips gives y = 50 + 2 - 4 = 48.
TEST_F(ImageTest, PlacesTheAnchorOnThePositionAndMirrorsAboutIt) {
    // The examples: a 16-wide image at x = 100.
    const auto& texture = CodedTexture();
    const struct {
        Position anchor;
        Flip flip;
        const char* area;
    } examples[] = {
        {Position(0, 0), {}, "(x:100, y:50)[w:16, h:4]"},
        {Position(0, 0), {true, false}, "(x:84, y:50)[w:16, h:4]"},
        {Position(8, 0), {}, "(x:92, y:50)[w:16, h:4]"},
        {Position(8, 0), {true, false}, "(x:92, y:50)[w:16, h:4]"},
        {Position(0, 0), {false, true}, "(x:100, y:46)[w:16, h:4]"},
        {Position(8, 2), {true, true}, "(x:92, y:48)[w:16, h:4]"},
    };
    for (const auto& item : examples) {
        SCOPED_TRACE(item.anchor.ToString() + (item.flip.h ? " h" : "") +
                     (item.flip.v ? " v" : ""));
        // Cleared before each draw so that DrawnArea measures only this example's pixels.
        Clear();
        const Image image(1, texture, SDL2::Rect(8, 4, 16, 4), item.anchor, std::nullopt);
        image.Draw(*renderer, Position(100, 50), item.flip, std::nullopt, std::nullopt);
        EXPECT_EQ(DrawnArea().ToString(), item.area);
    }
}

// Each anchor name the JSON reader knows is resolved against the image's 16 by 4 size and combined
// with all four flips. Each screen pixel is then compared with the texture pixel it should show,
// or with an untouched background outside the image.
TEST_F(ImageTest, EveryAnchorAndFlipPutsEachPixelInItsPlace) {
    const auto& texture = CodedTexture();
    const Movra::JsonBase reader;
    const Movra::Size size(16, 4);
    const Position at(100, 50);
    const Flip flips[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& name : reader.AnchorNames) {
        // ParseAnchor turns a name into a point inside the given size, so the test follows
        // whatever positions the reader assigns to the names.
        const Position anchor = reader.ParseAnchor(Movra::json{{"anchor", name}}, size);
        const Image image(1, texture, SDL2::Rect(8, 4, 16, 4), anchor, std::nullopt);
        for (const auto& flip : flips) {
            SCOPED_TRACE(name + (flip.h ? " h" : "") + (flip.v ? " v" : ""));
            Clear();
            image.Draw(*renderer, at, flip, std::nullopt, std::nullopt);
            const auto pixels = Pixels();
            // Unmirrored the image covers [p - a, p - a + w), mirrored [p + a - w, p + a).
            const int left = flip.h ? at.x + anchor.x - size.width : at.x - anchor.x;
            const int top = flip.v ? at.y + anchor.y - size.height : at.y - anchor.y;
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const int column = x - left;
                    const int row = y - top;
                    std::uint32_t expected = 0xFF000000;
                    if (column >= 0 && column < size.width && row >= 0 && row < size.height) {
                        // Mirrored, screen column 0 reads the last source column: 8 + (16 - 1 - 0)
                        // = 23. The 8 and 4 are the source rectangle's origin.
                        const int sourceX = 8 + (flip.h ? size.width - 1 - column : column);
                        const int sourceY = 4 + (flip.v ? size.height - 1 - row : row);
                        expected = 0xFF000080u | static_cast<std::uint32_t>(sourceX) << 16 |
                                   static_cast<std::uint32_t>(sourceY) << 8;
                    }
                    // Mismatches are counted rather than asserted one by one, so a failure reports
                    // a single number per anchor and flip.
                    wrong += pixels[y * kWidth + x] != expected;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// The 16 by 4 image at anchor 0 on the 320 by 200 logical screen keeps a one-pixel sliver when it
// overlaps by one column or row, and draws nothing once it lies wholly outside. In that case
// DrawnArea reports an empty rectangle at (-1, -1).
TEST_F(ImageTest, DestinationsWhollyOffTheLogicalScreenAreSkipped) {
    const auto& texture = MakePlainTexture(16, 4, kWhite);
    const Image image(1, texture, SDL2::Rect(0, 0, 16, 4), Position(0, 0), std::nullopt);
    const struct {
        Position at;
        Flip flip;
        const char* area;
    } cases[] = {
        {Position(-15, 50), {}, "(x:0, y:50)[w:1, h:4]"},
        {Position(-16, 50), {}, "(x:-1, y:-1)[w:0, h:0]"},
        {Position(319, 50), {}, "(x:319, y:50)[w:1, h:4]"},
        {Position(320, 50), {}, "(x:-1, y:-1)[w:0, h:0]"},
        {Position(100, -3), {}, "(x:100, y:0)[w:16, h:1]"},
        {Position(100, -4), {}, "(x:-1, y:-1)[w:0, h:0]"},
        {Position(100, 199), {}, "(x:100, y:199)[w:16, h:1]"},
        {Position(100, 200), {}, "(x:-1, y:-1)[w:0, h:0]"},
        // Mirrored, the image at x = 0 ends at column -1.
        {Position(0, 50), {true, false}, "(x:-1, y:-1)[w:0, h:0]"},
        {Position(1, 50), {true, false}, "(x:0, y:50)[w:1, h:4]"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.at.ToString() + (item.flip.h ? " h" : ""));
        Clear();
        // Alpha and colour are passed so that the skipping is exercised together with the per-draw
        // modulation.
        image.Draw(*renderer, item.at, item.flip, 128, Movra::Color(1, 2, 3));
        EXPECT_EQ(DrawnArea().ToString(), item.area);
    }
}

TEST_F(ImageTest, ModulationLastsForOneDrawOnly) {
    const auto& texture = MakePlainTexture(16, 4, kWhite);
    // The texture's own modulation is set first, so the test can tell it apart from the per-draw
    // values and check that it comes back.
    SDL_SetTextureAlphaMod(texture.texture, 200);
    SDL_SetTextureColorMod(texture.texture, 10, 20, 30);
    const Image image(1, texture, SDL2::Rect(0, 0, 16, 4), Position(0, 0), std::nullopt);

    // Only the low eight bits of the alpha count: 448 is 192.
    image.Draw(*renderer, Position(10, 10), {}, 448, Movra::Color(255, 128, 0));
    const std::uint32_t modulated = PixelAt(10, 10);
    // White times colour 255 is 255, blended at alpha 192 over the cleared screen: about 192 red.
    // Green is 128 * 192 / 255, about 96, and blue 0 stays 0. The tolerance of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(static_cast<int>(modulated >> 16 & 0xFF), 192, 2);
    EXPECT_NEAR(static_cast<int>(modulated >> 8 & 0xFF), 96, 2);
    EXPECT_EQ(modulated & 0xFF, 0u);

    // Reads the texture's alpha and colour modulation back and expects the values set before any
    // draw.
    const auto expectRestored = [&] {
        Uint8 alpha = 0;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetTextureAlphaMod(texture.texture, &alpha);
        SDL_GetTextureColorMod(texture.texture, &r, &g, &b);
        EXPECT_EQ(alpha, 200);
        EXPECT_EQ(r, 10);
        EXPECT_EQ(g, 20);
        EXPECT_EQ(b, 30);
    };
    expectRestored();

    // Without alpha or colour the texture's own modulation applies and stays.
    Clear();
    image.Draw(*renderer, Position(10, 10), {}, std::nullopt, std::nullopt);
    const std::uint32_t plain = PixelAt(10, 10);
    // With no per-draw values the texture's own modulation shows: red 10 at alpha 200 over the
    // background gives 10 * 200 / 255, about 7.8.
    EXPECT_NEAR(static_cast<int>(plain >> 16 & 0xFF), 10 * 200 / 255.0, 2);
    EXPECT_NEAR(static_cast<int>(plain >> 8 & 0xFF), 20 * 200 / 255.0, 2);
    expectRestored();
}

}  // namespace
