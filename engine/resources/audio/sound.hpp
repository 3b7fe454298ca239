#pragma once

#include "engine/platform/audio/sample_scope.hpp"
#include "engine/resources/audio/audio_media_base.hpp"

namespace Movra::Resources {

/// A sound effect: a sample of the catalogue played through the audio manager with this
/// sound's repetitions, volume and fades. A copy is a sound of its own that plays, stops and
/// changes volume independently of the original.
class Sound : public AudioMediaBase {
  public:
    /// Sets the sample's own volume to volume × 128 / 100; the sound constructed last from a
    /// sample decides it.
    Sound(Id id, const SDL2::SampleScope& sample, int loop, int volume, int fadeIn, int fadeOut);
    Sound(const Sound&) = default;
    /// Stops this sound with its fade-out if it plays.
    ~Sound() override;

    /// Plays from the beginning, restarting it when it already plays.
    void Play() const;
    /// Stops it with its fade-out.
    void Stop() const;
    bool IsPlaying() const;
    /// Applies the current volume to the channel that plays it.
    void SetVolume() const;
    void Pause() const;
    void Resume() const;

    const SDL2::SampleScope& GetSample() const { return *sample_; }

  private:
    const SDL2::SampleScope* sample_;
};

}  // namespace Movra::Resources
