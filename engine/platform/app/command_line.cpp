/*
 * Publishes the application name and logical size into a settings manager, fills in the given
 * defaults unless a settings file was read, then applies the arguments from argv[1] on, each
 * overriding what came before. Parsing stops at the first --help or unknown option and records
 * which one through exit_ or error_; the caller checks ShouldExit and HasError after construction.
 * The options_ table feeds only the usage text, while ParseArguments matches the strings itself,
 * so an option must be added to both.
 */
#include "engine/platform/app/command_line.hpp"

#include <iomanip>
#include <iostream>

using Movra::Settings::SettingsManagerCore;

CommandLine::CommandLine(int argc, char** argv, const std::string& appName,
                         const std::optional<Movra::Settings::SettingsData>& defaults,
                         int logicalWidth, int logicalHeight)
    : CommandLine(Movra::Settings::SettingsManager::Instance(), argc, argv, appName, defaults,
                  logicalWidth, logicalHeight) {}

CommandLine::CommandLine(SettingsManagerCore& settings, int argc, char** argv,
                         const std::string& appName,
                         const std::optional<Movra::Settings::SettingsData>& defaults,
                         int logicalWidth, int logicalHeight)
    : options_{{
          {"--help", "Show this help and exit"},
          {"--noscale", "Disable pixel scaling, same as --scale1x"},
          {"--scale1x", "Disable pixel scaling"},
          {"--scale2x", "Set pixel scaling to 2x"},
          {"--scale3x", "Set pixel scaling to 3x"},
          {"--scale4x", "Set pixel scaling to 4x"},
          {"--scale5x", "Set pixel scaling to 5x"},
          {"--scale6x", "Set pixel scaling to 6x"},
          {"--fullscreen", "Enable fullscreen mode"},
          {"--nointro", "Skip intro"},
          {"--intro", "Force intro"},
      }},
      argc_(argc),
      argv_(argv) {
    settings.appName = appName;
    settings.logicalWidth = logicalWidth;
    settings.logicalHeight = logicalHeight;
    // These are integer halves: a logical width of 321 gives 160.
    settings.halfLogicalWidth = logicalWidth / 2;
    settings.halfLogicalHeight = logicalHeight / 2;
    // A settings file that was read wins over the defaults; the arguments parsed below override
    // both.
    if (!settings.loaded && defaults.has_value()) {
        settings.setLanguage(static_cast<Movra::Locales::Language>(defaults->language));
        settings.setPixelScale(defaults->pixelScale);
        settings.fullscreen = defaults->fullscreen;
        settings.introEnabled = defaults->introEnabled;
        settings.musicVolume = defaults->musicVolume;
        settings.soundFxVolume = defaults->soundFxVolume;
    }
    ParseArguments(settings);
}

std::string CommandLine::NextArgument() {
    // nextIndex_ starts at 1, so argv[0], the program name, is never returned.
    if (nextIndex_ >= argc_) {
        return {};
    }
    return argv_[nextIndex_++];
}

void CommandLine::ParseArguments(SettingsManagerCore& settings) {
    // An empty argument ends the scan just as the end of argv does. Options apply in order, so
    // --scale2x --scale4x leaves a scale of 4.
    for (std::string argument = NextArgument(); !argument.empty(); argument = NextArgument()) {
        if (argument == "--help") {
            PrintUsage();
            exit_ = true;
            return;
        }
        if (argument == "--scale1x" || argument == "--noscale") {
            settings.setPixelScale(1);
        } else if (argument == "--scale2x") {
            settings.setPixelScale(2);
        } else if (argument == "--scale3x") {
            settings.setPixelScale(3);
        } else if (argument == "--scale4x") {
            settings.setPixelScale(4);
        } else if (argument == "--scale5x") {
            settings.setPixelScale(5);
        } else if (argument == "--scale6x") {
            settings.setPixelScale(6);
        } else if (argument == "--fullscreen") {
            settings.fullscreen = true;
        } else if (argument == "--nointro") {
            settings.introEnabled = false;
        } else if (argument == "--intro") {
            settings.introEnabled = true;
        } else {
            // Options before this one stay applied; those after it are not read.
            std::cerr << "Unknown option: " << argument << '\n'
                      << "Use --help to see available options" << std::endl;
            error_ = true;
            return;
        }
    }
}

void CommandLine::PrintUsage() const {
    // A program started through execve with no arguments at all has no name.
    const char* programName = argc_ > 0 && argv_ != nullptr && argv_[0] != nullptr ? argv_[0] : "";
    std::cout << "\nUsage:\n  " << programName << " [options]\n\nOptions:\n";
    for (const auto& [option, description] : options_) {
        // Option names are padded to 20 columns and left-aligned; std::right puts back the
        // stream's alignment, which would otherwise stay in force for later output.
        std::cout << "  " << std::left << std::setw(20) << option << std::right << description
                  << '\n';
    }
    std::cout << '\n' << std::flush;
}
