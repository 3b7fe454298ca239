#include "engine/platform/app/settings_manager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/json/json_int.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/files/regular_file.hpp"
#include "engine/platform/files/temporary_file.hpp"

namespace Movra::Settings {

namespace {

/// No settings file comes near this size; a larger one is refused before it is read.
constexpr std::size_t kMaxFileBytes = 1 << 20;

/// Makes a rename in folder durable: until the folder itself is on disk, a crash can bring the
/// old entry back. False when the sync fails; a folder that cannot be opened to be synced, or
/// whose file system has no such sync, is left as it is, as the new file is in place either way.
bool SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return true;
    }
    const bool synced = Platform::SyncDescriptor(descriptor) || errno == EINVAL;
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
    RemoveAbandonedSaves();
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

void SettingsManagerCore::RemoveAbandonedSaves() {
    std::error_code linkError;
    const std::filesystem::path path = Platform::FollowLinks(SettingsFilePath(), linkError);
    if (!linkError) {
        Platform::RemoveAbandonedTemporaries(path);
    }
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

    // A link is the user's way of keeping the file elsewhere: the file it leads to is replaced,
    // in its own folder, and the link stays.
    std::error_code linkError;
    const std::filesystem::path ownPath = SettingsFilePath();
    const std::filesystem::path path = Platform::FollowLinks(ownPath, linkError);
    if (linkError) {
        throw std::runtime_error("Failed to open settings.json for writing");
    }
    const std::filesystem::path directory = path.parent_path();
    // A folder that cannot even be looked at (no search right above it, a path longer than the
    // system takes) is left for the temporary file's creation to report.
    std::error_code lookError;
    if (!std::filesystem::exists(directory, lookError) && !lookError) {
        // A link into a folder that is not there may lead onto a drive that is not mounted, or
        // be a slip of the user's: making the folders would scatter them wherever it points.
        if (path != ownPath) {
            throw std::runtime_error("Failed to open settings.json for writing");
        }
        std::error_code createError;
        if (!std::filesystem::create_directories(directory, createError)) {
            throw std::runtime_error("Failed to create settings directory: " + directory.string());
        }
    }
    struct stat old {};
    const bool oldFile = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // A file that its owner may not write was made read-only on purpose; the check by mode
    // holds for a privileged user too, whom the system would let write anyway.
    if (oldFile && ((old.st_mode & S_IWUSR) == 0 ||
                    faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)) {
        throw std::runtime_error("Failed to open settings.json for writing");
    }

    // The new content goes to a file beside the old one and replaces it only when it is
    // complete, so a full disk or a crash never leaves a truncated settings.json behind.
    Platform::TemporaryFile temporary(path, oldFile ? &old : nullptr);
    if (!temporary.IsOpen()) {
        throw std::runtime_error("Failed to open settings.json for writing");
    }
    if (!temporary.Write(document.dump(4))) {
        throw std::runtime_error("Failed to write settings.json");
    }
    if (const std::error_code renameError = temporary.Replace()) {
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
