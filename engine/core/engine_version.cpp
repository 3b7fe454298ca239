/*
 * Prints the banner, version and date text, then the build revision in brackets, and flushes
 * standard output.
 */
#include "engine/core/engine_version.hpp"

#include <iostream>

#include "engine/core/build_revision.hpp"

namespace Movra {

void PrintEngineVersion() {
    std::cout << "('Agent Q-81 - 2D Engine')"
              << " v"
              << "0.21.3" << ' ' << "(27.03.2026)"
              << " [" << kBuildRevision << "]" << std::endl;
}

}  // namespace Movra
