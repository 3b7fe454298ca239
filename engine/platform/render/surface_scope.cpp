#include "engine/platform/render/surface_scope.hpp"

#include <SDL_image.h>

#include <stdexcept>

namespace SDL2 {

SurfaceScope::SurfaceScope(int width, int height, Uint32 format)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)) {
    if (surface == nullptr) {
        throw std::runtime_error(std::string("SDL2::SurfaceScope::SurfaceScope(int, int, Uint32) "
                                             "SDL_CreateRGBSurfaceWithFormat(..) failed, error: ") +
                                 SDL_GetError());
    }
}

SurfaceScope::SurfaceScope(const std::string& path) : surface(IMG_Load(path.c_str())) {
    if (surface == nullptr) {
        throw std::runtime_error("SDL2::SurfaceScope::SurfaceScope(const string&) IMG_Load(" +
                                 path + ") failed, error: " + SDL_GetError());
    }
}

SurfaceScope::~SurfaceScope() {
    SDL_FreeSurface(surface);
}

}  // namespace SDL2
