#include "engine/platform/time/time_source.hpp"

#include <SDL.h>

namespace SDL2 {

namespace {

/// Reads and sleeps through SDL; needs no SDL_Init.
class SdlTimeSource final : public TimeSource {
  public:
    std::uint64_t GetTicks64() override { return SDL_GetTicks64(); }
    void Delay(std::uint32_t ms) override { SDL_Delay(ms); }
};

TimeSource* installed = nullptr;

}  // namespace

bool TimeSource::WaitEvent(SDL_Event& event, int timeoutMs) {
    // An error from the wait counts as a time-out.
    return SDL_WaitEventTimeout(&event, timeoutMs) == 1;
}

TimeSource& TimeSource::System() {
    static SdlTimeSource system;
    return system;
}

TimeSource& TimeSource::Current() {
    return installed != nullptr ? *installed : System();
}

TimeSource* TimeSource::Install(TimeSource* source) {
    TimeSource* previous = installed;
    installed = source;
    return previous;
}

}  // namespace SDL2
