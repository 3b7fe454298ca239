/*
 * Checks the SDL2::Primitives drawing helpers pixel by pixel on a 128 by 80 software renderer.
 * SetUp clears the surface to opaque black and leaves the draw colour white. Each test then draws
 * and either compares every pixel against a predicate with ExpectOnlyWhere or reads single pixels
 * with PixelAt. Pixels are read back in the surface's own ARGB8888 format, so they compare
 * directly with kWhite and kBlack.
 */
#include "engine/platform/render/drawing_primitives.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "support/shapes.hpp"

namespace {

using namespace Movra;
namespace Draw = SDL2::Primitives;

using TestSupport::Rect;

// A software renderer on a surface of its own, cleared to black, read back pixel by pixel.
class DrawingPrimitives : public testing::Test {
  protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 80;
    // Opaque white and black in ARGB8888: a drawn pixel and an untouched, cleared pixel.
    static constexpr Uint32 kWhite = 0xFFFFFFFF;
    static constexpr Uint32 kBlack = 0xFF000000;

    void SetUp() override {
        // A 32-bit ARGB8888 surface matches the read-back format, so pixel values need no
        // conversion.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        // Clearing in opaque black before switching to white makes every untouched pixel equal
        // kBlack.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    }

    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    std::vector<Uint32> ReadPixels() {
        std::vector<Uint32> pixels(kWidth * kHeight);
        // The pitch is kWidth * 4 because each ARGB8888 pixel takes four bytes and the vector's
        // rows are packed.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       kWidth * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }

    // Every pixel must be white exactly where expected says so, black elsewhere.
    void ExpectOnlyWhere(const std::function<bool(int, int)>& expected) {
        const std::vector<Uint32> pixels = ReadPixels();
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Uint32 want = expected(x, y) ? kWhite : kBlack;
                // All wrong pixels are counted, but only the first five are reported, so one bad
                // drawing does not flood the log.
                if (pixels[y * kWidth + x] != want && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                  << pixels[y * kWidth + x];
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // Reads back the whole surface, 10240 pixels, for one value, so each call sees everything
    // drawn so far.
    Uint32 PixelAt(int x, int y) { return ReadPixels()[y * kWidth + x]; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Half-open rectangle: rx and ry are inside, rx + rw and ry + rh are not.
bool InRect(int x, int y, int rx, int ry, int rw, int rh) {
    return x >= rx && x < rx + rw && y >= ry && y < ry + rh;
}

// A 2-pixel frame of 100 by 50 at 10, 20 covers rows 20-21 and 68-69 and columns 10-11 and
// 108-109, with nothing inside.
TEST_F(DrawingPrimitives, FrameFillsExactlyItsFourStrips) {
    Draw::DrawFrame(renderer, Rect(10, 20, 100, 50), 2);
    ExpectOnlyWhere([](int x, int y) {
        return InRect(x, y, 10, 20, 100, 2) || InRect(x, y, 10, 68, 100, 2) ||
               InRect(x, y, 10, 20, 2, 50) || InRect(x, y, 108, 20, 2, 50);
    });
}

TEST_F(DrawingPrimitives, TranslucentFrameCornersAreCoveredTwice) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 128);
    Draw::DrawFrame(renderer, Rect(10, 20, 100, 50), 2);
    // The low byte of an ARGB8888 pixel is blue. With half-alpha white blended on black, a pixel
    // drawn twice ends brighter than one drawn once, which shows that the strips overlap at the
    // corners.
    const Uint32 corner = PixelAt(10, 20) & 0xFF;
    const Uint32 side = PixelAt(50, 20) & 0xFF;
    EXPECT_GT(corner, side);
    EXPECT_GT(side, 0u);
}

TEST_F(DrawingPrimitives, PolygonDrawsItsClosedRingOfEdges) {
    // The edge from 2, 20 back to 2, 2 closes the ring and must be drawn too, and the slope covers
    // exactly x + y == 22.
    Draw::DrawPolygon(renderer, Polygon{{2, 2}, {20, 2}, {2, 20}});
    ExpectOnlyWhere([](int x, int y) {
        const bool top = y == 2 && x >= 2 && x <= 20;
        const bool closing = x == 2 && y >= 2 && y <= 20;
        const bool slope = x + y == 22 && x >= 2 && x <= 20;
        return top || closing || slope;
    });
}

TEST_F(DrawingPrimitives, EmptyPolygonDrawsNothing) {
    Draw::DrawPolygon(renderer, Polygon());
    ExpectOnlyWhere([](int, int) { return false; });
}

TEST_F(DrawingPrimitives, LinesIncludeBothEnds) {
    Draw::DrawLine(renderer, Position(3, 4), Position(9, 4));
    Draw::DrawLine(renderer, LineSegment(Position(30, 10), Position(30, 5)));
    Draw::DrawPoint(renderer, Position(60, 60));
    ExpectOnlyWhere([](int x, int y) {
        return (y == 4 && x >= 3 && x <= 9) || (x == 30 && y >= 5 && y <= 10) ||
               (x == 60 && y == 60);
    });
}

TEST_F(DrawingPrimitives, RectangleOutlineAndFill) {
    Draw::DrawRect(renderer, Rect(5, 5, 10, 4));
    Draw::FillRect(renderer, Rect(40, 30, 3, 2));
    // Zero-width and zero-height fills must draw nothing.
    Draw::FillRect(renderer, Rect(60, 30, 0, 5));
    Draw::FillRect(renderer, Rect(70, 30, 5, 0));
    ExpectOnlyWhere([](int x, int y) {
        // The outline is the border of the 10 by 4 rectangle: columns 5 and 14, rows 5 and 8.
        const bool outline = InRect(x, y, 5, 5, 10, 4) && (x == 5 || x == 14 || y == 5 || y == 8);
        return outline || InRect(x, y, 40, 30, 3, 2);
    });
}

TEST_F(DrawingPrimitives, CircleOutlineUsesTheCurrentDrawColour) {
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    Draw::DrawCircle(renderer, Circle(Position(40, 40), 10));
    // A radius of 10 about 40, 40 must reach 50, 40, 40, 30 and 30, 40, while the centre and 45,
    // 40 stay black, so the circle is an outline, not a disc.
    EXPECT_EQ(PixelAt(50, 40), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(40, 30), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(30, 40), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(40, 40), kBlack);
    EXPECT_EQ(PixelAt(45, 40), kBlack);
}

}  // namespace
