#pragma once

#include <SDL_mixer.h>

#include <string>

namespace SDL2 {

/// Owns a sound sample loaded from a file.
class SampleScope {
  public:
    explicit SampleScope(const std::string& path);
    ~SampleScope();
    SampleScope(const SampleScope&) = delete;
    SampleScope& operator=(const SampleScope&) = delete;

    Mix_Chunk* chunk;
};

}  // namespace SDL2
