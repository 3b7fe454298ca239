#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

/// The header of a PNG written byte by byte, so that it can declare any size.
struct RawPngHeader {
    std::uint32_t width;
    std::uint32_t height;
    /// 1, 2, 4, 8 or 16.
    std::uint8_t bitDepth = 1;
    /// 0 grey, 2 RGB, 4 grey and alpha, 6 RGBA.
    std::uint8_t colourType = 0;
};

namespace RawPngDetail {

inline void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

inline void PutChunk(std::ofstream& out, const char* type, const std::string& data) {
    std::string chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += type;
    chunk += data;
    const auto* typeAndData = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    PutBigEndian(chunk, static_cast<std::uint32_t>(
                            crc32(0, typeAndData, static_cast<uInt>(chunk.size() - 4))));
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

}  // namespace RawPngDetail

/// Writes a PNG of the given header whose pixel data holds only its first rows rows, all zero:
/// with rows equal to the height it is a complete, valid picture. The rows are compressed as
/// they are made, so a picture of billions of pixels costs a few hundred kilobytes and no memory.
inline void WriteZeroPng(const std::filesystem::path& path, const RawPngHeader& header,
                         std::uint32_t rows) {
    std::ofstream out(path, std::ios::binary);
    out.write("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    RawPngDetail::PutBigEndian(ihdr, header.width);
    RawPngDetail::PutBigEndian(ihdr, header.height);
    ihdr += static_cast<char>(header.bitDepth);
    ihdr += static_cast<char>(header.colourType);
    ihdr += std::string(3, '\0');  // deflate, adaptive filters, no interlace
    RawPngDetail::PutChunk(out, "IHDR", ihdr);

    const int channels = header.colourType == 2   ? 3
                         : header.colourType == 4 ? 2
                         : header.colourType == 6 ? 4
                                                  : 1;
    const std::uint64_t rowBits = std::uint64_t{header.width} * channels * header.bitDepth;
    // Each row starts with its filter type, 0.
    const std::vector<Bytef> row(1 + (rowBits + 7) / 8, 0);
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) {
        throw std::runtime_error("deflateInit failed");
    }
    std::string compressed;
    std::vector<Bytef> buffer(1 << 16);
    const auto pump = [&](int flush) {
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<const char*>(buffer.data()),
                              buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    for (std::uint32_t r = 0; r < rows; ++r) {
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        pump(Z_NO_FLUSH);
    }
    pump(Z_FINISH);
    deflateEnd(&stream);
    RawPngDetail::PutChunk(out, "IDAT", compressed);
    RawPngDetail::PutChunk(out, "IEND", "");
}

}  // namespace TestSupport
