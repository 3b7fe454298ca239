#include "engine/resources/audio/sound.hpp"

#include "engine/resources/audio/audio_manager.hpp"

namespace Movra::Resources {

Sound::Sound(Id id, const SDL2::SampleScope& sample, int loop, int volume, int fadeIn, int fadeOut)
    : AudioMediaBase(id, Type::Sound, loop, volume, fadeIn, fadeOut), sample_(&sample) {
    Mix_VolumeChunk(sample.chunk, volume * MIX_MAX_VOLUME / maxAudioVolume);
}

Sound::~Sound() {
    // Never creates the manager: a sound that was never played through it plays nowhere, and
    // after the manager's end there is nothing left to stop.
    if (Audio::AudioManagerCore* manager = Audio::AudioManager::Existing()) {
        manager->Stop(*this, fadeOut);
    }
}

void Sound::Play() const {
    Audio::AudioManager::Instance().Play(*this, fadeIn);
}

void Sound::Stop() const {
    Audio::AudioManager::Instance().Stop(*this, fadeOut);
}

bool Sound::IsPlaying() const {
    return Audio::AudioManager::Instance().IsPlaying(*this);
}

void Sound::SetVolume() const {
    Audio::AudioManager::Instance().SetVolume(*this);
}

void Sound::Pause() const {
    Audio::AudioManager::Instance().Pause(*this);
}

void Sound::Resume() const {
    Audio::AudioManager::Instance().Resume(*this);
}

}  // namespace Movra::Resources
