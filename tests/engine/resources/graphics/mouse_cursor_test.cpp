/*
 * Checks that a mouse cursor keeps its anchor, reports zero width and height whatever its
 * surface's size, has no collider, and refers to the very surface it was given rather than a copy.
 */
#include "engine/resources/graphics/mouse_cursor.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/render/surface_scope.hpp"

namespace {

using Movra::Position;

TEST(MouseCursorTest, HasNoSizeOfItsOwn) {
    const SDL2::SurfaceScope picture(8, 8, SDL_PIXELFORMAT_ARGB8888);
    const Movra::Resources::MouseCursor cursor(4, picture, Position(3, 5));
    EXPECT_EQ(cursor.GetWidth(), 0);
    EXPECT_EQ(cursor.GetHeight(), 0);
    EXPECT_EQ(cursor.GetAnchor(), Position(3, 5));
    EXPECT_EQ(cursor.GetType(), Movra::Resources::Type::MouseCursor);
    EXPECT_FALSE(cursor.GetCollider().has_value());
    EXPECT_EQ(&cursor.GetSurface(), &picture);
}

}  // namespace
