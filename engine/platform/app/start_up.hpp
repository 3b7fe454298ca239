#pragma once

#include <SDL_version.h>

#include <string>

namespace Movra::Platform {

/// The versions of the three SDL libraries the program runs with.
struct LibraryVersions {
    SDL_version sdl;
    SDL_version image;
    SDL_version mixer;

    /// The versions of the libraries actually loaded, which may differ from the headers'.
    static LibraryVersions Linked();
    /// The oldest versions the engine is built and tested for.
    static LibraryVersions Minimum();
};

/// One line per library older than its minimum; empty when every library is new enough.
std::string DescribeTooOldLibraries(const LibraryVersions& linked);

/// Makes the directory that holds the program the current one, so that settings.json and
/// assets/ resolve beside it. Returns false, after a line on standard error, when it cannot.
bool EnterProgramDirectory();

/// Runs before anything reads settings.json or assets/: enters the program's directory and checks
/// the linked libraries. Returns false after showing a message box titled programName and writing
/// the problem to standard error when a library is too old; the program should then end.
bool StartUp(const std::string& programName,
             const LibraryVersions& linked = LibraryVersions::Linked());

}  // namespace Movra::Platform
