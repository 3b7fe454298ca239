#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/app/settings_manager.hpp"

/// The program's arguments, applied to the settings as they are read.
class CommandLine {
  public:
    /// Publishes the application name and logical size to the settings manager, applies the
    /// defaults when no settings file was read, then the options; prints usage or errors.
    CommandLine(int argc, char** argv, const std::string& appName,
                const std::optional<Movra::Settings::SettingsData>& defaults, int logicalWidth,
                int logicalHeight);
    /// The same with the settings given explicitly, so tests can use a manager of their own.
    CommandLine(Movra::Settings::SettingsManagerCore& settings, int argc, char** argv,
                const std::string& appName,
                const std::optional<Movra::Settings::SettingsData>& defaults, int logicalWidth,
                int logicalHeight);

    /// An unrecognised option ended the scan.
    bool HasError() const { return error_; }
    /// The usage was printed; the program should end.
    bool ShouldExit() const { return exit_; }
    /// The next argument, or an empty string after the last one.
    std::string NextArgument();
    /// Writes the usage text to standard output.
    void PrintUsage() const;

  private:
    void ParseArguments(Movra::Settings::SettingsManagerCore& settings);

    std::array<std::pair<std::string, std::string>, 11> options_;
    int32_t argc_;
    char** argv_;
    int32_t nextIndex_ = 1;
    bool error_ = false;
    bool exit_ = false;
};
