#pragma once

#include <SDL_mixer.h>

#include <string>

namespace SDL2 {

/// Owns a music stream loaded from a file.
class MusicScope {
  public:
    explicit MusicScope(const std::string& path);
    ~MusicScope();
    MusicScope(const MusicScope&) = delete;
    MusicScope& operator=(const MusicScope&) = delete;

    Mix_Music* music;
};

}  // namespace SDL2
