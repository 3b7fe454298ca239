#include "engine/platform/app/settings_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/text/locales_manager.hpp"

namespace Movra::Settings {

namespace {

// The JSON library's integer conversion, except that a fraction outside the range of int is
// clamped first: converting it directly is undefined behaviour.
int32_t ReadInteger(const nlohmann::json& value) {
    if (value.is_number_float()) {
        const double number = std::clamp(value.get<double>(),
                                         static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max()));
        return static_cast<int32_t>(number);
    }
    return value.get<int32_t>();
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
    std::ifstream file(SettingsFilePath(), std::ios::binary);
    if (!file.is_open()) {
        return;
    }
    try {
        const nlohmann::json document = nlohmann::json::parse(file, nullptr, true, false);
        if (document.is_object()) {
            if (const auto it = document.find("language"); it != document.end()) {
                if (const auto chosen = Locales::stringToEnum(it->get<std::string>())) {
                    setLanguage(*chosen);
                }
            }
            if (const auto it = document.find("pixel_scale"); it != document.end()) {
                setPixelScale(ReadInteger(*it));
            }
            if (const auto it = document.find("fullscreen"); it != document.end()) {
                fullscreen = it->get<bool>();
            }
            if (const auto it = document.find("intro_enabled"); it != document.end()) {
                introEnabled = it->get<bool>();
            }
            if (const auto it = document.find("music_volume"); it != document.end()) {
                musicVolume = ReadInteger(*it);
            }
            if (const auto it = document.find("sound_fx_volume"); it != document.end()) {
                soundFxVolume = ReadInteger(*it);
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
    nlohmann::json document;
    document["language"] = Locales::enumToString(language);
    document["pixel_scale"] = pixelScale;
    document["fullscreen"] = fullscreen;
    document["intro_enabled"] = introEnabled;
    document["music_volume"] = musicVolume;
    document["sound_fx_volume"] = soundFxVolume;

    const std::filesystem::path path = SettingsFilePath();
    const std::filesystem::path directory = path.parent_path();
    if (!std::filesystem::exists(directory) && !std::filesystem::create_directories(directory)) {
        throw std::runtime_error("Failed to create settings directory: " + directory.string());
    }

    // The new content goes to a file beside the old one and replaces it only when it is
    // complete, so a full disk or a crash never leaves a truncated settings.json behind.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        throw std::runtime_error("Failed to open settings.json for writing");
    }
    out << document.dump(4);
    out.flush();
    out.close();
    std::error_code ignored;
    if (out.fail()) {
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Failed to write settings.json");
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Failed to replace settings.json: " + renameError.message());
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
