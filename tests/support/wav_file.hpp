/*
 * Writes a short WAV test file: a mono 16-bit PCM header and then one sine sample per frame. The
 * header is the standard 44 bytes, so the RIFF size field is 36 plus the data size.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

/// Writes a mono 16-bit PCM WAV file of a 440 Hz tone lasting ms milliseconds; an amplitude of 0
/// makes it silent.
inline void WriteToneWav(const std::filesystem::path& path, int ms, int rate = 22050,
                         double amplitude = 8000.0) {
    // Frame count is rate times ms over 1000; for example, 22050 Hz over 1000 ms gives 22050
    // frames and 44100 data bytes.
    const std::uint32_t frames = static_cast<std::uint32_t>(rate) * ms / 1000;
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    // The RIFF size counts every byte after these first eight: the 36 header bytes that follow
    // plus the samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    // The fmt chunk is 16 bytes: PCM format 1, one channel, the rate, the byte rate (rate × 2),
    // block align 2 and 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * 3.141592653589793 * 440.0 * i / rate;
        // The sine is scaled by amplitude, truncated to int16, and written as two little-endian
        // bytes.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * std::sin(phase))));
    }
}

}  // namespace TestSupport
