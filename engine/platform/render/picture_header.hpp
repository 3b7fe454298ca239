#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace SDL2 {

/// The size a picture file declares before any of its pixels.
struct DeclaredSize {
    std::uint32_t width;
    std::uint32_t height;
};

/// The largest picture the engine loads: no real sprite sheet comes near it, and decoding a
/// larger one costs memory and time out of all proportion before anything could refuse it.
constexpr std::uint32_t kMaxPictureSide = 8192;
constexpr std::uint64_t kMaxPicturePixels = 16777216;

/// Whether a picture of this size stays within both limits.
bool PictureSizeAllowed(const DeclaredSize& size);

/// The width and height in the header of a PNG stream, read without decoding anything; empty
/// when the stream does not start with a PNG signature and header. The stream is left where it
/// was.
std::optional<DeclaredSize> ReadPngDeclaredSize(SDL_RWops* stream);

}  // namespace SDL2
