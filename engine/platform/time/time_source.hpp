#pragma once

#include <cstdint>

namespace SDL2 {

/// Where the engine reads wall-clock milliseconds and sleeps. The game clock, the frame timer and
/// anything else that waits goes through here, so tests can step time exactly.
class TimeSource {
  public:
    virtual ~TimeSource() = default;

    /// Milliseconds since an arbitrary start, never going back (SDL_GetTicks64 by default).
    virtual std::uint64_t GetTicks64() = 0;
    /// Blocks for the given milliseconds (SDL_Delay by default).
    virtual void Delay(std::uint32_t ms) = 0;

    /// The source in force: SDL's own unless a test installed another.
    static TimeSource& Current();
    /// Makes source the one in force (nullptr restores SDL's) and returns the one it replaces.
    static TimeSource* Install(TimeSource* source);
    /// SDL's own clock and sleep.
    static TimeSource& System();
};

}  // namespace SDL2
