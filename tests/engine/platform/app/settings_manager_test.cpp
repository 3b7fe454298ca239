#include "engine/platform/app/settings_manager.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/text/locales_manager.hpp"
#include "support/child_run.hpp"
#include "support/settings_fixture.hpp"
#include "support/sync_log.hpp"

namespace {

namespace fs = std::filesystem;
using Movra::Locales::Language;
using Movra::Settings::SettingsManagerCore;

const std::string kDefaultFile =
    "{\n"
    "    \"fullscreen\": false,\n"
    "    \"intro_enabled\": true,\n"
    "    \"language\": \"English\",\n"
    "    \"music_volume\": 100,\n"
    "    \"pixel_scale\": 0,\n"
    "    \"sound_fx_volume\": 100\n"
    "}";

class SettingsManagerTest : public TestSupport::OwnDirectoryTest {
  protected:
    fs::path SettingsFile() const { return dir_.Path() / "settings.json"; }
    void WriteSettings(const std::string& text) const { dir_.Write("settings.json", text); }
    std::string ReadSettings() const { return TestSupport::ReadFile(SettingsFile()); }
    /// The first line of the message that reports an unusable settings file.
    std::string ParseFailure(const std::string& what) const {
        return "Failed to parse '\"" + SettingsFile().string() + "\"', exception: " + what +
               "\nusing default settings\n";
    }
};

TEST_F(SettingsManagerTest, WithoutFileKeepsInitialValuesAndWritesThemAtTheEnd) {
    {
        testing::internal::CaptureStderr();
        SettingsManagerCore settings;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(settings.loaded);
        EXPECT_EQ(settings.appName, "");
        EXPECT_EQ(settings.logicalWidth, 0);
        EXPECT_EQ(settings.logicalHeight, 0);
        EXPECT_EQ(settings.halfLogicalWidth, 0);
        EXPECT_EQ(settings.halfLogicalHeight, 0);
        EXPECT_EQ(settings.language, Language::English);
        EXPECT_EQ(settings.pixelScale, 0);
        EXPECT_FALSE(settings.fullscreen);
        EXPECT_TRUE(settings.introEnabled);
        EXPECT_EQ(settings.musicVolume, 100);
        EXPECT_EQ(settings.soundFxVolume, 100);
        EXPECT_EQ(settings.lastNonZeroPixelScale, 1);
        EXPECT_FALSE(fs::exists(SettingsFile()));
    }
    EXPECT_EQ(ReadSettings(), kDefaultFile);
}

TEST_F(SettingsManagerTest, WritesEveryMemberSortedWithFourSpaceIndentAndNoFinalLineEnd) {
    WriteSettings(R"({"sound_fx_volume": 7, "unknown": [1, 2], "language": "Slovak",
                      "music_volume": -40, "intro_enabled": false, "fullscreen": true,
                      "pixel_scale": 5})");
    { SettingsManagerCore settings; }
    EXPECT_EQ(ReadSettings(),
              "{\n"
              "    \"fullscreen\": true,\n"
              "    \"intro_enabled\": false,\n"
              "    \"language\": \"Slovak\",\n"
              "    \"music_volume\": -40,\n"
              "    \"pixel_scale\": 5,\n"
              "    \"sound_fx_volume\": 7\n"
              "}");
}

TEST_F(SettingsManagerTest, ValuesChangedDuringTheRunAreSaved) {
    {
        SettingsManagerCore settings;
        settings.setLanguage(Language::Hungarian);
        settings.setPixelScale(4);
        settings.fullscreen = true;
        settings.introEnabled = false;
        settings.musicVolume = 250;  // kept as set; users clamp
        settings.soundFxVolume = 0;
    }
    EXPECT_EQ(ReadSettings(),
              "{\n"
              "    \"fullscreen\": true,\n"
              "    \"intro_enabled\": false,\n"
              "    \"language\": \"Hungarian\",\n"
              "    \"music_volume\": 250,\n"
              "    \"pixel_scale\": 4,\n"
              "    \"sound_fx_volume\": 0\n"
              "}");
}

/// What a settings file leaves in the manager once read.
struct ReadCase {
    const char* name;
    const char* file;
    bool loaded;
    Language language;
    int pixelScale;
    int lastNonZeroPixelScale;
    bool fullscreen;
    bool introEnabled;
    int musicVolume;
    int soundFxVolume;
    /// The exception text of the two-line failure message; none when reading succeeds.
    std::optional<std::string> failure;
};

const ReadCase kReadCases[] = {
    {"only German", R"({"language": "German"})", true, Language::German, 0, 1, false, true, 100,
     100, std::nullopt},
    {"lower-case language ignored", R"({"language": "german"})", true, Language::English, 0, 1,
     false, true, 100, 100, std::nullopt},
    {"unknown language ignored", R"({"language": "Klingon"})", true, Language::English, 0, 1, false,
     true, 100, 100, std::nullopt},
    {"pixel scale 3", R"({"pixel_scale": 3})", true, Language::English, 3, 3, false, true, 100, 100,
     std::nullopt},
    {"pixel scale 0", R"({"pixel_scale": 0})", true, Language::English, 0, 1, false, true, 100, 100,
     std::nullopt},
    {"every member", R"({"language": "Czech", "pixel_scale": 6, "fullscreen": true,
       "intro_enabled": false, "music_volume": 20, "sound_fx_volume": 30})",
     true, Language::Czech, 6, 6, true, false, 20, 30, std::nullopt},
    {"fraction truncated, boolean as integer",
     R"({"pixel_scale": 2.9, "music_volume": true, "sound_fx_volume": -7.8})", true,
     Language::English, 2, 2, false, true, 1, -7, std::nullopt},
    {"largest and smallest integers",
     R"({"music_volume": 2147483647, "sound_fx_volume": -2147483648})", true, Language::English, 0,
     1, false, true, 2147483647, -2147483648, std::nullopt},
    {"pixel scale beyond 32 bits", R"({"pixel_scale": 4294967298})", false, Language::English, 0, 1,
     false, true, 100, 100,
     "int Movra::JsonToInt(const json&) value (4294967298) out of the 32-bit integer range"},
    {"pixel scale below 32 bits", R"({"pixel_scale": -2147483649})", false, Language::English, 0, 1,
     false, true, 100, 100,
     "int Movra::JsonToInt(const json&) value (-2147483649) out of the 32-bit integer range"},
    {"volume beyond 32 bits", R"({"music_volume": 4294967346})", false, Language::English, 0, 1,
     false, true, 100, 100,
     "int Movra::JsonToInt(const json&) value (4294967346) out of the 32-bit integer range"},
    {"huge fraction", R"({"music_volume": 20, "sound_fx_volume": -1e300})", false,
     Language::English, 0, 1, false, true, 20, 100,
     "int Movra::JsonToInt(const json&) value (-1e+300) out of the 32-bit integer range"},
    {"array accepted, nothing read", R"([{"pixel_scale": 3}])", true, Language::English, 0, 1,
     false, true, 100, 100, std::nullopt},
    {"number accepted, nothing read", "42", true, Language::English, 0, 1, false, true, 100, 100,
     std::nullopt},
    {"unknown members ignored", R"({"volume": "loud", "pixel_scale": 2})", true, Language::English,
     2, 2, false, true, 100, 100, std::nullopt},
    {"integers", R"({"pixel_scale": 4, "music_volume": 5})", true, Language::English, 4, 4, false,
     true, 5, 100, std::nullopt},
    {"values before a negative pixel scale are kept",
     R"({"language": "Italian", "pixel_scale": -2, "fullscreen": true})", false, Language::Italian,
     0, 1, false, true, 100, 100,
     "void Movra::Settings::SettingsManagerCore::setPixelScale(int) invalid pixel scale (-2), "
     "required >= 0"},
    {"wrong type after a good member", R"({"language": "Polish", "fullscreen": "yes"})", false,
     Language::Polish, 0, 1, false, true, 100, 100,
     "[json.exception.type_error.302] type must be boolean, but is string"},
    {"language that is not a string", R"({"language": 3})", false, Language::English, 0, 1, false,
     true, 100, 100, "[json.exception.type_error.302] type must be string, but is number"},
    {"boolean member given as number", R"({"pixel_scale": 2, "intro_enabled": 0})", false,
     Language::English, 2, 2, false, true, 100, 100,
     "[json.exception.type_error.302] type must be boolean, but is number"},
    {"volume given as string", R"({"music_volume": "50"})", false, Language::English, 0, 1, false,
     true, 100, 100, "[json.exception.type_error.302] type must be number, but is string"},
    {"empty file", "", false, Language::English, 0, 1, false, true, 100, 100,
     "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
     "parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"comment", "{\"pixel_scale\": 3 // big\n}", false, Language::English, 0, 1, false, true, 100,
     100,
     "[json.exception.parse_error.101] parse error at line 1, column 19: syntax error while "
     "parsing object - invalid literal; last read: '3 /'; expected '}'"},
    {"trailing comma", R"({"pixel_scale": 3,})", false, Language::English, 0, 1, false, true, 100,
     100,
     "[json.exception.parse_error.101] parse error at line 1, column 19: syntax error while "
     "parsing object key - unexpected '}'; expected string literal"},
    {"content after the document", R"({"pixel_scale": 3} {})", false, Language::English, 0, 1,
     false, true, 100, 100,
     "[json.exception.parse_error.101] parse error at line 1, column 20: syntax error while "
     "parsing value - unexpected '{'; expected end of input"},
};

TEST_F(SettingsManagerTest, ReadsWhatTheFileHoldsUpToTheFirstFailure) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        Movra::Locales::LocalesManager::Instance().current = Language::English;
        WriteSettings(c.file);
        testing::internal::CaptureStderr();
        {
            SettingsManagerCore settings;
            EXPECT_EQ(settings.loaded, c.loaded);
            EXPECT_EQ(settings.language, c.language);
            EXPECT_EQ(Movra::Locales::LocalesManager::Instance().current, c.language);
            EXPECT_EQ(settings.pixelScale, c.pixelScale);
            EXPECT_EQ(settings.lastNonZeroPixelScale, c.lastNonZeroPixelScale);
            EXPECT_EQ(settings.fullscreen, c.fullscreen);
            EXPECT_EQ(settings.introEnabled, c.introEnabled);
            EXPECT_EQ(settings.musicVolume, c.musicVolume);
            EXPECT_EQ(settings.soundFxVolume, c.soundFxVolume);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.failure ? ParseFailure(*c.failure) : std::string());
        // Whatever was read, the file written back is complete and valid.
        const auto written = nlohmann::json::parse(ReadSettings());
        EXPECT_EQ(written.size(), 6u);
        EXPECT_EQ(written.at("pixel_scale"), c.pixelScale);
    }
}

TEST_F(SettingsManagerTest, NegativePixelScaleIsRefusedAndChangesNothing) {
    SettingsManagerCore settings;
    settings.setPixelScale(3);
    settings.setPixelScale(0);
    EXPECT_EQ(settings.pixelScale, 0);
    EXPECT_EQ(settings.lastNonZeroPixelScale, 3);
    try {
        settings.setPixelScale(-1);
        ADD_FAILURE() << "a negative scale was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "void Movra::Settings::SettingsManagerCore::setPixelScale(int) invalid pixel "
                     "scale (-1), required >= 0");
    }
    EXPECT_EQ(settings.pixelScale, 0);
    EXPECT_EQ(settings.lastNonZeroPixelScale, 3);
}

TEST_F(SettingsManagerTest, SetLanguageAlsoSetsTheTextTableLanguage) {
    SettingsManagerCore settings;
    settings.setLanguage(Language::German);
    EXPECT_EQ(settings.language, Language::German);
    EXPECT_EQ(Movra::Locales::LocalesManager::Instance().GetText("Settings"), "Einstellungen");
}

TEST_F(SettingsManagerTest, PathIsSettingsJsonInTheCurrentDirectoryAtEveryCall) {
    EXPECT_EQ(SettingsManagerCore::SettingsFilePath(), dir_.Path() / "settings.json");
    TestSupport::TempDir other;
    fs::current_path(other.Path());
    EXPECT_EQ(SettingsManagerCore::SettingsFilePath(), other.Path() / "settings.json");
    fs::current_path(dir_.Path());
}

TEST_F(SettingsManagerTest, AFileLargerThanAnyRealOneIsAParseFailure) {
    // Valid JSON, but two mebibytes of it.
    WriteSettings(R"({"pixel_scale": 3, "padding": ")" + std::string(2 << 20, 'x') + "\"}");
    testing::internal::CaptureStderr();
    {
        SettingsManagerCore settings;
        EXPECT_FALSE(settings.loaded);
        EXPECT_EQ(settings.pixelScale, 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              ParseFailure("file larger than 1048576 bytes"));
    EXPECT_EQ(ReadSettings(), kDefaultFile);
}

/// Saving, whatever else is in the folder or saving at the same time.
class SettingsSaveTest : public SettingsManagerTest {
  protected:
    /// The names in the folder besides settings.json: no temporary file may be left behind.
    std::vector<std::string> OtherEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            if (entry.path().filename() != "settings.json") {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SettingsSaveTest, ALinkAtTheOldTemporaryNameIsNeverWrittenThrough) {
    const fs::path other = dir_.Write("other.txt", "precious");
    fs::create_symlink(other, dir_.Path() / "settings.json.tmp");
    {
        SettingsManagerCore settings;
        settings.setPixelScale(2);
    }
    EXPECT_EQ(TestSupport::ReadFile(other), "precious");
    EXPECT_TRUE(fs::is_symlink(dir_.Path() / "settings.json.tmp"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SettingsFile())));
    EXPECT_EQ(nlohmann::json::parse(ReadSettings()).at("pixel_scale"), 2);
    EXPECT_EQ(OtherEntries(), (std::vector<std::string>{"other.txt", "settings.json.tmp"}));
}

TEST_F(SettingsSaveTest, TheNewFileIsSyncedAndAfterItsRenameTheFolderToo) {
    WriteSettings(R"({"pixel_scale": 3})");
    SettingsManagerCore settings;
    settings.setPixelScale(2);
    const TestSupport::SyncLog syncs(SettingsFile());
    settings.Save();
    const std::vector<TestSupport::SyncEntry> entries = syncs.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The temporary file, while the old content is still in place.
    EXPECT_FALSE(entries[0].directory);
    EXPECT_EQ(entries[0].path.parent_path(), fs::canonical(dir_.Path()));
    EXPECT_EQ(entries[0].watchedContent, R"({"pixel_scale": 3})");
    // Then the folder, once the new content has taken the old one's name.
    EXPECT_TRUE(entries[1].directory);
    EXPECT_EQ(entries[1].path, fs::canonical(dir_.Path()));
    EXPECT_EQ(nlohmann::json::parse(entries[1].watchedContent).at("pixel_scale"), 2);
}

TEST_F(SettingsSaveTest, AnInterruptedSyncIsRetriedAndTheSaveCompletes) {
    WriteSettings(R"({"pixel_scale": 3})");
    SettingsManagerCore settings;
    settings.setPixelScale(2);
    TestSupport::SyncLog syncs(SettingsFile());
    syncs.InterruptEveryOther();
    EXPECT_NO_THROW(settings.Save());
    const std::vector<TestSupport::SyncEntry> entries = syncs.Entries();
    // The file's sync and the folder's, each once interrupted and once done.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[1].directory);
    EXPECT_TRUE(entries[3].directory);
    EXPECT_EQ(nlohmann::json::parse(ReadSettings()).at("pixel_scale"), 2);
    EXPECT_TRUE(OtherEntries().empty());
}

/// The permission bits of path, following links.
fs::perms ModeOf(const fs::path& path) {
    return fs::status(path).permissions();
}

/// Sets the process's file creation mask while it lives, and then gives back the one before.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t previous_;
};

TEST_F(SettingsSaveTest, TheFileKeepsTheModeItWasGivenAndAReadOnlyOneIsLeftAlone) {
    struct Case {
        fs::perms mode;
        bool written;
    };
    using P = fs::perms;
    const Case cases[] = {
        {P::owner_read | P::owner_write, true},
        {P::owner_read | P::owner_write | P::group_read, true},
        {P::owner_all | P::group_write | P::others_read, true},
        // Read-only for everyone, root included: only the mode can tell that it must stay.
        {P::owner_read | P::group_read | P::others_read, false},
        {P::owner_read, false},
        {P::owner_read | P::group_write | P::others_write, false},
    };
    const std::string old = R"({"pixel_scale": 3})";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        fs::remove(SettingsFile());
        WriteSettings(old);
        fs::permissions(SettingsFile(), c.mode);
        testing::internal::CaptureStderr();
        {
            // A mask that takes every bit away, whatever mask the run started with: only a mode
            // copied onto the new file comes through, not one it was merely created with.
            const ScopedUmask everyBit(0777);
            SettingsManagerCore settings;
            settings.setPixelScale(2);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ModeOf(SettingsFile()), c.mode);
        if (c.written) {
            EXPECT_EQ(errors, "");
            EXPECT_EQ(nlohmann::json::parse(ReadSettings()).at("pixel_scale"), 2);
        } else {
            EXPECT_EQ(errors, "Failed to open settings.json for writing\n");
            EXPECT_EQ(ReadSettings(), old);
        }
        EXPECT_TRUE(OtherEntries().empty());
    }
}

TEST_F(SettingsSaveTest, ThroughALinkTheFileItLeadsToIsReplacedInItsOwnFolder) {
    const TestSupport::TempDir elsewhere;
    const fs::path target = elsewhere.Path() / "kept" / "tv.json";
    struct Case {
        const char* name;
        /// Makes settings.json lead to target.
        std::function<void()> link;
        bool targetExists;
    };
    const Case cases[] = {
        {"an absolute link", [&] { fs::create_symlink(target, SettingsFile()); }, true},
        {"a relative link",
         [&] { fs::create_symlink(fs::relative(target, dir_.Path()), SettingsFile()); }, true},
        {"a chain of two links",
         [&] {
             fs::create_symlink(target, elsewhere.Path() / "middle.json");
             fs::create_symlink(elsewhere.Path() / "middle.json", SettingsFile());
         },
         true},
        {"a link to a file not made yet", [&] { fs::create_symlink(target, SettingsFile()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(elsewhere.Path());
        fs::create_directories(target.parent_path());
        fs::remove(SettingsFile());
        if (c.targetExists) {
            elsewhere.Write("kept/tv.json", R"({"pixel_scale": 3})");
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        }
        c.link();
        const fs::path linkText = fs::read_symlink(SettingsFile());
        // A leftover of a killed save lies beside the file that saves replace.
        elsewhere.Write("kept/tv.json.tmp.k1lled00", "{");
        std::vector<TestSupport::SyncEntry> syncs;
        {
            SettingsManagerCore settings;
            EXPECT_EQ(settings.pixelScale, c.targetExists ? 3 : 0);
            settings.setPixelScale(2);
            const TestSupport::SyncLog log(target);
            settings.Save();
            syncs = log.Entries();
        }
        EXPECT_EQ(fs::read_symlink(SettingsFile()), linkText);
        EXPECT_EQ(nlohmann::json::parse(TestSupport::ReadFile(target)).at("pixel_scale"), 2);
        if (c.targetExists) {
            EXPECT_EQ(ModeOf(target), fs::perms::owner_read | fs::perms::owner_write);
        }
        ASSERT_FALSE(syncs.empty());
        EXPECT_EQ(syncs[0].path.parent_path(), fs::canonical(target.parent_path()));
        EXPECT_TRUE(OtherEntries().empty());
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(target.parent_path())) {
            beside.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(beside, std::vector<std::string>{"tv.json"});
    }
}

TEST_F(SettingsSaveTest, ALinkIntoAMissingFolderIsAFailedSaveThatCreatesNothing) {
    // As a link onto a drive that is not mounted: the folders it names must not appear.
    const TestSupport::TempDir elsewhere;
    const fs::path target = elsewhere.Path() / "drive" / "games" / "tv.json";
    struct Case {
        const char* name;
        /// Makes settings.json lead to target, through links that stay in existing folders.
        std::function<void()> link;
    };
    const Case cases[] = {
        {"an absolute link", [&] { fs::create_symlink(target, SettingsFile()); }},
        {"a relative link",
         [&] { fs::create_symlink(fs::relative(target, dir_.Path()), SettingsFile()); }},
        {"a chain of two links",
         [&] {
             fs::create_symlink(target, elsewhere.Path() / "middle.json");
             fs::create_symlink(elsewhere.Path() / "middle.json", SettingsFile());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(elsewhere.Path());
        fs::create_directory(elsewhere.Path());
        fs::remove(SettingsFile());
        c.link();
        const fs::path linkText = fs::read_symlink(SettingsFile());
        testing::internal::CaptureStderr();
        {
            SettingsManagerCore settings;
            EXPECT_FALSE(settings.loaded);
            settings.setPixelScale(2);
            try {
                settings.Save();
                ADD_FAILURE() << "the save went through";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Failed to open settings.json for writing");
            }
        }
        // The end of the run tries once more and reports it as any failed save.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Failed to open settings.json for writing\n");
        EXPECT_EQ(fs::read_symlink(SettingsFile()), linkText);
        EXPECT_FALSE(fs::exists(elsewhere.Path() / "drive"));
        EXPECT_FALSE(fs::exists(dir_.Path() / "drive"));
        EXPECT_TRUE(OtherEntries().empty());
    }
}

TEST_F(SettingsSaveTest, LeftoversOfKilledSavesGoAtStartButNotOneAWriterHolds) {
    const fs::path other = dir_.Write("other.txt", "precious");
    const std::vector<std::string> abandoned = {"settings.json.tmp.abcd1234",
                                                "settings.json.tmp.00000000"};
    const std::vector<std::string> kept = {
        "other.json.tmp.abcd1234",    "other.txt",
        "settings.json.tmp",          "settings.json.tmp.ABCD1234",
        "settings.json.tmp.abc",      "settings.json.tmp.abcd12345",
        "settings.json.tmp.dir00000", "settings.json.tmp.held0000",
        "settings.json.tmp.link0000", "xsettings.json.tmp.abcd1234",
    };
    for (const std::string& name : abandoned) {
        dir_.Write(name, "{\"pixel");
    }
    for (const std::string& name : {kept[0], kept[2], kept[3], kept[4], kept[5], kept[9]}) {
        dir_.Write(name, "{}");
    }
    fs::create_directory(dir_.Path() / "settings.json.tmp.dir00000");
    fs::create_symlink(other, dir_.Path() / "settings.json.tmp.link0000");
    // A save of another instance, still being written: it holds the lock.
    const fs::path held = dir_.Write("settings.json.tmp.held0000", "{\"half");
    const int writer = open(held.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    {
        SettingsManagerCore settings;
        EXPECT_EQ(OtherEntries(), kept);
    }
    close(writer);
    EXPECT_EQ(TestSupport::ReadFile(other), "precious");
    EXPECT_EQ(TestSupport::ReadFile(held), "{\"half");
    // Once its writer is gone, the next start takes it away.
    { SettingsManagerCore settings; }
    std::vector<std::string> remaining = kept;
    remaining.erase(std::find(remaining.begin(), remaining.end(), "settings.json.tmp.held0000"));
    EXPECT_EQ(OtherEntries(), remaining);
}

/// What a saving child tells after each save it finished: the save's round and how long it took.
struct SaveReport {
    int32_t round;
    int64_t nanoseconds;
};

/// Reads the next report, waiting for it at most milliseconds; false when none came, the writer
/// having ended or hung.
bool ReadReport(int descriptor, SaveReport& report, int milliseconds) {
    pollfd waiting{descriptor, POLLIN, 0};
    return poll(&waiting, 1, milliseconds) == 1 &&
           read(descriptor, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
}

TEST_F(SettingsSaveTest, SavesKilledAtAnyMomentLeaveTheOldFileOrTheNewAndNothingAfterAStart) {
    { SettingsManagerCore settings; }
    std::mt19937 random(20261101);
    std::uniform_real_distribution<double> shareOfASave(0.0, 1.0);
    int oldKept = 0;
    int newKept = 0;
    for (int kill = 0; kill < 50; ++kill) {
        int reports[2];
        ASSERT_EQ(pipe2(reports, O_CLOEXEC), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(reports[0]);
            SettingsManagerCore settings;
            for (int32_t round = 1;; ++round) {
                settings.setPixelScale(round % 6);
                settings.musicVolume = round;
                const auto start = std::chrono::steady_clock::now();
                try {
                    settings.Save();
                } catch (...) {
                    _exit(1);
                }
                const SaveReport report{round, (std::chrono::steady_clock::now() - start).count()};
                if (write(reports[1], &report, sizeof report) !=
                    static_cast<ssize_t>(sizeof report)) {
                    _exit(1);
                }
            }
        }
        close(reports[1]);
        // Once a save is done the child is only saving, one save after another: a moment drawn
        // from one save's length after a report falls anywhere in a save, at its start as much
        // as between its rename and its report.
        SaveReport last{};
        const bool reported = ReadReport(reports[0], last, 10000);
        if (reported) {
            const auto deadline =
                std::chrono::steady_clock::now() +
                std::chrono::nanoseconds(
                    std::llround(shareOfASave(random) * static_cast<double>(last.nanoseconds)));
            // The system's sleep is too coarse for the end of the wait, which is spent spinning.
            std::this_thread::sleep_until(deadline - std::chrono::microseconds(200));
            while (std::chrono::steady_clock::now() < deadline) {
            }
        }
        ::kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        for (SaveReport later{}; ReadReport(reports[0], later, 0);) {
            last = later;
        }
        close(reports[0]);
        ASSERT_TRUE(reported) << "kill " << kill << ": no save finished";
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;
        const std::string text = ReadSettings();
        ASSERT_TRUE(nlohmann::json::accept(text)) << "kill " << kill << ": " << text;
        const auto written = nlohmann::json::parse(text);
        ASSERT_EQ(written.size(), 6u) << "kill " << kill;
        // The last save reported, or the one after it when the kill came between its rename and
        // its report; never a mixture of two.
        const int round = written.at("music_volume");
        ASSERT_EQ(written.at("pixel_scale"), round % 6) << "kill " << kill;
        if (round == last.round) {
            ++oldKept;
        } else {
            ASSERT_EQ(round, last.round + 1) << "kill " << kill;
            ++newKept;
        }
    }
    EXPECT_GT(oldKept, 0);
    EXPECT_GT(newKept, 0);
    { SettingsManagerCore settings; }
    EXPECT_TRUE(OtherEntries().empty());
}

TEST_F(SettingsSaveTest, ConcurrentSavesAllSucceedAndLeaveOneValidFile) {
    SettingsManagerCore settings;
    settings.setPixelScale(4);
    constexpr int kSavers = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> savers;
    for (int i = 0; i < kSavers; ++i) {
        savers.emplace_back([&] {
            try {
                settings.Save();
            } catch (const std::exception&) {
                ++failures;
            }
        });
    }
    for (std::thread& saver : savers) {
        saver.join();
    }
    EXPECT_EQ(failures, 0);
    const auto written = nlohmann::json::parse(ReadSettings());
    EXPECT_EQ(written.size(), 6u);
    EXPECT_EQ(written.at("pixel_scale"), 4);
    EXPECT_TRUE(OtherEntries().empty());
}

TEST_F(SettingsSaveTest, AFileThatCannotBeReadIsReportedAndSurvivesTheRun) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
        /// Whether the run must not be able to read what root could.
        bool unprivileged;
    };
    const Case cases[] = {
        {"no permission",
         [](const fs::path& path) {
             std::ofstream(path) << R"({"pixel_scale": 3})";
             fs::permissions(path, fs::perms::none);
         },
         "Permission denied", true},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }, "not a regular file",
         false},
        {"a FIFO nobody writes to",
         [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         "not a regular file", false},
        {"a link to an endless device",
         [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, "not a regular file",
         false},
    };
    // Anyone may write here, so only the manager's own restraint keeps the file in place.
    fs::permissions(dir_.Path(), fs::perms::all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(SettingsFile());
        const auto before = fs::symlink_status(SettingsFile()).type();
        const auto result = TestSupport::RunInChild(
            [&] {
                if (c.unprivileged && geteuid() == 0 &&
                    (setgid(65534) != 0 || setuid(65534) != 0)) {
                    return 3;
                }
                SettingsManagerCore settings;
                settings.setPixelScale(5);
                return settings.loaded ? 2 : 0;
            },
            1);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, "Failed to read '\"" + SettingsFile().string() +
                                            "\"', error: " + c.reason +
                                            "; using default settings and leaving the file as it "
                                            "is\n");
        EXPECT_EQ(fs::symlink_status(SettingsFile()).type(), before);
        EXPECT_TRUE(OtherEntries().empty());
        fs::remove(SettingsFile());
    }
}

/// A folder name of 200 letters, 25 deep: 5000 bytes of path, beyond the system's 4096.
const std::string kDeepName(200, 'd');
constexpr int kDeepLevels = 25;

/// A save that cannot complete leaves the old file as it was and reports one line.
class SettingsSaveFailureTest : public SettingsSaveTest {
  protected:
    static constexpr const char* kOldFile = R"({"pixel_scale": 3, "language": "French"})";

    /// Lets a manager that read the old file save changed settings in a copy of the test process,
    /// after limit has been applied there, and then runs afterSave; returns that copy's standard
    /// error.
    std::string SaveChangedSettings(
        const std::function<void()>& limit, const std::function<void()>& afterSave = [] {}) {
        const auto result = TestSupport::RunInChild(
            [&] {
                bool loaded = false;
                {
                    SettingsManagerCore settings;
                    settings.setPixelScale(5);
                    limit();
                    loaded = settings.loaded;
                }
                afterSave();
                return loaded ? 0 : 2;
            },
            5);
        EXPECT_EQ(result.exitStatus, 0);
        return result.standardError;
    }
};

/// The sanitizer build's type check reads an object's type through a pipe the first time it
/// meets that type under a base class; with no descriptor left it cannot, and it reports the
/// save's caught error as a bad object in place of the save's own report. Meeting the pair once
/// while descriptors remain keeps the check from needing one later.
void MeetTheReportedErrorsType() {
    try {
        throw std::runtime_error("met");
    } catch (const std::exception& error) {
        static_cast<void>(error.what());
    }
}

/// Enters a chain of folders below the current one whose path is longer than any the system
/// takes; LeaveDeepFolder removes them again.
void EnterDeepFolder() {
    for (int level = 0; level < kDeepLevels; ++level) {
        if (mkdir(kDeepName.c_str(), 0700) != 0 || chdir(kDeepName.c_str()) != 0) {
            throw std::runtime_error("cannot make the deep folder");
        }
    }
}

void LeaveDeepFolder() {
    for (int level = 0; level < kDeepLevels; ++level) {
        if (chdir("..") != 0 || rmdir(kDeepName.c_str()) != 0) {
            throw std::runtime_error("cannot remove the deep folder");
        }
    }
}

TEST_F(SettingsSaveFailureTest, TemporaryFileCannotBeCreated) {
    // Failures that hold for every user, root included, whatever the temporary folder.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
    };
    const Case cases[] = {
        {"no descriptor left",
         [] {
             // Every descriptor below the lowest free one is taken; none may be opened beyond.
             MeetTheReportedErrorsType();
             const int lowest = dup(STDERR_FILENO);
             close(lowest);
             const rlimit none{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
             setrlimit(RLIMIT_NOFILE, &none);
         },
         [] {}},
        // Looking at the folder fails too, which must not take the place of the report.
        {"a folder path longer than the system takes", &EnterDeepFolder, &LeaveDeepFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(kOldFile);
        EXPECT_EQ(SaveChangedSettings(c.before, c.after),
                  "Failed to open settings.json for writing\n");
        EXPECT_EQ(ReadSettings(), kOldFile);
        EXPECT_TRUE(OtherEntries().empty());
    }
}

TEST_F(SettingsSaveFailureTest, WriteFailsPartWay) {
    WriteSettings(kOldFile);
    const std::string errors = SaveChangedSettings([] {
        // Room for the message on standard error, not for the settings.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit smallFiles{64, 64};
        setrlimit(RLIMIT_FSIZE, &smallFiles);
    });
    EXPECT_EQ(errors, "Failed to write settings.json\n");
    EXPECT_EQ(ReadSettings(), kOldFile);
    EXPECT_TRUE(OtherEntries().empty());
}

TEST_F(SettingsSaveFailureTest, OldFileCannotBeReplaced) {
    auto settings = std::make_unique<SettingsManagerCore>();
    // A directory put in the file's place during the run cannot be replaced by a file.
    dir_.Write("settings.json/keep", "kept");
    testing::internal::CaptureStderr();
    settings.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to replace settings.json: Is a directory\n");
    EXPECT_EQ(TestSupport::ReadFile(dir_.Path() / "settings.json/keep"), "kept");
    EXPECT_TRUE(OtherEntries().empty());
}

}  // namespace
