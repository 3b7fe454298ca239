#include "engine/platform/audio/mixer_scope.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <stdexcept>
#include <string>

namespace SDL2 {

namespace {

bool OpenDevice() {
    // The machine's own sample order spares SDL a byte swap of every buffer.
    return Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) == 0;
}

/// Opens the mixer on SDL's dummy driver, which takes every sound and plays it nowhere, so that
/// everything else runs as it would with a device. The driver is forced only for this opening:
/// the hint goes back to what the environment says.
bool OpenSilentDevice() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

}  // namespace

MixerScope::MixerScope() {
    if (OpenDevice()) {
        return;
    }
    // A machine without sound (no card, a remote session) still plays the game, silently.
    const std::string reason = SDL_GetError();
    if (!OpenSilentDevice()) {
        throw std::runtime_error(
            "SDL2::MixerScope::MixerScope() Mix_OpenAudio(..) failed, error: " + reason);
    }
    std::cerr << "No sound: Mix_OpenAudio(..) failed, error: " << reason
              << "; the game goes on without sound" << std::endl;
}

MixerScope::~MixerScope() {
    Mix_CloseAudio();
}

int MixerScope::AllocateChannels(int count) {
    return Mix_AllocateChannels(count);
}

std::string MixerScope::ToString() const {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::string text = "Opened audio at " + std::to_string(frequency) + " Hz " +
                       std::to_string(format & 0xFF) + " bit";
    if ((format & 0x100) != 0) {
        text += " (float)";
    }
    text += channels > 2 ? "surround" : channels == 2 ? "stereo" : "mono";
    text += ", total " + std::to_string(channels) + " channnels";
    return text;
}

std::ostream& operator<<(std::ostream& out, const MixerScope& mixer) {
    return out << mixer.ToString();
}

}  // namespace SDL2
