/*
 * Checks at launch that the SDL, SDL_image and SDL_mixer libraries loaded at run time are no older
 * than their minimums, and moves the process into the program's own directory. StartUp first calls
 * EnterProgramDirectory, whose failure is only logged, then gathers DescribeTooOldLibraries, which
 * joins one CheckOne line per library. An empty report means every library passed.
 */
#include "engine/platform/app/start_up.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <tuple>

namespace Movra::Platform {

namespace {

// Compares major, then minor, then patch, like a tuple: 2.25.9 against 2.26.0 is older because 25
// < 26, whatever the patch.
bool IsOlder(const SDL_version& version, const SDL_version& minimum) {
    // Not SDL_VERSIONNUM: it gives each minor version only a hundred numbers.
    return std::tie(version.major, version.minor, version.patch) <
           std::tie(minimum.major, minimum.minor, minimum.patch);
}

std::string VersionText(const SDL_version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

// Returns an empty string when the library is new enough, so the joined report is empty only when
// all three pass.
std::string CheckOne(const char* name, const SDL_version& linked, const SDL_version& minimum) {
    if (!IsOlder(linked, minimum)) {
        return {};
    }
    return std::string(name) + " " + VersionText(linked) + " is too old, version " +
           VersionText(minimum) + " or newer is needed\n";
}

}  // namespace

LibraryVersions LibraryVersions::Linked() {
    LibraryVersions versions{};
    SDL_GetVersion(&versions.sdl);
    versions.image = *IMG_Linked_Version();
    versions.mixer = *Mix_Linked_Version();
    return versions;
}

LibraryVersions LibraryVersions::Minimum() {
    // Listed in member order: SDL, SDL_image, SDL_mixer.
    return {{2, 26, 0}, {2, 6, 0}, {2, 6, 0}};
}

std::string DescribeTooOldLibraries(const LibraryVersions& linked) {
    const LibraryVersions minimum = LibraryVersions::Minimum();
    return CheckOne("SDL2", linked.sdl, minimum.sdl) +
           CheckOne("SDL2_image", linked.image, minimum.image) +
           CheckOne("SDL2_mixer", linked.mixer, minimum.mixer);
}

bool EnterProgramDirectory() {
    // SDL hands back a string the caller owns; it is copied into directory before SDL_free
    // releases it.
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        std::cerr << "Cannot find the program's directory: " << SDL_GetError() << std::endl;
        return false;
    }
    const std::filesystem::path directory(base);
    SDL_free(base);
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing.
    std::filesystem::current_path(directory, error);
    if (error) {
        std::cerr << "Cannot enter the program's directory " << directory.string() << ": "
                  << error.message() << std::endl;
        return false;
    }
    return true;
}

bool StartUp(const std::string& programName, const LibraryVersions& linked) {
    // Without its own directory the program still runs from wherever it was started.
    EnterProgramDirectory();
    const std::string problems = DescribeTooOldLibraries(linked);
    if (problems.empty()) {
        return true;
    }
    // Flushed first, because the message box waits until the user closes it.
    std::cerr << problems << std::flush;
    // Works without SDL_Init; without a display it fails and the console line is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, programName.c_str(), problems.c_str(), nullptr);
    return false;
}

}  // namespace Movra::Platform
