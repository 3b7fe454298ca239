#include "engine/resources/audio/audio_manager.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <utility>
#include <vector>

#include "engine/resources/audio/music.hpp"
#include "engine/resources/audio/sound.hpp"

namespace Movra::Audio {

namespace {

constexpr const char* kPlaySignature =
    "void Movra::Audio::AudioManagerCore::Play(const Movra::Resources::Sound&, int)";
constexpr const char* kPlayMusicSignature =
    "void Movra::Audio::AudioManagerCore::PlayMusic(const Movra::Resources::Music&, int, bool)";

/// How long Play waits for a halted channel to be reported as finished.
constexpr Uint64 kHaltWaitMs = 100;

/// The living manager, read by the mixer's thread; null before its construction and after its
/// destruction, so neither the callback nor a late destructor reaches a dead manager.
std::atomic<AudioManagerCore*> live{nullptr};

bool MixerOpen() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

/// Halts channel (-1: every channel) and leaves it at full volume. SDL_mixer puts a channel
/// halted while fading back to its volume from before the fade after reporting the end, which
/// would undo the callback's reset.
void HaltChannel(int channel) {
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
}

}  // namespace

int MixerVolume(int master, int volume) {
    master = std::clamp(master, 0, 100);
    volume = std::clamp(volume, 0, 100);
    return master * volume * MIX_MAX_VOLUME / 10000;
}

AudioManagerCore::AudioManagerCore()
    : releaseStep(Platform::ReleaseStage::Audio, [this] { Release(); }) {
    live = this;
    Mix_ChannelFinished(&AudioManagerCore::OnChannelFinished);
}

AudioManagerCore::~AudioManagerCore() {
    // A closed mixer has freed its channels: calling into them then would touch freed memory.
    if (!released && MixerOpen()) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
    }
    live = nullptr;
}

bool AudioManagerCore::Ready() {
    if (!MixerOpen()) {
        return false;
    }
    if (released) {
        Mix_ChannelFinished(&AudioManagerCore::OnChannelFinished);
        released = false;
    }
    return true;
}

void AudioManagerCore::Release() {
    if (released) {
        return;
    }
    if (MixerOpen()) {
        HaltChannel(-1);
        // Returns only once no callback runs: the mixer holds its lock around every callback.
        Mix_ChannelFinished(nullptr);
    }
    {
        std::lock_guard lock(mutex);
        channels.clear();
        endedUnmapped.clear();
    }
    released = true;
}

std::optional<int> AudioManagerCore::ChannelOf(const Resources::Sound& sound) const {
    std::lock_guard lock(mutex);
    return channels.findByValue(&sound);
}

std::optional<int> AudioManagerCore::PlayingChannelOf(const Resources::Sound& sound) {
    const std::optional<int> channel = ChannelOf(sound);
    if (!channel || Mix_Playing(*channel) != 0) {
        return channel;
    }
    // SDL_mixer does not report the end of a repeated sample that runs out within one mixing
    // buffer. A channel that has ended for any reason is free, so the entry is done with; a
    // report still under way finds nothing left to erase.
    {
        std::lock_guard lock(mutex);
        if (channels.findByKey(*channel) == &sound) {
            channels.eraseByKey(*channel);
        }
    }
    Mix_Volume(*channel, MIX_MAX_VOLUME);
    return std::nullopt;
}

void AudioManagerCore::HaltAndForget(const Resources::Sound& sound, int channel) {
    HaltChannel(channel);
    // The halt runs the callback on this thread, so this normally ends at the first test; a
    // callback that never comes must not hang the game.
    const Uint64 start = SDL_GetTicks64();
    while (ChannelOf(sound).has_value()) {
        if (SDL_GetTicks64() - start >= kHaltWaitMs) {
            {
                std::lock_guard lock(mutex);
                channels.eraseByKey(channel);
            }
            Mix_Volume(channel, MIX_MAX_VOLUME);
            std::cerr << kPlaySignature << ": no end reported for halted channel " << channel
                      << ", entry removed!" << std::endl;
            return;
        }
        SDL_Delay(1);
    }
}

void AudioManagerCore::Play(const Resources::Sound& sound, int fadeIn) {
    if (!Ready()) {
        return;
    }
    if (const std::optional<int> playing = PlayingChannelOf(sound)) {
        HaltAndForget(sound, *playing);
    }
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        std::cerr << kPlaySignature << ": no free channel to play sample!" << std::endl;
        return;
    }
    // The mixer may have marked the channel free but not yet finished reporting its end, or
    // may still be running the fade of the sound that ended there. Halting the free channel
    // waits for the report (the mixer makes it under its own lock, which the halt takes too)
    // and drops the fade, so neither can touch the new sound's volume or be taken for its end.
    HaltChannel(channel);
    {
        std::lock_guard lock(mutex);
        endedUnmapped.erase(channel);
    }
    Mix_Volume(channel, MixerVolume(sfxVolume, sound.volume));
    Mix_Chunk* chunk = sound.GetSample().chunk;
    const int started = fadeIn > 0 ? Mix_FadeInChannel(channel, chunk, sound.loop, fadeIn)
                                   : Mix_PlayChannel(channel, chunk, sound.loop);
    if (started < 0) {
        std::cerr << kPlaySignature << ": error to play sample!" << std::endl;
        return;
    }
    std::lock_guard lock(mutex);
    // The mixer has just started this sound here, so any entry left for the channel is stale.
    channels.eraseByKey(started);
    channels.insert(started, &sound);
    if (endedUnmapped.erase(started) > 0) {
        // So short that it ended before it was entered.
        channels.eraseByKey(started);
    }
}

void AudioManagerCore::Stop(const Resources::Sound& sound, int fadeOut) {
    if (!Ready()) {
        return;
    }
    if (const std::optional<int> channel = PlayingChannelOf(sound)) {
        if (fadeOut > 0) {
            Mix_FadeOutChannel(*channel, fadeOut);
        } else {
            HaltChannel(*channel);
        }
    }
}

void AudioManagerCore::Halt(const Resources::Sound& sound) {
    if (!Ready()) {
        // Without a mixer there is nothing to halt, but the address must still be forgotten.
        std::lock_guard lock(mutex);
        if (const std::optional<int> channel = channels.findByValue(&sound)) {
            channels.eraseByKey(*channel);
        }
        return;
    }
    if (const std::optional<int> channel = PlayingChannelOf(sound)) {
        HaltAndForget(sound, *channel);
    }
}

bool AudioManagerCore::IsPlaying(const Resources::Sound& sound) {
    if (!MixerOpen()) {
        return ChannelOf(sound).has_value();
    }
    return PlayingChannelOf(sound).has_value();
}

void AudioManagerCore::SetVolume(const Resources::Sound& sound) {
    if (!Ready()) {
        return;
    }
    if (const std::optional<int> channel = PlayingChannelOf(sound)) {
        Mix_Volume(*channel, MixerVolume(sfxVolume, sound.volume));
    }
}

void AudioManagerCore::Pause(const Resources::Sound& sound) {
    if (!Ready()) {
        return;
    }
    if (const std::optional<int> channel = PlayingChannelOf(sound)) {
        Mix_Pause(*channel);
    }
}

void AudioManagerCore::Resume(const Resources::Sound& sound) {
    if (!Ready()) {
        return;
    }
    if (const std::optional<int> channel = PlayingChannelOf(sound)) {
        Mix_Resume(*channel);
    }
}

void AudioManagerCore::PlayMusic(const Resources::Music& music, int fadeIn, bool restart) {
    currentMusicVolume = music.volume;
    if (!Ready()) {
        return;
    }
    if (restart) {
        Mix_HaltMusic();
    } else if (Mix_PlayingMusic() != 0) {
        Mix_ResumeMusic();
        return;
    }
    Mix_Music* stream = music.GetMusic().music;
    const int started = fadeIn != 0 ? Mix_FadeInMusicPos(stream, music.loop, fadeIn, 0.0)
                                    : Mix_PlayMusic(stream, music.loop);
    if (started < 0) {
        std::cerr << kPlayMusicSignature << ": error to play music!" << std::endl;
    }
}

void AudioManagerCore::StopMusic(int fadeOut) {
    if (!Ready()) {
        return;
    }
    if (fadeOut > 0) {
        Mix_FadeOutMusic(fadeOut);
    } else {
        Mix_HaltMusic();
    }
}

void AudioManagerCore::PauseMusic() {
    if (Ready()) {
        Mix_PauseMusic();
    }
}

void AudioManagerCore::ResumeMusic() {
    if (Ready()) {
        Mix_ResumeMusic();
    }
}

bool AudioManagerCore::IsMusicPlaying() const {
    return MixerOpen() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioManagerCore::SetSfxVolume(int volume) {
    sfxVolume = volume;
    if (!Ready()) {
        return;
    }
    std::vector<std::pair<int, int>> voices;
    {
        std::lock_guard lock(mutex);
        for (const auto& [channel, sound] : channels) {
            voices.emplace_back(channel, sound->volume);
        }
    }
    for (const auto& [channel, soundVolume] : voices) {
        if (Mix_Playing(channel) != 0) {
            Mix_Volume(channel, MixerVolume(sfxVolume, soundVolume));
        }
    }
}

void AudioManagerCore::SetMusicVolume(int volume) {
    musicVolume = volume;
    if (Ready()) {
        Mix_VolumeMusic(MixerVolume(musicVolume, currentMusicVolume));
    }
}

void AudioManagerCore::SetMusicVolumeOf(const Resources::Music& music) {
    if (Ready()) {
        Mix_VolumeMusic(MixerVolume(musicVolume, music.volume));
    }
}

void AudioManagerCore::PauseAll() {
    if (Ready()) {
        Mix_Pause(-1);
    }
}

void AudioManagerCore::ResumeAll() {
    if (Ready()) {
        Mix_Resume(-1);
    }
}

void AudioManagerCore::HaltAll() {
    if (Ready()) {
        HaltChannel(-1);
    }
}

void AudioManagerCore::OnChannelFinished(int channel) {
    AudioManagerCore* manager = live;
    if (manager == nullptr) {
        return;
    }
    // Before the mutex: no mixer call is made while it is held.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    std::lock_guard lock(manager->mutex);
    if (!manager->channels.eraseByKey(channel)) {
        manager->endedUnmapped.insert(channel);
    }
}

AudioManagerCore& AudioManager::Instance() {
    static AudioManagerCore instance;
    return instance;
}

AudioManagerCore* AudioManager::Existing() {
    return live;
}

void AudioManager::HaltAll() {
    Instance().HaltAll();
}

void AudioManager::PauseAll() {
    Instance().PauseAll();
}

void AudioManager::ResumeAll() {
    Instance().ResumeAll();
}

}  // namespace Movra::Audio
