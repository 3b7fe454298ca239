#include "engine/platform/app/settings_manager.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/json/json_int.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/files/regular_file.hpp"

namespace Movra::Settings {

namespace {

/// No settings file comes near this size; a larger one is refused before it is read.
constexpr std::size_t kMaxFileBytes = 1 << 20;

/// Eight letters no other program can predict; the process id and a count stand in should the
/// system's random source fail, since the exclusive creation alone keeps the file safe.
std::string RandomLetters() {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> count{0};
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        bits = (static_cast<std::uint64_t>(getpid()) << 32) ^ ++count;
    }
    std::string letters;
    for (int i = 0; i < 8; ++i) {
        letters += kLetters[bits % kLetters.size()];
        bits /= kLetters.size();
    }
    return letters;
}

/// Creates a temporary file beside the settings file under a name no one else has taken:
/// exclusively, so a link placed there is never followed and two saves never share a file.
int CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path;
        temporary += ".tmp." + RandomLetters();
        const int descriptor =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

/// Writes all of text and makes it durable; false when any step fails.
bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return fsync(descriptor) == 0;
}

/// Makes a rename in folder durable: until the folder itself is on disk, a crash can bring the
/// old entry back. False when the sync fails; a folder that cannot be opened to be synced, or
/// whose file system has no such sync, is left as it is, as the new file is in place either way.
bool SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return true;
    }
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    close(descriptor);
    return synced;
}

}  // namespace

SettingsManagerCore::SettingsManagerCore() {
    Load();
}

SettingsManagerCore::~SettingsManagerCore() {
    try {
        Save();
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    } catch (...) {
        std::cerr << "Failed to save settings.json" << std::endl;
    }
}

void SettingsManagerCore::setPixelScale(int scale) {
    if (scale < 0) {
        throw std::runtime_error(
            "void Movra::Settings::SettingsManagerCore::setPixelScale(int) invalid pixel scale (" +
            std::to_string(scale) + "), required >= 0");
    }
    pixelScale = scale;
    if (scale != 0) {
        lastNonZeroPixelScale = scale;
    }
}

void SettingsManagerCore::setLanguage(Locales::Language value) {
    language = value;
    Locales::LocalesManager::Instance().current = value;
}

std::filesystem::path SettingsManagerCore::SettingsFilePath() {
    return std::filesystem::current_path() / "settings.json";
}

void SettingsManagerCore::Load() {
    Platform::RegularFile file(SettingsFilePath());
    if (!file.IsOpen()) {
        // Nothing there is a first run. Anything else is the player's, and writing over it at
        // the end would lose it.
        if (!file.Missing()) {
            keepExistingFile_ = true;
            std::cerr << "Failed to read '" << SettingsFilePath() << "', error: " << file.Failure()
                      << "; using default settings and leaving the file as it is" << std::endl;
        }
        return;
    }
    try {
        const nlohmann::json document =
            nlohmann::json::parse(file.ReadAll(kMaxFileBytes), nullptr, true, false);
        if (document.is_object()) {
            if (const auto it = document.find("language"); it != document.end()) {
                if (const auto chosen = Locales::stringToEnum(it->get<std::string>())) {
                    setLanguage(*chosen);
                }
            }
            if (const auto it = document.find("pixel_scale"); it != document.end()) {
                setPixelScale(JsonToInt(*it));
            }
            if (const auto it = document.find("fullscreen"); it != document.end()) {
                fullscreen = it->get<bool>();
            }
            if (const auto it = document.find("intro_enabled"); it != document.end()) {
                introEnabled = it->get<bool>();
            }
            if (const auto it = document.find("music_volume"); it != document.end()) {
                musicVolume = JsonToInt(*it);
            }
            if (const auto it = document.find("sound_fx_volume"); it != document.end()) {
                soundFxVolume = JsonToInt(*it);
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "Failed to parse '" << SettingsFilePath() << "', exception: " << error.what()
                  << '\n'
                  << "using default settings" << std::endl;
        return;
    }
    if (pixelScale != 0) {
        lastNonZeroPixelScale = pixelScale;
    }
    loaded = true;
}

void SettingsManagerCore::Save() const {
    if (keepExistingFile_) {
        return;
    }
    nlohmann::json document;
    document["language"] = Locales::enumToString(language);
    document["pixel_scale"] = pixelScale;
    document["fullscreen"] = fullscreen;
    document["intro_enabled"] = introEnabled;
    document["music_volume"] = musicVolume;
    document["sound_fx_volume"] = soundFxVolume;

    const std::filesystem::path path = SettingsFilePath();
    const std::filesystem::path directory = path.parent_path();
    // A folder that cannot even be looked at (no search right above it, a path longer than the
    // system takes) is left for the temporary file's creation to report.
    std::error_code lookError;
    if (!std::filesystem::exists(directory, lookError) && !lookError) {
        std::error_code createError;
        if (!std::filesystem::create_directories(directory, createError)) {
            throw std::runtime_error("Failed to create settings directory: " + directory.string());
        }
    }

    // The new content goes to a file beside the old one and replaces it only when it is
    // complete, so a full disk or a crash never leaves a truncated settings.json behind.
    std::filesystem::path temporary;
    const int descriptor = CreateTemporaryBeside(path, temporary);
    if (descriptor < 0) {
        throw std::runtime_error("Failed to open settings.json for writing");
    }
    const bool written = WriteAll(descriptor, document.dump(4));
    std::error_code ignored;
    if (close(descriptor) != 0 || !written) {
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Failed to write settings.json");
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Failed to replace settings.json: " + renameError.message());
    }
    if (!SyncFolder(directory)) {
        throw std::runtime_error("Failed to sync the folder of settings.json");
    }
}

SettingsManagerCore& SettingsManager::Instance() {
    // The object is complete before the file is read: reading may create the text table, which
    // must then be destroyed before the settings so that they are written last of all.
    static SettingsManagerCore instance{SettingsManagerCore::DeferLoad{}};
    static const bool fileRead = [] {
        instance.Load();
        return true;
    }();
    (void)fileRead;
    return instance;
}

}  // namespace Movra::Settings
