#include "engine/platform/app/settings_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/text/locales_manager.hpp"
#include "support/settings_fixture.hpp"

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
    EXPECT_FALSE(fs::exists(dir_.Path() / "settings.json.tmp"));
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
    {"huge fraction clamped", R"({"music_volume": 1e300, "sound_fx_volume": -1e300})", true,
     Language::English, 0, 1, false, true, 2147483647, -2147483648, std::nullopt},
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

/// A save that cannot complete leaves the old file as it was and reports one line.
class SettingsSaveFailureTest : public SettingsManagerTest {
  protected:
    static constexpr const char* kOldFile = R"({"pixel_scale": 3, "language": "French"})";

    /// Changes the settings, lets the manager try to save them, returns its standard error.
    std::string SaveChangedSettings() {
        testing::internal::CaptureStderr();
        {
            SettingsManagerCore settings;
            EXPECT_TRUE(settings.loaded);
            settings.setPixelScale(5);
        }
        return testing::internal::GetCapturedStderr();
    }
    fs::path Temporary() const { return dir_.Path() / "settings.json.tmp"; }
};

TEST_F(SettingsSaveFailureTest, TemporaryFileCannotBeCreated) {
    WriteSettings(kOldFile);
    dir_.Write("settings.json.tmp/blocker", "");
    EXPECT_EQ(SaveChangedSettings(), "Failed to open settings.json for writing\n");
    EXPECT_EQ(ReadSettings(), kOldFile);
}

TEST_F(SettingsSaveFailureTest, WriteFailsOnAFullDisk) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    WriteSettings(kOldFile);
    fs::create_symlink("/dev/full", Temporary());
    EXPECT_EQ(SaveChangedSettings(), "Failed to write settings.json\n");
    EXPECT_EQ(ReadSettings(), kOldFile);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Temporary())));
}

TEST_F(SettingsSaveFailureTest, OldFileCannotBeReplaced) {
    // A directory in the file's place cannot be replaced by a file.
    dir_.Write("settings.json/keep", "kept");
    testing::internal::CaptureStderr();
    auto settings = std::make_unique<SettingsManagerCore>();
    testing::internal::GetCapturedStderr();  // reading a directory is a parse failure
    testing::internal::CaptureStderr();
    settings.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to replace settings.json: Is a directory\n");
    EXPECT_EQ(TestSupport::ReadFile(dir_.Path() / "settings.json/keep"), "kept");
    EXPECT_FALSE(fs::exists(Temporary()));
}

}  // namespace
