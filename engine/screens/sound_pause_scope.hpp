#pragma once

namespace Movra::Screens {

/// Pauses every sound channel for its lifetime, so that a screen shown over play (the pause
/// menu, the plan preview) hears nothing of it and play goes on where it stopped. The music is
/// not touched.
class SoundPauseScope {
  public:
    SoundPauseScope();
    ~SoundPauseScope();
    SoundPauseScope(const SoundPauseScope&) = delete;
    SoundPauseScope& operator=(const SoundPauseScope&) = delete;
};

}  // namespace Movra::Screens
