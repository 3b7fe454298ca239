#pragma once

#include <string>

/// The program's name, version, build date and maker: the one place the banner, the version tag
/// in the executable and the main menu's footer take them from.
namespace Version {
inline constexpr char kProgramName[] = "Tiber Varnek";
inline constexpr char kVersion[] = "0.25.1";
inline constexpr char kBuildDate[] = "(27.03.2026)";
inline constexpr char kMaker[] = "Quillmark";

/// The version and the build date, "0.25.1 (27.03.2026)".
std::string VersionLine();
/// The maker's copyright, "(c) 2026 Quillmark".
std::string CopyrightLine();
}  // namespace Version

/// Writes the program's two-line banner to standard output.
void PrintVersion();
