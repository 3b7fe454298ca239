/*
 * Each Music call forwards to the single audio manager, passing the track's own fade-in or
 * fade-out.
 */
#include "engine/resources/audio/music.hpp"

#include "engine/resources/audio/audio_manager.hpp"

namespace Movra::Resources {

Music::Music(Id id, const SDL2::MusicScope& music, int loop, int volume, int fadeIn)
    : AudioMediaBase(id, Type::Music, loop, volume, fadeIn, 0), music_(&music) {
    // Integer scaling to the mixer's range: volume 80 gives 80 × 128 / 100 = 102.
    Mix_VolumeMusic(volume * MIX_MAX_VOLUME / maxAudioVolume);
}

Music::~Music() {
    // Never creates the manager; without it no track of ours plays.
    if (Audio::AudioManagerCore* manager = Audio::AudioManager::Existing()) {
        manager->StopMusic(fadeOut);
    }
}

void Music::Play(bool restart) const {
    Audio::AudioManager::Instance().PlayMusic(*this, fadeIn, restart);
}

void Music::Stop() const {
    Audio::AudioManager::Instance().StopMusic(fadeOut);
}

void Music::Pause() const {
    Audio::AudioManager::Instance().PauseMusic();
}

void Music::Resume() const {
    Audio::AudioManager::Instance().ResumeMusic();
}

void Music::SetVolume() const {
    Audio::AudioManager::Instance().SetMusicVolumeOf(*this);
}

}  // namespace Movra::Resources
