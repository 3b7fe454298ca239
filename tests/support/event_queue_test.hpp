#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace TestSupport {

/// SDL's real event queue, emptied before each test.
class EventQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    /// Queues event; a test failure when SDL refuses it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
};

}  // namespace TestSupport
