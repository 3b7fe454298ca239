#include "engine/platform/audio/music_scope.hpp"

#include <stdexcept>

#include "engine/platform/files/regular_file.hpp"

namespace SDL2 {

namespace {

/// Only a regular file is decoded: a FIFO would block and a device would never end.
Mix_Music* Load(const std::string& path) {
    SDL_RWops* stream = Movra::Platform::OpenRegularFileStream(path);
    return stream == nullptr ? nullptr : Mix_LoadMUS_RW(stream, 1);
}

}  // namespace

MusicScope::MusicScope(const std::string& path) : music(Load(path)) {
    if (music == nullptr) {
        throw std::runtime_error("SDL2::MusicScope::MusicScope(const string&) Mix_LoadMUS(" + path +
                                 ") failed, error: " + SDL_GetError());
    }
}

MusicScope::~MusicScope() {
    Mix_FreeMusic(music);
}

}  // namespace SDL2
