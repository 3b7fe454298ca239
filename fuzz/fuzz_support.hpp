#pragma once

// Shared set-up of the description fuzz targets: a private working folder, silenced console
// streams (every rejected file is reported there), headless SDL and the fixed media files that
// the fuzzed descriptions describe.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/window_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "tests/support/png_file.hpp"
#include "tests/support/wav_file.hpp"

namespace FuzzSupport {

/// Swallows everything written to it, so millions of rejected files cost no memory.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

/// Makes a fresh temporary folder current and silences standard output and error, once.
inline void PrepareProcess() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "tv-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    std::filesystem::current_path(pattern);
    static NullBuffer sink;
    std::cerr.rdbuf(&sink);
    std::cout.rdbuf(&sink);
}

/// Writes the fuzzer's bytes as the file at path.
inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// A dummy-driver window and renderer for the whole process.
inline SDL2::RendererScope& Renderer() {
    static SDL2::RendererScope* renderer = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::abort();
        }
        static SDL2::WindowScope window("fuzz", Movra::Size(320, 200), false);
        static SDL2::RendererScope scope(window, Movra::Size(320, 200));
        return &scope;
    }();
    return *renderer;
}

/// An open mixer on the dummy audio driver for the whole process.
inline void OpenMixer() {
    static SDL2::MixerScope* mixer = [] {
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            std::abort();
        }
        static SDL2::MixerScope scope;
        return &scope;
    }();
    (void)mixer;
}

/// A 64 by 32 picture of four coloured 16-pixel columns, written once.
inline const std::string& FixedPng() {
    static const std::string path = [] {
        TestSupport::WritePng("fixed.png", 64, 32,
                              {{0, 0, 16, 32, 0xFFFF0000},
                               {16, 0, 16, 32, 0xFF00FF00},
                               {32, 0, 16, 32, 0xFF0000FF},
                               {48, 0, 16, 32, 0xFFFFFFFF}});
        return std::filesystem::absolute("fixed.png").string();
    }();
    return path;
}

/// A 20 ms tone, written once.
inline const std::string& FixedWav() {
    static const std::string path = [] {
        TestSupport::WriteToneWav("fixed.wav", 20);
        return std::filesystem::absolute("fixed.wav").string();
    }();
    return path;
}

/// One of the catalogue's audio description readers.
using AudioDescriptionReader = void (Movra::Resources::ResourceManagerCore::*)(
    const std::string& media, const std::string& description,
    const Movra::Resources::ResourceManagerCore::GroupSet& groups);

/// Feeds the fuzzer's bytes to reader as the description of the fixed WAV, on an open mixer.
inline void ReadAudioDescription(const std::uint8_t* data, std::size_t size,
                                 AudioDescriptionReader reader) {
    PrepareProcess();
    OpenMixer();
    const std::string& wav = FixedWav();
    WriteInput("fixed.json", data, size);
    Movra::Resources::ResourceManagerCore catalogue;
    try {
        (catalogue.*reader)(wav, "fixed.json", {"ui"});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    catalogue.Release();
}

}  // namespace FuzzSupport
