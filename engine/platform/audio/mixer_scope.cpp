#include "engine/platform/audio/mixer_scope.hpp"

#include <SDL_mixer.h>

#include <stdexcept>

namespace SDL2 {

MixerScope::MixerScope() {
    // The machine's own sample order spares SDL a byte swap of every buffer.
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) < 0) {
        throw std::runtime_error(
            std::string("SDL2::MixerScope::MixerScope() Mix_OpenAudio(..) failed, error: ") +
            SDL_GetError());
    }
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
