#pragma once

// Shared set-up of the description fuzz targets: a private folder for their files, silenced
// console streams (every rejected file is reported there), headless SDL and the fixed media files
// that the fuzzed descriptions describe. The current folder is never changed: the fuzzer reads
// and writes its corpus by the paths it was given, relative ones too.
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
#include "engine/platform/app/settings_manager.hpp"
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

/// A fresh temporary folder for the process's files, made once.
inline const std::filesystem::path& PrivateFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// The absolute path of a file of the private folder.
inline std::string InPrivateFolder(const std::string& name) {
    return (PrivateFolder() / name).string();
}

/// Makes the private folder and silences standard output and error, once.
inline void PrepareProcess() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PrivateFolder();
    static NullBuffer sink;
    std::cerr.rdbuf(&sink);
    std::cout.rdbuf(&sink);
}

/// Writes the fuzzer's bytes as the file at path.
inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// Writes text as a file of the private folder and returns its path.
inline std::string WriteText(const char* name, const char* text) {
    std::string path = InPrivateFolder(name);
    WriteInput(path, reinterpret_cast<const std::uint8_t*>(text),
               std::char_traits<char>::length(text));
    return path;
}

/// The game's 320 by 200 logical screen in the settings, which layouts and cameras read.
inline void UseLogicalScreen() {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.logicalWidth = 320;
    settings.logicalHeight = 200;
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
        std::string png = InPrivateFolder("fixed.png");
        TestSupport::WritePng(png, 64, 32,
                              {{0, 0, 16, 32, 0xFFFF0000},
                               {16, 0, 16, 32, 0xFF00FF00},
                               {32, 0, 16, 32, 0xFF0000FF},
                               {48, 0, 16, 32, 0xFFFFFFFF}});
        return png;
    }();
    return path;
}

/// A 20 ms tone, written once.
inline const std::string& FixedWav() {
    static const std::string path = [] {
        std::string wav = InPrivateFolder("fixed.wav");
        TestSupport::WriteToneWav(wav, 20);
        return wav;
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
    const std::string description = InPrivateFolder("fixed.json");
    WriteInput(description, data, size);
    Movra::Resources::ResourceManagerCore catalogue;
    try {
        (catalogue.*reader)(wav, description, {"ui"});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    catalogue.Release();
}

}  // namespace FuzzSupport
