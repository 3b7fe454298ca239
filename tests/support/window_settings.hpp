#pragma once

#include <string>

#include "engine/platform/app/settings_manager.hpp"

namespace TestSupport {

/// A logical screen of width by height in the settings.
inline void UseLogicalSize(int width, int height) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.logicalWidth = width;
    settings.logicalHeight = height;
    settings.halfLogicalWidth = width / 2;
    settings.halfLogicalHeight = height / 2;
}

/// Settings for a 320 by 200 game at the given pixel scale and mode, as the command line leaves
/// them (the dummy video driver's desktop is 1024 by 768, which fits scale 3).
inline void UseWindowSettings(const std::string& appName, int pixelScale, bool fullscreen) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.appName = appName;
    UseLogicalSize(320, 200);
    settings.pixelScale = pixelScale;
    settings.lastNonZeroPixelScale = pixelScale != 0 ? pixelScale : 1;
    settings.fullscreen = fullscreen;
}

}  // namespace TestSupport
