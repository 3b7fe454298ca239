#pragma once

#include <SDL.h>

#include <string>

namespace SDL2 {

/// Owns an SDL surface: made empty in a pixel format or loaded from a picture file.
class SurfaceScope {
  public:
    /// An empty 32-bit surface of the given size and pixel format.
    SurfaceScope(int width, int height, Uint32 format);
    /// The picture at path (PNG in this program).
    explicit SurfaceScope(const std::string& path);
    ~SurfaceScope();
    SurfaceScope(const SurfaceScope&) = delete;
    SurfaceScope& operator=(const SurfaceScope&) = delete;

    SDL_Surface* surface;
};

}  // namespace SDL2
