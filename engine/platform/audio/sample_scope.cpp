#include "engine/platform/audio/sample_scope.hpp"

#include <stdexcept>

#include "engine/platform/files/regular_file.hpp"

namespace SDL2 {

namespace {

/// Only a regular file is decoded: a FIFO would block and a device would never end.
Mix_Chunk* Load(const std::string& path) {
    SDL_RWops* stream = Movra::Platform::OpenRegularFileStream(path);
    return stream == nullptr ? nullptr : Mix_LoadWAV_RW(stream, 1);
}

}  // namespace

SampleScope::SampleScope(const std::string& path) : chunk(Load(path)) {
    if (chunk == nullptr) {
        throw std::runtime_error("SDL2::SampleScope::SampleScope(const string&) Mix_LoadWAV(" +
                                 path + ") failed, error: " + SDL_GetError());
    }
}

SampleScope::~SampleScope() {
    Mix_FreeChunk(chunk);
}

}  // namespace SDL2
