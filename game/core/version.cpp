#include "game/core/version.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>

namespace {

/// The texts one after the other, as one null-terminated array made at compile time.
template <std::size_t... Sizes>
constexpr auto Joined(const char (&... parts)[Sizes]) {
    std::array<char, (Sizes + ... + 1) - sizeof...(Sizes)> joined{};
    std::size_t at = 0;
    ((std::copy_n(parts, Sizes - 1, joined.begin() + at), at += Sizes - 1), ...);
    return joined;
}

}  // namespace

// Kept in the program's read-only data for the operating system's version command to find.
[[gnu::used]] static constexpr auto kVersionTag =
    Joined("$VER: TiberVarnek ", Version::kVersion, " ", Version::kBuildDate);

namespace Version {

std::string VersionLine() {
    return std::string(kVersion) + " " + kBuildDate;
}

std::string CopyrightLine() {
    return std::string("(c) 2026 ") + kMaker;
}

}  // namespace Version

void PrintVersion() {
    std::cout << Version::kProgramName << " v" << Version::kVersion << " " << Version::kBuildDate
              << std::endl;
    std::cout << "Made by " << Version::kMaker << std::endl;
}
