/*
 * Tests the cursor scopes on SDL's dummy video driver. ShowCursorScope sets the cursor's
 * visibility and puts back what it found when destroyed. CursorScope holds a cursor made from a
 * surface, and SetCursorScope makes that cursor current and then brings back the previous one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/cursor/cursor_scope.hpp"
#include "engine/platform/cursor/set_cursor_scope.hpp"
#include "engine/platform/cursor/show_cursor_scope.hpp"
#include "engine/platform/render/surface_scope.hpp"

namespace {

/// SDL's video subsystem on the dummy driver, which keeps the cursor's state.
class CursorScopesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(CursorScopesTest, ShowCursorScopeRestoresTheVisibilityItFound) {
    // With SDL_ENABLE, SDL_ShowCursor returns the state after the call, so this confirms the
    // cursor starts shown.
    ASSERT_EQ(SDL_ShowCursor(SDL_ENABLE), SDL_ENABLE);
    {
        SDL2::ShowCursorScope hidden(SDL_DISABLE);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    }
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // Starting hidden here tells a real restore apart from a scope that always shows the cursor on
    // exit.
    SDL_ShowCursor(SDL_DISABLE);
    {
        SDL2::ShowCursorScope shown(SDL_ENABLE);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        // Scopes are destroyed in reverse order: hiddenAgain restores shown, then shown restores
        // hidden.
        SDL2::ShowCursorScope hiddenAgain(SDL_DISABLE);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    }
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(CursorScopesTest, CursorScopesOwnAndRestoreWhatTheDriverGives) {
    SDL2::SurfaceScope picture(8, 8, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* before = SDL_GetCursor();
    {
        SDL2::CursorScope cursor(picture.surface, 1, 1);
        SDL2::SetCursorScope current(cursor.cursor);
        // The driver may give no cursor, so the current cursor is compared only when one was made.
        if (cursor.cursor != nullptr) {
            EXPECT_EQ(SDL_GetCursor(), cursor.cursor);
        }
    }
    EXPECT_EQ(SDL_GetCursor(), before);
}

}  // namespace
