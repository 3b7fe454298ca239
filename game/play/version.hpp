#pragma once

/// The program's name, version and build date as the banner and the window title show them.
namespace Version {
inline constexpr const char* kProgramName = "Tiber Varnek";
inline constexpr const char* kVersion = "0.25.1";
inline constexpr const char* kBuildDate = "(27.03.2026)";
}  // namespace Version

/// Writes the program's two-line banner to standard output.
void PrintVersion();
