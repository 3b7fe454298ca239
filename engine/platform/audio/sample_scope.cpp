#include "engine/platform/audio/sample_scope.hpp"

#include <stdexcept>

namespace SDL2 {

SampleScope::SampleScope(const std::string& path) : chunk(Mix_LoadWAV(path.c_str())) {
    if (chunk == nullptr) {
        throw std::runtime_error("SDL2::SampleScope::SampleScope(const string&) Mix_LoadWAV(" +
                                 path + ") failed, error: " + SDL_GetError());
    }
}

SampleScope::~SampleScope() {
    Mix_FreeChunk(chunk);
}

}  // namespace SDL2
