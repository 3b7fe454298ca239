/*
 * Tests WaitForEscape and WaitForSpace. Each reads SDL's event queue until its key is pressed and
 * throws away every event read on the way, leaving later events queued. WaitForSpace also returns
 * on SDL_QUIT.
 */
#include "engine/platform/wait_for_key.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/sdl_events.hpp"

namespace {

using TestSupport::KeyEvent;
using TestSupport::PlainEvent;

class WaitForKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events left from an earlier test would otherwise be read by the waits.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    /// The key of the next queued event, or 0 when the queue is empty.
    static SDL_Keycode NextKey() {
        SDL_Event event;
        // 0 also results when the next event is not a key event, since its key field is read
        // either way.
        return SDL_PollEvent(&event) == 1 ? event.key.keysym.sym : 0;
    }
};

TEST_F(WaitForKeyTest, EscapeWaitDiscardsEverythingBeforeTheKeyDown) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a));
    // The Escape key-up is skipped; only a key-down ends the wait.
    Movra::Input::WaitForEscape();
    EXPECT_EQ(NextKey(), SDLK_a);
    EXPECT_EQ(NextKey(), 0);
}

TEST_F(WaitForKeyTest, SpaceWaitEndsOnSpaceOrQuit) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_b));
    Movra::Input::WaitForSpace();
    EXPECT_EQ(NextKey(), SDLK_b);

    Push(KeyEvent(SDL_KEYDOWN, SDLK_c));
    Push(PlainEvent(SDL_QUIT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_d));
    // c is taken and thrown away, and the quit ends the wait, leaving d queued.
    Movra::Input::WaitForSpace();
    EXPECT_EQ(NextKey(), SDLK_d);
}

}  // namespace
