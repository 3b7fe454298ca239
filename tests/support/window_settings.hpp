#pragma once

#include <string>

#include "engine/platform/app/settings_manager.hpp"

namespace TestSupport {

/// Settings for a 320 by 200 game at the given pixel scale and mode, as the command line leaves
/// them (the dummy video driver's desktop is 1024 by 768, which fits scale 3).
inline void UseWindowSettings(const std::string& appName, int pixelScale, bool fullscreen) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.appName = appName;
    settings.logicalWidth = 320;
    settings.logicalHeight = 200;
    settings.halfLogicalWidth = 160;
    settings.halfLogicalHeight = 100;
    settings.pixelScale = pixelScale;
    settings.lastNonZeroPixelScale = pixelScale != 0 ? pixelScale : 1;
    settings.fullscreen = fullscreen;
}

}  // namespace TestSupport
