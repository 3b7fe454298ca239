#include "engine/platform/audio/mixer_scope.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <iostream>
#include <stdexcept>
#include <string>

namespace SDL2 {

namespace {

bool OpenDevice() {
    // The machine's own sample order spares SDL a byte swap of every buffer.
    return Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) == 0;
}

/// Keeps ALSA's own reports off standard error while it lives. Without a sound card the ALSA
/// library writes a line for each step of the failed opening, a screenful before the one line
/// that says what it means for the game; SDL's error text still says why. SDL loads the library
/// only when ALSA is its driver, and nothing changes when it did not.
class AlsaReportsSilenced {
  public:
    AlsaReportsSilenced() { SetHandler(&Discard); }
    // ALSA's own handler is back once the opening is over.
    ~AlsaReportsSilenced() { SetHandler(nullptr); }
    AlsaReportsSilenced(const AlsaReportsSilenced&) = delete;
    AlsaReportsSilenced& operator=(const AlsaReportsSilenced&) = delete;

  private:
    // The shape ALSA calls its error handler with.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);

    static void Discard(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                        const char* /*format*/, ...) {}

    static void SetHandler(Handler handler) {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr) {
            return;
        }
        using SetErrorHandler = int (*)(Handler);
        const auto set =
            reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (set != nullptr) {
            set(handler);
        }
        dlclose(library);
    }
};

bool OpenDeviceQuietly() {
    const AlsaReportsSilenced silenced;
    return OpenDevice();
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
    if (OpenDeviceQuietly()) {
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
