/*
 * Checks the blocking waits against SDL's real event queue, which the EventQueueTest base empties
 * before each test. Events are queued before each wait is called, so the wait returns at once.
 * NextKey then shows what the wait consumed: every event up to and including the one that ended
 * it, and nothing after.
 */
#include "engine/platform/input/wait_for_key.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/event_queue_test.hpp"
#include "support/sdl_events.hpp"

namespace {

using TestSupport::KeyEvent;
using TestSupport::PlainEvent;

class WaitForKeyTest : public TestSupport::EventQueueTest {
  protected:
    /// The key of the next queued event, or 0 when the queue is empty.
    static SDL_Keycode NextKey() {
        SDL_Event event;
        // SDL_PollEvent returns 1 when it took an event, so a zero keycode signals an empty queue.
        return SDL_PollEvent(&event) == 1 ? event.key.keysym.sym : 0;
    }
};

TEST_F(WaitForKeyTest, EscapeWaitDiscardsEverythingBeforeTheKeyDown) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Movra::Input::WaitForEscape();
    EXPECT_EQ(NextKey(), SDLK_a);
    EXPECT_EQ(NextKey(), 0);
}

// Escape does not end WaitForSpace, and a quit event ends it just as space does.
TEST_F(WaitForKeyTest, SpaceWaitEndsOnSpaceOrQuit) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_b));
    Movra::Input::WaitForSpace();
    EXPECT_EQ(NextKey(), SDLK_b);

    Push(KeyEvent(SDL_KEYDOWN, SDLK_c));
    Push(PlainEvent(SDL_QUIT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_d));
    Movra::Input::WaitForSpace();
    EXPECT_EQ(NextKey(), SDLK_d);
}

}  // namespace
