#include <iostream>
#include <optional>

#include "engine/core/text/language.hpp"
#include "engine/platform/app/command_line.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/app/start_up.hpp"
#include "game/app/app_core.hpp"
#include "game/app/run_guarded.hpp"
#include "game/core/version.hpp"

namespace {

// Applied only when no settings file could be read.
const Movra::Settings::SettingsData kDefaultSettings{
    .language = static_cast<int>(Movra::Locales::Language::English),
    .pixelScale = 0,
    .fullscreen = false,
    .introEnabled = true,
    .musicVolume = 100,
    .soundFxVolume = 100,
};

constexpr int kLogicalWidth = 320;
constexpr int kLogicalHeight = 200;

/// The status to end with once everything written to standard output has really gone out: a
/// program whose usage text landed nowhere must not report success.
int AfterOutput(int status) {
    if (std::cout.flush()) {
        return status;
    }
    std::cerr << "Failed to write to standard output" << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // What the platform's own start-up would do before any program code: the program's folder
    // becomes the current one (settings.json and assets/ live there) and the libraries are checked.
    if (!Movra::Platform::StartUp(Version::kProgramName)) {
        return 1;
    }
    if (argc > 1) {
        PrintVersion();
    }
    return RunGuarded([&] {
        const CommandLine commandLine(argc, argv, Version::kProgramName,
                                      std::optional(kDefaultSettings), kLogicalWidth,
                                      kLogicalHeight);
        if (commandLine.HasError()) {
            return AfterOutput(1);
        }
        if (commandLine.ShouldExit()) {
            return AfterOutput(0);
        }
        // Made on first use and destroyed at exit, before the settings manager that the command
        // line made.
        static AppCore app;
        app.Run();
        return AfterOutput(0);
    });
}
