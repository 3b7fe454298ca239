#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace TestSupport {

/// A filled rectangle of a picture, colour as 0xAARRGGBB.
struct PngFill {
    int x;
    int y;
    int w;
    int h;
    std::uint32_t argb;
};

/// Writes a transparent PNG of the given size with the fills painted in order, creating its
/// folders.
inline void WritePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<PngFill>& fills = {}) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    SDL_FillRect(surface, nullptr, 0);
    for (const PngFill& fill : fills) {
        const SDL_Rect rect{fill.x, fill.y, fill.w, fill.h};
        SDL_FillRect(surface, &rect, fill.argb);
    }
    const int saved = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        throw std::runtime_error(SDL_GetError());
    }
}

}  // namespace TestSupport
