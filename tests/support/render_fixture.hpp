#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/surface_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "support/render_window.hpp"
#include "support/temp_dir.hpp"

namespace ResourceTests {

/// The shared 320 by 200 window and renderer, whose logical pixels read back one to one, with
/// textures made from PNG files that the test paints.
class RenderFixture : public TestSupport::RenderWindowTest {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    void SetUp() override {
        RenderWindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Clear();
    }

    void TearDown() override {
        textures.clear();
        RenderWindowTest::TearDown();
    }

    /// A texture of a PNG of the given size whose pixels (ARGB) paint gives.
    const SDL2::TextureScope& MakeTexture(int width, int height,
                                          const std::function<std::uint32_t(int, int)>& paint) {
        SDL2::SurfaceScope picture(width, height, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<std::uint32_t*>(picture.surface->pixels);
        const int stride = picture.surface->pitch / 4;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels[y * stride + x] = paint(x, y);
            }
        }
        const std::string path =
            (files.Path() / ("texture" + std::to_string(textures.size()) + ".png")).string();
        EXPECT_EQ(IMG_SavePNG(picture.surface, path.c_str()), 0) << SDL_GetError();
        textures.push_back(std::make_unique<SDL2::TextureScope>(*renderer, path));
        return *textures.back();
    }

    /// A texture of one colour.
    const SDL2::TextureScope& MakePlainTexture(int width, int height, std::uint32_t colour) {
        return MakeTexture(width, height, [colour](int, int) { return colour; });
    }

    /// Fills the whole target with opaque black; the draw colour stays as it was.
    void Clear() const {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(renderer->renderer, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer->renderer);
        SDL_SetRenderDrawColor(renderer->renderer, r, g, b, a);
    }

    /// Every pixel of the target, ARGB, row by row.
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> pixels(kWidth * kHeight);
        EXPECT_EQ(SDL_RenderReadPixels(renderer->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), kWidth * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }

    /// The smallest rectangle holding every pixel that is not black, or an empty one at (-1, -1).
    Movra::Rectangle DrawnArea() const {
        const auto pixels = Pixels();
        int left = kWidth, top = kHeight, right = -1, bottom = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if ((pixels[y * kWidth + x] & 0xFFFFFF) != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right < 0) {
            return Movra::Rectangle(Movra::Position(-1, -1), Movra::Size(0, 0));
        }
        return Movra::Rectangle(Movra::Position(left, top),
                                Movra::Size(right - left + 1, bottom - top + 1));
    }

    TestSupport::TempDir files;
    std::vector<std::unique_ptr<SDL2::TextureScope>> textures;
};

}  // namespace ResourceTests
