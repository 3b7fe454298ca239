#pragma once

#include <ostream>
#include <string>

namespace SDL2 {

/// Owns the opened audio device: 22050 Hz, signed 16-bit samples, stereo.
class MixerScope {
  public:
    /// Opens the device. When no device can be opened, says so in one line on standard error
    /// and opens SDL's silent dummy device instead; throws std::runtime_error only when even
    /// that fails.
    MixerScope();
    ~MixerScope();
    MixerScope(const MixerScope&) = delete;
    MixerScope& operator=(const MixerScope&) = delete;

    /// Asks for count mixing channels and returns how many are now allocated.
    int AllocateChannels(int count);
    /// The opened device described in one line, e.g. for the log.
    std::string ToString() const;
};

/// Writes the mixer's ToString.
std::ostream& operator<<(std::ostream& out, const MixerScope& mixer);

}  // namespace SDL2
