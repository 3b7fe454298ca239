#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/platform/app/release_order.hpp"
#include "engine/platform/render/frame_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/window_scope.hpp"
#include "support/pixel_at.hpp"

namespace TestSupport {

/// SDL video with a 320 by 200 window and renderer on the dummy driver, drawing into the
/// logical-size frame as the application's context does. The release sequence runs before the
/// renderer goes, as the application's end runs it, so that catalogue textures are freed while
/// their renderer lives.
class RenderWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = std::make_unique<SDL2::WindowScope>("test", Movra::Size(320, 200), false);
        renderer = std::make_unique<SDL2::RendererScope>(*window, Movra::Size(320, 200));
        frame = std::make_unique<SDL2::FrameScope>(*window, *renderer);
    }
    void TearDown() override {
        Movra::Platform::ReleaseOrder::RunAll();
        frame.reset();
        renderer.reset();
        window.reset();
        SDL_Quit();
    }

    /// The ARGB8888 pixel at x, y of the current render target.
    std::uint32_t PixelAt(int x, int y) const { return TestSupport::PixelAt(*renderer, x, y); }

    /// Clears the frame to opaque black.
    void ClearFrame() const {
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer->renderer);
    }

    std::unique_ptr<SDL2::WindowScope> window;
    std::unique_ptr<SDL2::RendererScope> renderer;
    std::unique_ptr<SDL2::FrameScope> frame;
};

}  // namespace TestSupport
