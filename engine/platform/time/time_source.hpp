#pragma once

#include <SDL_events.h>

#include <cstdint>

namespace SDL2 {

/// Where the engine reads wall-clock milliseconds, sleeps and waits for events. The game clock,
/// the frame timer, the fades and the event pump all go through here, so tests can step time
/// exactly and run a screen's loop without a real wait.
class TimeSource {
  public:
    virtual ~TimeSource() = default;

    /// Milliseconds since an arbitrary start, never going back (SDL_GetTicks64 by default).
    virtual std::uint64_t GetTicks64() = 0;
    /// Blocks for the given milliseconds (SDL_Delay by default).
    virtual void Delay(std::uint32_t ms) = 0;
    /// Waits up to timeoutMs for one event and takes it into event; false when none arrived in
    /// time. SDL_WaitEventTimeout unless a source answers otherwise.
    virtual bool WaitEvent(SDL_Event& event, int timeoutMs);

    /// The source in force: SDL's own unless a test installed another.
    static TimeSource& Current();
    /// Makes source the one in force (nullptr restores SDL's) and returns the one it replaces.
    static TimeSource* Install(TimeSource* source);
    /// SDL's own clock and sleep.
    static TimeSource& System();
};

}  // namespace SDL2
