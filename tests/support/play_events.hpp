#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/app/app_context.hpp"
#include "support/manual_time.hpp"
#include "support/sdl_events.hpp"

namespace TestSupport {

/// A key-down or key-up of key as the game window sends it: scancode and symbol set, no repeat.
inline SDL_Event WindowKeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event event = KeyEvent(type, key);
    event.key.windowID = SDL_GetWindowID(AppContext::Instance().window.window);
    return event;
}

/// Queues an event for the next pump; a test failure when SDL refuses it.
inline void PushEvent(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void PushKeyDown(SDL_Keycode key) {
    PushEvent(WindowKeyEvent(SDL_KEYDOWN, key));
}

inline void PushKeyUp(SDL_Keycode key) {
    PushEvent(WindowKeyEvent(SDL_KEYUP, key));
}

/// The window's close.
inline void PushQuit() {
    PushEvent(PlainEvent(SDL_QUIT));
}

/// Hands the event pump one batch per wait from now on, so that a screen whose keys act on
/// what is held sees each press and release in a pass of its own; once the batches are used
/// up the waits queue nothing. Install it when the screen starts (the start hook): installed
/// earlier, the caller's own pump would take the batches.
inline void FeedBatches(ManualTime& time, std::vector<std::vector<SDL_Event>> batches) {
    auto next = std::make_shared<std::size_t>(0);
    time.onWait = [next, batches = std::move(batches)] {
        if (*next < batches.size()) {
            for (const SDL_Event& event : batches[(*next)++]) {
                PushEvent(event);
            }
        }
    };
}

/// The batches of a press and a release of each key in turn.
inline std::vector<std::vector<SDL_Event>> Taps(std::initializer_list<SDL_Keycode> keys) {
    std::vector<std::vector<SDL_Event>> batches;
    for (const SDL_Keycode key : keys) {
        batches.push_back({WindowKeyEvent(SDL_KEYDOWN, key)});
        batches.push_back({WindowKeyEvent(SDL_KEYUP, key)});
    }
    return batches;
}

}  // namespace TestSupport
