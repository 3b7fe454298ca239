#pragma once

#include <mutex>
#include <optional>
#include <unordered_set>

#include "engine/core/bimap.hpp"
#include "engine/platform/app/release_order.hpp"

namespace Movra::Resources {
class Sound;
class Music;
}  // namespace Movra::Resources

template <>
struct qm::TypeName<const Movra::Resources::Sound*> {
    static constexpr const char* value = "const Movra::Resources::Sound*";
};

namespace Movra::Audio {

/// The mixer volume (0 to 128) of a master volume and a resource volume, both percentages that
/// are clamped to 0..100 first, so a bad settings file can never give a channel a negative or
/// overflowing volume.
int MixerVolume(int master, int volume);

/// Plays sounds on free mixer channels and one music track, at two master volumes. It knows
/// which channel plays which sound; the mixer reports finished channels from its own thread, so
/// that knowledge is guarded by a mutex that is never held across a mixer call.
class AudioManagerCore {
  public:
    /// Volumes 100; registers the channel-finished callback and the manager's release step.
    AudioManagerCore();
    /// Halts every channel and unregisters the callback, unless the release step did already.
    ~AudioManagerCore();
    AudioManagerCore(const AudioManagerCore&) = delete;
    AudioManagerCore& operator=(const AudioManagerCore&) = delete;

    /// Plays sound from the beginning on the lowest free channel, first halting it where it
    /// plays already. Failures go to standard error, never to the caller.
    void Play(const Resources::Sound& sound, int fadeIn);
    /// Fades the sound's channel out over fadeOut ms, or halts it at once for 0.
    void Stop(const Resources::Sound& sound, int fadeOut);
    /// Halts the sound's channel at once and forgets the sound, without fade. Its owner calls
    /// this before the sound goes away: the manager knows sounds by address, and a later sound
    /// at the same address must not be taken for this one.
    void Halt(const Resources::Sound& sound);
    /// Whether the sound has a channel (playing or paused).
    bool IsPlaying(const Resources::Sound& sound);
    /// Applies the master effects volume and the sound's current volume to its channel.
    void SetVolume(const Resources::Sound& sound);
    void Pause(const Resources::Sound& sound);
    void Resume(const Resources::Sound& sound);

    /// Starts music; with restart false a track that plays already (or is paused) is only
    /// resumed, whichever it is.
    void PlayMusic(const Resources::Music& music, int fadeIn, bool restart);
    /// Fades the music out over fadeOut ms, or halts it at once for 0.
    void StopMusic(int fadeOut);
    void PauseMusic();
    void ResumeMusic();
    /// Whether music plays and is not paused.
    bool IsMusicPlaying() const;

    /// Stores the master effects volume and applies it to every playing sound.
    void SetSfxVolume(int volume);
    /// Stores the master music volume and applies it with the volume of the last started music.
    void SetMusicVolume(int volume);
    /// Applies the master music volume with the volume of music.
    void SetMusicVolumeOf(const Resources::Music& music);

    /// Pause, resume or halt every effects channel; the music goes on.
    void PauseAll();
    void ResumeAll();
    void HaltAll();

    /// The mixer's channel-finished callback: resets the channel's volume and forgets it.
    static void OnChannelFinished(int channel);

    /// The manager's step of the shutdown sequence: halts every channel and unregisters the
    /// callback. Until a mixer is open again, later calls do nothing.
    void Release();

    int GetSfxVolume() const { return sfxVolume; }
    int GetMusicVolume() const { return musicVolume; }
    int GetCurrentMusicVolume() const { return currentMusicVolume; }

  private:
    /// Whether mixer calls can be made; after Release, an open mixer registers the callback
    /// again.
    bool Ready();
    /// The channel of sound in the map, if it has one.
    std::optional<int> ChannelOf(const Resources::Sound& sound) const;
    /// The channel of sound, if the mixer still plays there; an entry whose channel has ended
    /// without the mixer reporting it is forgotten.
    std::optional<int> PlayingChannelOf(const Resources::Sound& sound);
    /// Halts sound's channel and waits, a bounded time, for the callback to forget it.
    void HaltAndForget(const Resources::Sound& sound, int channel);

    int sfxVolume = 100;
    int musicVolume = 100;
    int currentMusicVolume = 100;
    qm::bimap<int, const Resources::Sound*> channels;
    /// Channels that ended while not in the map: a very short sample can end between its play
    /// call and its entry.
    std::unordered_set<int> endedUnmapped;
    mutable std::mutex mutex;
    bool released = false;
    Platform::ReleaseRegistration releaseStep;
};

/// The accessor and the facades of the single audio manager.
class AudioManager {
  public:
    /// The manager, created on first use.
    static AudioManagerCore& Instance();
    /// The manager if it exists now, else nullptr; never creates it, and answers nullptr once
    /// it has been destroyed at exit.
    static AudioManagerCore* Existing();
    static void HaltAll();
    static void PauseAll();
    static void ResumeAll();
};

}  // namespace Movra::Audio
