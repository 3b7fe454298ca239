#include "game/play/version.hpp"

#include <iostream>

// Kept in the program's read-only data for the operating system's version command to find.
[[gnu::used]] static const char kVersionTag[] = "$VER: TiberVarnek 0.25.1 (27.03.2026)";

void PrintVersion() {
    std::cout << Version::kProgramName << " v" << Version::kVersion << " " << Version::kBuildDate
              << std::endl;
    std::cout << "Made by the Tiber Varnek team" << std::endl;
}
