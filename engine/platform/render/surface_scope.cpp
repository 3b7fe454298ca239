/*
 * Makes SDL surfaces that free themselves: either an empty 32-bit surface, or a picture read
 * through a regular-file stream whose PNG header size is checked against the engine's limits
 * before SDL_image decodes it. Both constructors throw when no surface results.
 */
#include "engine/platform/render/surface_scope.hpp"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/platform/files/regular_file.hpp"
#include "engine/platform/render/picture_header.hpp"

namespace SDL2 {

namespace {

constexpr const char* kFromFile = "SDL2::SurfaceScope::SurfaceScope(const string&)";

/// Decodes the picture at path, refusing first what is no regular file or declares a size
/// beyond the engine's limit.
SDL_Surface* LoadPicture(const std::string& path) {
    SDL_RWops* stream = Movra::Platform::OpenRegularFileStream(path);
    if (stream == nullptr) {
        return nullptr;
    }
    // Only a stream with a readable PNG header is checked here; anything else goes to the decoder
    // unchecked. For example, 9000x10 is refused for its side and 8192x4096 for its 33554432
    // pixels.
    if (const auto size = ReadPngDeclaredSize(stream); size && !PictureSizeAllowed(*size)) {
        SDL_RWclose(stream);
        throw std::runtime_error(
            std::string(kFromFile) + " picture too large (" + std::to_string(size->width) + "x" +
            std::to_string(size->height) + "), limit " + std::to_string(kMaxPictureSide) +
            " pixels a side and " + std::to_string(kMaxPicturePixels) + " pixels in all: " + path);
    }
    // The 1 hands the stream to SDL_image, which closes it whatever the outcome.
    return IMG_Load_RW(stream, 1);
}

}  // namespace

SurfaceScope::SurfaceScope(int width, int height, Uint32 format)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)) {
    if (surface == nullptr) {
        throw std::runtime_error(std::string("SDL2::SurfaceScope::SurfaceScope(int, int, Uint32) "
                                             "SDL_CreateRGBSurfaceWithFormat(..) failed, error: ") +
                                 SDL_GetError());
    }
}

// A null from LoadPicture means the file could not be opened or could not be decoded, and both
// cases get this message.
SurfaceScope::SurfaceScope(const std::string& path) : surface(LoadPicture(path)) {
    if (surface == nullptr) {
        throw std::runtime_error(std::string(kFromFile) + " IMG_Load(" + path +
                                 ") failed, error: " + SDL_GetError());
    }
}

SurfaceScope::~SurfaceScope() {
    SDL_FreeSurface(surface);
}

}  // namespace SDL2
