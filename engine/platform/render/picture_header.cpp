/*
 * Reads the width and height a PNG stream declares in its header without decoding the image, and
 * checks a declared size against the picture limits.
 */
#include "engine/platform/render/picture_header.hpp"

#include <algorithm>
#include <array>

namespace SDL2 {

namespace {

/// The 8-byte signature, then the first chunk's length (13) and type ("IHDR").
constexpr std::array<std::uint8_t, 16> kPngStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return (static_cast<std::uint32_t>(bytes[0]) << 24) |
           (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

}  // namespace

bool PictureSizeAllowed(const DeclaredSize& size) {
    // The product is taken in 64 bits so that two large sides cannot overflow before the pixel
    // limit is compared.
    return size.width <= kMaxPictureSide && size.height <= kMaxPictureSide &&
           static_cast<std::uint64_t>(size.width) * size.height <= kMaxPicturePixels;
}

std::optional<DeclaredSize> ReadPngDeclaredSize(SDL_RWops* stream) {
    const Sint64 start = SDL_RWtell(stream);
    std::array<std::uint8_t, kPngStart.size() + 8> header{};
    const std::size_t got = SDL_RWread(stream, header.data(), 1, header.size());
    // The stream goes back to where it was whatever the read gave, so a decoder can start from the
    // same place.
    SDL_RWseek(stream, start, RW_SEEK_SET);
    if (got != header.size() || !std::equal(kPngStart.begin(), kPngStart.end(), header.begin())) {
        return std::nullopt;
    }
    // These are the two 4-byte big-endian numbers after the 16 checked bytes; bytes 00 00 01 40
    // read as 320.
    return DeclaredSize{BigEndian(&header[16]), BigEndian(&header[20])};
}

}  // namespace SDL2
