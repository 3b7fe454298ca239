#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/text/language.hpp"

namespace Movra::Settings {

/// The six player settings, as the program's defaults hand them to the command line.
struct SettingsData {
    int32_t language;  // a Movra::Locales::Language value
    int32_t pixelScale;
    bool fullscreen;
    bool introEnabled;
    int32_t musicVolume;
    int32_t soundFxVolume;
};

/// The player's settings for the whole run, read from settings.json at creation and written
/// back at destruction. Engine code reads the fields directly.
class SettingsManagerCore {
  public:
    /// Sets the initial values, then reads the settings file.
    SettingsManagerCore();
    /// Writes the settings file; a failure is reported on standard error, never thrown.
    ~SettingsManagerCore();
    SettingsManagerCore(const SettingsManagerCore&) = delete;
    SettingsManagerCore& operator=(const SettingsManagerCore&) = delete;

    /// Sets the pixel scale (0: fit the desktop); a negative scale throws and changes nothing.
    void setPixelScale(int scale);
    /// Sets the language here and as the text table's current language.
    void setLanguage(Locales::Language value);

    /// Reads the settings file; a file that fails part-way keeps what was read before. A file
    /// that exists but cannot be read is reported and left alone: Save will not replace it.
    /// First removes the temporary files that saves killed part-way left behind.
    void Load();
    /// Writes the settings file by replacing it whole, so a failure leaves the old one intact;
    /// concurrent saves each use a temporary file of their own. The new file keeps the old one's
    /// mode, a file its owner may not write is left alone, and a link keeps leading to the file
    /// that it names, which is the one replaced. A missing folder of the file's own is created;
    /// one that a link leads into is not, and the save fails.
    void Save() const;
    /// settings.json in the current directory, evaluated anew on every call.
    static std::filesystem::path SettingsFilePath();

    std::string appName;
    int32_t logicalWidth = 0;
    int32_t logicalHeight = 0;
    int32_t halfLogicalWidth = 0;
    int32_t halfLogicalHeight = 0;
    Locales::Language language = Locales::Language::English;
    /// 0 means the largest whole scale that fits the desktop; never negative.
    int32_t pixelScale = 0;
    bool fullscreen = false;
    bool introEnabled = true;
    /// Percentages, kept as read; their users clamp them.
    int32_t musicVolume = 100;
    int32_t soundFxVolume = 100;
    /// True once a settings file was read and parsed without error.
    bool loaded = false;
    /// The scale the window really uses; the application context fills it in while
    /// pixelScale is 0.
    int32_t lastNonZeroPixelScale = 1;

  private:
    /// Removes the temporary files beside the settings file that no save is writing any more.
    static void RemoveAbandonedSaves();

    /// Set when a file is in the way that could not be read; it is never written over.
    bool keepExistingFile_ = false;

    struct DeferLoad {};
    explicit SettingsManagerCore(DeferLoad) {}
    friend class SettingsManager;
};

/// Access to the single settings manager, created on first use.
class SettingsManager {
  public:
    static SettingsManagerCore& Instance();
};

}  // namespace Movra::Settings
