#pragma once

#include "engine/core/geometry/position.hpp"
#include "engine/resources/object.hpp"

namespace Movra::Resources {

/// The largest volume of an audio resource, in percent.
inline constexpr int maxAudioVolume = 100;

/// What sounds and music share: how they repeat, their volume ceiling and current volume, and
/// their fade times. Audio resources have no size, anchor or collider.
class AudioMediaBase : public Object {
  public:
    /// Stores the fields with volume = maxVolume, then checks loop (>= -1) and maxVolume
    /// (1 to maxAudioVolume), throwing std::invalid_argument.
    AudioMediaBase(Id id, Type type, int loop, int maxVolume, int fadeIn, int fadeOut);
    AudioMediaBase(const AudioMediaBase&) = default;
    AudioMediaBase& operator=(const AudioMediaBase&) = delete;

    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    Position GetAnchor() const override { return {0, 0}; }

    /// Returns when 0 <= value <= maxVolume, else throws std::invalid_argument.
    void validateVolume(int value) const;

    /// The mixer's repetition count: -1 repeats endlessly.
    const int loop;
    /// The volume ceiling in percent.
    const int maxVolume;
    /// The current volume in percent; a holder of its own copy may change it after checking it
    /// with validateVolume.
    int volume;
    /// Fade-in time in milliseconds; 0 starts at full volume.
    const int fadeIn;
    /// Fade-out time in milliseconds; 0 stops at once.
    const int fadeOut;
};

}  // namespace Movra::Resources
