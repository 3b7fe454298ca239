#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/render/renderer_scope.hpp"

namespace TestSupport {

/// The ARGB8888 pixel at x, y of renderer's current target; a test failure when it cannot be read.
inline std::uint32_t PixelAt(const SDL2::RendererScope& renderer, int x, int y) {
    std::uint32_t pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
        << SDL_GetError();
    return pixel;
}

}  // namespace TestSupport
