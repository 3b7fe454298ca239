/*
 * Tests SurfaceScope, which holds an SDL surface that is either made blank at a given size and
 * pixel format or loaded from an image file. When SDL refuses, the constructor throws
 * std::runtime_error. Its text is the constructor's signature, then the failing SDL call, then
 * SDL_GetError(), so the tests rebuild that exact string. The loading test writes its own PNG into
 * a temporary directory and reads it back, so it needs no image on disk beforehand.
 */
#include "engine/platform/render/surface_scope.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/temp_dir.hpp"

namespace {

TEST(SurfaceScopeTest, MakesAnEmptySurfaceInTheAskedFormat) {
    SDL2::SurfaceScope scope(12, 7, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(scope.surface, nullptr);
    EXPECT_EQ(scope.surface->w, 12);
    EXPECT_EQ(scope.surface->h, 7);
    EXPECT_EQ(scope.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
}

TEST(SurfaceScopeTest, RefusedSizeThrowsWithSdlsReason) {
    try {
        // SDL_CreateRGBSurfaceWithFormat refuses a width of -1, so the throw comes before FAIL is
        // reached.
        SDL2::SurfaceScope scope(-1, 7, SDL_PIXELFORMAT_ARGB8888);
        FAIL() << "a negative width must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("SDL2::SurfaceScope::SurfaceScope(int, int, Uint32) "
                              "SDL_CreateRGBSurfaceWithFormat(..) failed, error: ") +
                      SDL_GetError());
    }
}

TEST(SurfaceScopeTest, LoadsAPngAndNamesAMissingOne) {
    TestSupport::TempDir dir;
    const std::string png = (dir.Path() / "dot.png").string();
    {
        // The inner block frees the source surface before the file is loaded, so the loaded
        // surface comes only from the saved PNG.
        SDL2::SurfaceScope source(3, 2, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(IMG_SavePNG(source.surface, png.c_str()), 0) << SDL_GetError();
    }
    SDL2::SurfaceScope loaded(png);
    EXPECT_EQ(loaded.surface->w, 3);
    EXPECT_EQ(loaded.surface->h, 2);

    const std::string missing = (dir.Path() / "missing.png").string();
    try {
        SDL2::SurfaceScope scope(missing);
        FAIL() << "a missing file must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "SDL2::SurfaceScope::SurfaceScope(const string&) IMG_Load(" + missing +
                      ") failed, error: " + SDL_GetError());
    }
}

}  // namespace
