#include "engine/platform/audio/music_scope.hpp"

#include <stdexcept>

namespace SDL2 {

MusicScope::MusicScope(const std::string& path) : music(Mix_LoadMUS(path.c_str())) {
    if (music == nullptr) {
        throw std::runtime_error("SDL2::MusicScope::MusicScope(const string&) Mix_LoadMUS(" + path +
                                 ") failed, error: " + SDL_GetError());
    }
}

MusicScope::~MusicScope() {
    Mix_FreeMusic(music);
}

}  // namespace SDL2
