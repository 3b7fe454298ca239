/*
 * Tests how CommandLine fills a SettingsManagerCore. It publishes the program name and logical
 * size, applies the given defaults only when the manager's file did not load, and then scans the
 * arguments in order. During the scan a later option overrides an earlier one, and the scan stops
 * at --help, at an empty argument or at the first unknown option. Each case builds a fresh manager
 * and argument vector and captures standard output and error around the construction. It then
 * checks the settings, HasError, ShouldExit, the printed usage and NextArgument.
 */
#include "engine/platform/app/command_line.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/text/locales_manager.hpp"
#include "support/settings_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Movra::Locales::Language;
using Movra::Settings::SettingsData;
using Movra::Settings::SettingsManagerCore;

// Language, pixel scale, fullscreen, intro, music volume and sound effects volume, in the order
// DefaultsApplyOnlyWhenNoFileWasRead checks them; with no option given, the parse cases expect
// scale 0, windowed and intro on.
const SettingsData kProgramDefaults{0, 0, false, true, 100, 100};

using TestSupport::kUsageOptions;

/// An argument vector that outlives the command line reading it, ending in a null pointer.
class Arguments {
  public:
    // The pointers are taken from the member after the move, so they point into strings this
    // object owns; words_ must not change afterwards, since a reallocation could move short
    // strings and leave the pointers dangling.
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {
        for (auto& word : words_) {
            pointers_.push_back(word.data());
        }
        // A terminating null entry mirrors argv[argc] as the C runtime passes it; Count leaves it
        // out.
        pointers_.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(words_.size()); }
    char** Vector() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Each test runs in the fixture's own directory, which is also the current one, so the relative
// settings.json the manager reads and writes lands there.
class CommandLineTest : public TestSupport::OwnDirectoryTest {};

TEST_F(CommandLineTest, PublishesNameAndLogicalSizeWithItsHalves) {
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    // The expected halves match integer division truncating toward zero: 321 / 2 = 160, 201 / 2 =
    // 100, -3 / 2 = -1 and 1 / 2 = 0.
    for (const Case& c : {Case{320, 200, 160, 100}, Case{321, 201, 160, 100}, Case{-3, 1, -1, 0},
                          Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SettingsManagerCore settings;
        Arguments args({"game"});
        CommandLine commandLine(settings, args.Count(), args.Vector(), "Tiber Varnek", std::nullopt,
                                c.width, c.height);
        EXPECT_EQ(settings.appName, "Tiber Varnek");
        EXPECT_EQ(settings.logicalWidth, c.width);
        EXPECT_EQ(settings.logicalHeight, c.height);
        EXPECT_EQ(settings.halfLogicalWidth, c.halfWidth);
        EXPECT_EQ(settings.halfLogicalHeight, c.halfHeight);
    }
}

/// The arguments after the program's name and what they leave behind.
struct ParseCase {
    std::vector<std::string> arguments;
    int pixelScale;
    bool fullscreen;
    bool introEnabled;
    bool error;
    bool exit;
    const char* stdErr;
    /// The argument the scan would examine next; empty when it ran to the end.
    const char* next;
};

// --help consumes itself and ends the scan with exit set; an unknown option is reported, ends the
// scan and leaves the argument after it as next; options match exactly, so --Help, -h and --help=1
// are unknown; --noscale gives scale 1, and an empty argument ends the scan silently, leaving what
// follows unread.
const ParseCase kParseCases[] = {
    {{}, 0, false, true, false, false, "", ""},
    {{"--scale3x", "--intro"}, 3, false, true, false, false, "", ""},
    {{"--nointro"}, 0, false, false, false, false, "", ""},
    {{"--nointro", "--intro"}, 0, false, true, false, false, "", ""},
    {{"--intro", "--nointro"}, 0, false, false, false, false, "", ""},
    {{"--scale4x", "--noscale"}, 1, false, true, false, false, "", ""},
    {{"--scale1x"}, 1, false, true, false, false, "", ""},
    {{"--scale2x"}, 2, false, true, false, false, "", ""},
    {{"--scale5x"}, 5, false, true, false, false, "", ""},
    {{"--scale6x", "--fullscreen"}, 6, true, true, false, false, "", ""},
    {{"--fullscreen", "--help", "--scale2x"}, 0, true, true, false, true, "", "--scale2x"},
    {{"--scale2x", "--bogus", "--help"},
     2,
     false,
     true,
     true,
     false,
     "Unknown option: --bogus\nUse --help to see available options\n",
     "--help"},
    {{"--help", "--bogus"}, 0, false, true, false, true, "", "--bogus"},
    {{"--Help"},
     0,
     false,
     true,
     true,
     false,
     "Unknown option: --Help\nUse --help to see available options\n",
     ""},
    {{"--scale7x"},
     0,
     false,
     true,
     true,
     false,
     "Unknown option: --scale7x\nUse --help to see available options\n",
     ""},
    {{"--help=1"},
     0,
     false,
     true,
     true,
     false,
     "Unknown option: --help=1\nUse --help to see available options\n",
     ""},
    {{"-h", "--intro"},
     0,
     false,
     true,
     true,
     false,
     "Unknown option: -h\nUse --help to see available options\n",
     "--intro"},
    {{"--nointro", "", "--intro", "--bogus"}, 0, false, false, false, false, "", "--intro"},
};

TEST_F(CommandLineTest, AppliesOptionsInOrderAndStopsAtHelpOrAnUnknownOption) {
    for (const ParseCase& c : kParseCases) {
        std::string joined;
        for (const auto& word : c.arguments) {
            joined += "'" + word + "' ";
        }
        SCOPED_TRACE(joined);
        std::vector<std::string> words{"tiber-varnek"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        Arguments args(words);
        // The manager saves settings.json when destroyed, so each case first removes the file the
        // previous case's manager wrote and starts from no file.
        fs::remove("settings.json");  // written by the previous case's manager
        SettingsManagerCore settings;

        // Usage goes to standard output and option errors to standard error, so both are captured
        // across the constructor.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        CommandLine commandLine(settings, args.Count(), args.Vector(), "Tiber Varnek",
                                kProgramDefaults, 320, 200);
        const std::string stdErr = testing::internal::GetCapturedStderr();
        const std::string stdOut = testing::internal::GetCapturedStdout();

        EXPECT_EQ(settings.pixelScale, c.pixelScale);
        // A scale of 0 leaves the last non-zero scale at the manager's initial 1; any other scale
        // is copied there.
        EXPECT_EQ(settings.lastNonZeroPixelScale, c.pixelScale == 0 ? 1 : c.pixelScale);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        EXPECT_EQ(settings.introEnabled, c.introEnabled);
        EXPECT_EQ(commandLine.HasError(), c.error);
        EXPECT_EQ(commandLine.ShouldExit(), c.exit);
        EXPECT_EQ(stdErr, c.stdErr);
        // Only a --help case prints usage: the program name as started, followed by the shared
        // option list.
        EXPECT_EQ(stdOut, c.exit ? "\nUsage:\n  tiber-varnek" + kUsageOptions : "");
        EXPECT_EQ(commandLine.NextArgument(), c.next);
    }
}

// Once the scan has taken every argument, further calls keep returning empty.
TEST_F(CommandLineTest, NextArgumentIsEmptyOnceAllAreTaken) {
    SettingsManagerCore settings;
    Arguments args({"game", "--intro"});
    CommandLine commandLine(settings, args.Count(), args.Vector(), "", std::nullopt, 320, 200);
    EXPECT_EQ(commandLine.NextArgument(), "");
    EXPECT_EQ(commandLine.NextArgument(), "");
}

TEST_F(CommandLineTest, UsageNamesTheProgramAsStartedOrNothingWithoutAName) {
    SettingsManagerCore settings;
    Arguments named({"./bin/tiber-varnek"});
    CommandLine withName(settings, named.Count(), named.Vector(), "", std::nullopt, 320, 200);
    testing::internal::CaptureStdout();
    withName.PrintUsage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nUsage:\n  ./bin/tiber-varnek" + kUsageOptions);

    // A program started with no arguments at all gets argc 0 and a null argv[0].
    char* nothing[] = {nullptr};
    // With argc 0 the scan finds nothing to read and reports no error, and the usage line has no
    // name before the options.
    CommandLine withoutName(settings, 0, nothing, "", std::nullopt, 320, 200);
    EXPECT_FALSE(withoutName.HasError());
    EXPECT_EQ(withoutName.NextArgument(), "");
    testing::internal::CaptureStdout();
    withoutName.PrintUsage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nUsage:\n  " + kUsageOptions);
}

TEST_F(CommandLineTest, DefaultsApplyOnlyWhenNoFileWasRead) {
    // Every default differs from both the manager's initial values and the file's, so each check
    // shows which source won.
    const SettingsData defaults{static_cast<int>(Language::Czech), 4, true, false, 30, 40};
    struct Case {
        const char* name;
        const char* file;  // nullptr: no settings file
        bool defaultsApplied;
        int musicVolume;  // when the file's values stay
    };
    // A file that fails part-way or is not JSON leaves the manager unloaded, so the defaults
    // replace even the Polish it read first; an empty object still counts as read.
    const Case cases[] = {
        {"no file", nullptr, true, 0},
        {"file read", R"({"music_volume": 70})", false, 70},
        {"empty object read", "{}", false, 100},
        {"file failing part-way", R"({"language": "Polish", "pixel_scale": -1})", true, 0},
        {"file not JSON", "pixel_scale = 2", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove("settings.json");
        if (c.file != nullptr) {
            dir_.Write("settings.json", c.file);
        }
        testing::internal::CaptureStderr();
        // Standard error is captured only to keep parse failure messages out of the test output.
        SettingsManagerCore settings;
        testing::internal::GetCapturedStderr();
        Arguments args({"game", "--scale2x"});
        CommandLine commandLine(settings, args.Count(), args.Vector(), "", defaults, 320, 200);

        // The option wins over both the file and the defaults.
        EXPECT_EQ(settings.pixelScale, 2);
        // --scale2x is applied after the defaults, which is why their scale of 4 never shows.
        EXPECT_EQ(settings.lastNonZeroPixelScale, 2);
        // The text table is process-wide, so its language is checked here and set back to English
        // at the end of each case.
        auto& table = Movra::Locales::LocalesManager::Instance();
        if (c.defaultsApplied) {
            EXPECT_EQ(settings.language, Language::Czech);
            EXPECT_EQ(table.current, Language::Czech);
            EXPECT_TRUE(settings.fullscreen);
            EXPECT_FALSE(settings.introEnabled);
            EXPECT_EQ(settings.musicVolume, 30);
            EXPECT_EQ(settings.soundFxVolume, 40);
        } else {
            EXPECT_EQ(settings.language, Language::English);
            EXPECT_EQ(table.current, Language::English);
            EXPECT_FALSE(settings.fullscreen);
            EXPECT_TRUE(settings.introEnabled);
            EXPECT_EQ(settings.musicVolume, c.musicVolume);
            EXPECT_EQ(settings.soundFxVolume, 100);
        }
        table.current = Language::English;
    }
}

// A default scale of 0 leaves the last non-zero scale at 1; a default of 3 sets both to 3.
TEST_F(CommandLineTest, DefaultScaleAlsoSetsTheLastNonZeroScale) {
    for (int scale : {0, 3}) {
        SCOPED_TRACE(scale);
        fs::remove("settings.json");
        SettingsManagerCore settings;
        Arguments args({"game"});
        CommandLine commandLine(settings, args.Count(), args.Vector(), "",
                                SettingsData{0, scale, false, true, 100, 100}, 320, 200);
        EXPECT_EQ(settings.pixelScale, scale);
        EXPECT_EQ(settings.lastNonZeroPixelScale, scale == 0 ? 1 : scale);
    }
}

}  // namespace
