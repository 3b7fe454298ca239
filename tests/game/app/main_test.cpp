// Runs the built program the way a player does: a copy of it in a fresh directory, which is
// also the current directory, so it reads and writes that directory's settings.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/load_failure_lines.hpp"
#include "support/program_run.hpp"
#include "support/settings_fixture.hpp"
#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"

namespace {

namespace fs = std::filesystem;

// Printed to standard output first whenever the program is given any argument; a run without
// arguments prints nothing.
const std::string kBanner =
    "Tiber Varnek v0.25.1 (27.03.2026)\n"
    "Made by Quillmark\n";

const std::string kUsage = "\nUsage:\n  tiber-varnek" + TestSupport::kUsageOptions;

/// The settings file as the program writes it.
std::string SettingsText(bool fullscreen, bool intro, const std::string& language, int music,
                         int scale, int sound) {
    // Members come in alphabetical order with a four-space indent and no final newline; tests
    // compare the whole text, so any change in the written layout breaks them.
    return "{\n"
           "    \"fullscreen\": " +
           std::string(fullscreen ? "true" : "false") +
           ",\n"
           "    \"intro_enabled\": " +
           std::string(intro ? "true" : "false") +
           ",\n"
           "    \"language\": \"" +
           language +
           "\",\n"
           "    \"music_volume\": " +
           std::to_string(music) +
           ",\n"
           "    \"pixel_scale\": " +
           std::to_string(scale) +
           ",\n"
           "    \"sound_fx_volume\": " +
           std::to_string(sound) +
           "\n"
           "}";
}

// Not fullscreen, intro on, English, both volumes 100 and pixel scale 0.
const std::string kDefaultSettings = SettingsText(false, true, "English", 100, 0, 100);

/// What a run that reaches the application writes when its folder has no asset tree: a warning
/// for every asset folder, saying why it is not there, then the check that ends the start when
/// the level is missing.
std::string NoAssetsErrors(const std::string& why = "does not exist!") {
    // One warning per asset folder, in the order the program scans them; why is the reason text
    // that ends each line.
    std::string lines;
    for (const char* folder :
         {"sfx", "msx", "gfx", "gfx/flags", "gfx/font", "gfx/game", "gfx/game/compounds",
          "scenes/prefabs", "scenes", "animators", "ui"}) {
        lines +=
            "std::vector<std::__cxx11::basic_string<char>, "
            "std::allocator<std::__cxx11::basic_string<char> > > "
            "Movra::JsonBase::ScanFolder(const std::filesystem::__cxx11::path&, const regex&) "
            "const path 'assets/" +
            std::string(folder) + "' " + why + "\n";
    }
    // The run then ends on the missing scene, which is why every run that reaches the application
    // exits with kFailed.
    return lines + "Exception: assets/scenes: no scene file holds the scene 'secret.bunker'\n";
}

/// The status of main's -1 as the shell sees it.
constexpr int kFailed = 255;

class ProgramTest : public ::testing::Test {
  protected:
    // The executable is copied so that it runs from the temporary directory and writes its
    // settings.json there.
    void SetUp() override { fs::copy_file(TV_GAME_EXE, dir_.Path() / "tiber-varnek"); }

    TestSupport::ProgramResult Run(const std::vector<std::string>& options,
                                   const TestSupport::ProgramOptions& how = {}) const {
        std::vector<std::string> arguments{"tiber-varnek"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // The first argument is the program name, and the working directory is the temporary one.
        return TestSupport::RunProgram(dir_.Path() / "tiber-varnek", arguments, dir_.Path(), how);
    }
    fs::path SettingsFile() const { return dir_.Path() / "settings.json"; }
    std::string ReadSettings() const { return TestSupport::ReadFile(SettingsFile()); }
    void WriteSettings(const std::string& text) const { dir_.Write("settings.json", text); }
    /// The names in the program's folder: no temporary file may be left behind.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted, so comparisons do not depend on the order the directory is listed in.
        std::sort(names.begin(), names.end());
        return names;
    }

    TestSupport::TempDir dir_;
};

TEST_F(ProgramTest, UnknownOptionStopsTheScanAndEndsWithStatusOne) {
    // --scale2x is handled and saved as pixel scale 2; the scan stops at --bogus, so --help is
    // never seen.
    const auto result = Run({"--scale2x", "--bogus", "--help"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, kBanner);
    EXPECT_EQ(result.standardError,
              "Unknown option: --bogus\n"
              "Use --help to see available options\n");
    EXPECT_EQ(ReadSettings(), SettingsText(false, true, "English", 100, 2, 100));
}

TEST_F(ProgramTest, HelpPrintsUsageAndSavesTheOptionsBeforeIt) {
    const auto result = Run({"--fullscreen", "--help"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, kBanner + kUsage);
    EXPECT_EQ(result.standardError, "");
    // --fullscreen, seen before --help, is written to the settings file even though the program
    // stops at --help.
    EXPECT_EQ(ReadSettings(), SettingsText(true, true, "English", 100, 0, 100));
}

TEST_F(ProgramTest, HelpBeforeAnUnknownOptionEndsWithStatusZero) {
    // --help stops the scan before --bogus is reached, so the status is 0 and nothing goes to
    // standard error.
    const auto result = Run({"--help", "--bogus"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, kBanner + kUsage);
    EXPECT_EQ(result.standardError, "");
}

TEST_F(ProgramTest, WithoutArgumentsPrintsNoBannerAndWritesTheDefaults) {
    const auto result = Run({});
    EXPECT_EQ(result.exitStatus, kFailed);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, NoAssetsErrors());
    EXPECT_EQ(ReadSettings(), kDefaultSettings);
    // No file other than the settings is left in the folder.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.json", "tiber-varnek"}));
}

TEST_F(ProgramTest, ValidOptionsPrintTheBannerAndStartTheApplication) {
    const auto result = Run({"--scale6x", "--nointro"});
    EXPECT_EQ(result.exitStatus, kFailed);
    EXPECT_EQ(result.standardOutput, kBanner);
    EXPECT_EQ(result.standardError, NoAssetsErrors());
    // --scale6x gives pixel scale 6 and --nointro turns the intro off.
    EXPECT_EQ(ReadSettings(), SettingsText(false, false, "English", 100, 6, 100));
}

TEST_F(ProgramTest, ASettingsFileThatIsReadKeepsItsValuesAndUnknownMembersAreDropped) {
    // "theme" is not written back, and --nointro overrides the intro value.
    WriteSettings(R"({"music_volume": 35, "language": "German", "theme": "dark"})");
    const auto result = Run({"--nointro"});
    EXPECT_EQ(result.exitStatus, kFailed);
    EXPECT_EQ(result.standardError, NoAssetsErrors());
    // The defaults do not apply, not even to the members the file left out.
    EXPECT_EQ(ReadSettings(), SettingsText(false, false, "German", 35, 0, 100));
}

TEST_F(ProgramTest, ASettingsFileFailingPartWayGivesTheDefaultsAndIsRewrittenWhole) {
    // The error message quotes the canonical path, so the expected text must use it too.
    const std::string path = (fs::canonical(dir_.Path()) / "settings.json").string();
    struct Case {
        const char* name;
        const char* file;
        const char* exception;
    };
    // Each case fails after some members are read. In "wrong type", language Polish and music 10
    // come before the failing fullscreen, yet the file is rewritten with English and 100. A
    // comment line, an empty file and a pixel scale too large for a 32-bit int all fail as well.
    const Case cases[] = {
        {"syntax error", R"({"pixel_scale": 3, "fullscreen": tru})",
         "[json.exception.parse_error.101] parse error at line 1, column 37: syntax error while "
         "parsing value - invalid literal; last read: '\"fullscreen\": tru}'"},
        {"wrong type", R"({"language": "Polish", "music_volume": 10, "fullscreen": "yes"})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {"pixel scale beyond 32 bits", R"({"language": "Slovak", "pixel_scale": 4294967298})",
         "int Movra::JsonToInt(const json&) value (4294967298) out of the 32-bit integer range"},
        {"negative pixel scale", R"({"language": "Slovak", "pixel_scale": -2})",
         "void Movra::Settings::SettingsManagerCore::setPixelScale(int) invalid pixel scale (-2), "
         "required >= 0"},
        {"comment", "// settings\n{\"pixel_scale\": 3}",
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
         "parsing value - invalid literal; last read: '/'"},
        {"empty file", "",
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
         "parsing value - unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.file);
        const auto result = Run({});
        EXPECT_EQ(result.exitStatus, kFailed);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "Failed to parse '\"" + path +
                                            "\"', exception: " + c.exception +
                                            "\nusing default settings\n" + NoAssetsErrors());
        EXPECT_EQ(ReadSettings(), kDefaultSettings);
    }
}

TEST_F(ProgramTest, ASaveThatCannotCompleteLeavesTheOldOneUntouched) {
    const std::string old = R"({"pixel_scale": 3, "language": "Czech"})";
    WriteSettings(old);
    // Room for the message, not for the new settings file; the usage goes where files do not
    // count.
    TestSupport::ProgramOptions options;
    // A limit of 100 bytes holds the old file and the error message, but the new settings text is
    // longer, so the write fails part-way.
    options.fileSizeLimit = 100;
    options.standardOutput = "/dev/null";
    const auto result = Run({"--scale5x", "--help"}, options);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "Failed to write settings.json\n");
    EXPECT_EQ(ReadSettings(), old);
    // No temporary file is left, and the old content is unchanged.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.json", "tiber-varnek"}));
}

TEST_F(ProgramTest, ALinkIntoAMissingFolderIsASaveThatCannotCompleteAndCreatesNothing) {
    const fs::path target = dir_.Path() / "drive" / "games" / "tv.json";
    // settings.json is a link whose target lies in folders that do not exist, so opening it for
    // writing fails.
    fs::create_symlink(target, SettingsFile());
    TestSupport::ProgramOptions options;
    options.standardOutput = "/dev/null";
    const auto result = Run({"--scale5x", "--help"}, options);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "Failed to open settings.json for writing\n");
    // The link is kept as it was, and no folder is created on its path.
    EXPECT_EQ(fs::read_symlink(SettingsFile()), target);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.json", "tiber-varnek"}));
}

TEST_F(ProgramTest, OutputThatCannotBeWrittenEndsWithStatusOneAndOneLine) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    TestSupport::ProgramOptions options;
    // Every write to /dev/full fails, so output to standard output fails after the banner.
    options.standardOutput = "/dev/full";
    const std::pair<const char*, const char*> cases[] = {
        {"--help", ""},
        {"--bogus", "Unknown option: --bogus\nUse --help to see available options\n"}};
    for (const auto& [argument, before] : cases) {
        SCOPED_TRACE(argument);
        const auto result = Run({"--nointro", argument}, options);
        // Both cases end with status 1, and the failure line follows whatever was already written
        // to standard error.
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardError,
                  std::string(before) + "Failed to write to standard output\n");
    }
    // The settings are saved all the same.
    EXPECT_EQ(ReadSettings(), SettingsText(false, false, "English", 100, 0, 100));
}

TEST_F(ProgramTest, HelpOpensNoWindowAndARunDoes) {
    // No video driver can start: a run that opens a window fails, one that does not succeeds.
    TestSupport::ProgramOptions noVideo;
    // An unknown video driver makes SDL_Init fail, so a run that starts SDL fails while --help,
    // which does not, succeeds.
    noVideo.environment = {"SDL_VIDEODRIVER=no.such.driver"};
    const auto help = Run({"--help"}, noVideo);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.standardOutput, kBanner + kUsage);
    EXPECT_EQ(help.standardError, "");

    const auto run = Run({"--nointro"}, noVideo);
    EXPECT_EQ(run.exitStatus, kFailed);
    EXPECT_EQ(
        run.standardError.rfind(
            "Exception: SDL2App::SDL2App(bool) SDL_Init(SDL_INIT_VIDEO) failed, SDL error: ", 0),
        0u)
        << run.standardError;
    EXPECT_EQ(ReadSettings(), SettingsText(false, false, "English", 100, 0, 100));
}

TEST_F(ProgramTest, AnEmptyAssetTreeWarnsOfEveryFolderAndEndsOnTheMissingLevel) {
    // An empty assets folder gives the same warnings as a missing one, since each sub-folder is
    // still absent.
    fs::create_directory(dir_.Path() / "assets");
    for (const bool intro : {true, false}) {
        SCOPED_TRACE(intro);
        // The file is removed in each round so the saved intro value comes only from the
        // arguments.
        fs::remove(SettingsFile());
        const auto result =
            Run(intro ? std::vector<std::string>{} : std::vector<std::string>{"--nointro"});
        EXPECT_EQ(result.exitStatus, kFailed);
        EXPECT_EQ(result.standardError, NoAssetsErrors());
        EXPECT_EQ(ReadSettings(), SettingsText(false, intro, "English", 100, 0, 100));
    }
}

TEST_F(ProgramTest, AnAssetTreeThatCannotBeReachedSaysWhyNot) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"a link to itself",
         [&] { fs::create_directory_symlink("assets", dir_.Path() / "assets"); },
         "loops through symbolic links!"},
        {"two links to each other",
         [&] {
             fs::create_directory_symlink("other", dir_.Path() / "assets");
             fs::create_directory_symlink("assets", dir_.Path() / "other");
         },
         "loops through symbolic links!"},
        {"a file in its place", [&] { dir_.Write("assets", ""); }, "does not exist!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const auto result = Run({"--nointro"});
        EXPECT_EQ(result.exitStatus, kFailed);
        EXPECT_EQ(result.standardError, NoAssetsErrors(c.why));
        // Both paths are removed after every case so the next one starts with no asset tree;
        // removing a missing path does nothing.
        fs::remove(dir_.Path() / "assets");
        fs::remove(dir_.Path() / "other");
    }
}

TEST_F(ProgramTest, AMalformedDescriptionIsReportedByItsLoaderFirst) {
    // The description ends after its first key, so parsing fails at column 9.
    dir_.Write("assets/sfx/click.json", "{\"sfx\": ");
    TestSupport::WriteToneWav(dir_.Path() / "assets/sfx/click.wav", 50);
    const auto result = Run({});
    EXPECT_EQ(result.exitStatus, kFailed);
    const std::string parseError =
        "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while "
        "parsing value - unexpected end of input; expected '[', '{', or a literal";
    // The folders that are missing are named first; the run ends on the first failure.
    const std::string end = "assets/sfx/click.json: " + parseError + "\n" +
                            TestSupport::kLoadAssetsFailed + "Exception: " + parseError + "\n";
    ASSERT_GE(result.standardError.size(), end.size());
    // Only the end of standard error is checked, since the warnings for the missing folders come
    // first.
    EXPECT_EQ(result.standardError.substr(result.standardError.size() - end.size()), end);
    // The run stops at the first failing load, before any CheckNameId message is printed.
    EXPECT_EQ(result.standardError.find("CheckNameId"), std::string::npos);
    EXPECT_EQ(ReadSettings(), kDefaultSettings);
}

}  // namespace
