#pragma once

#include "engine/platform/audio/music_scope.hpp"
#include "engine/resources/audio/audio_media_base.hpp"

namespace Movra::Resources {

/// A music track: a stream of the catalogue played through the audio manager, one track at a
/// time. It has no fade-out: it always stops at once.
class Music : public AudioMediaBase {
  public:
    /// Sets the mixer's music volume to volume × 128 / 100.
    Music(Id id, const SDL2::MusicScope& music, int loop, int volume, int fadeIn);
    // Destroying a music halts whatever track plays, so a stray copy would cut the music.
    Music(const Music&) = delete;
    /// Halts the mixer's music, whichever track it plays.
    ~Music() override;

    /// Starts the track, or with restart false resumes whatever track plays already.
    void Play(bool restart) const;
    /// Halts the music.
    void Stop() const;
    void Pause() const;
    void Resume() const;
    /// Sets the mixer's music volume from the master music volume and this track's volume.
    void SetVolume() const;

    const SDL2::MusicScope& GetMusic() const { return *music_; }

  private:
    const SDL2::MusicScope* music_;
};

}  // namespace Movra::Resources
