/*
 * Keeps one application context per run in a function-local slot, built on the first Instance and
 * destroyed by Release, and sizes its window from the settings. WindowSize turns the pixel scale
 * into a window size: a scale of 0 means fit the desktop, which DesktopFitScale reads from display
 * 0 and FitScale turns into a whole factor. The mode switches write to the settings only after the
 * window has accepted them.
 */
#include "engine/platform/app/app_context.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "engine/platform/app/settings_manager.hpp"

namespace {

// The options offer scales up to 6; a larger value from a hand-edited file must still open.
constexpr int kLargestPixelScale = 6;

Movra::Settings::SettingsManagerCore& Settings() {
    return Movra::Settings::SettingsManager::Instance();
}

std::unique_ptr<AppContext>& Slot() {
    static std::unique_ptr<AppContext> context;
    return context;
}

Movra::Size LogicalSize() {
    return Movra::Size(Settings().logicalWidth, Settings().logicalHeight);
}

/// The window's size at the pixel scale in force, first recomputing the desktop fit when the
/// settings ask for it.
Movra::Size WindowSize() {
    auto& settings = Settings();
    // With a 320x180 logical size on a 1920x1080 desktop the fit is 6; it is stored as the last
    // non-zero scale, so the window becomes 1920x1080.
    if (settings.pixelScale == 0) {
        settings.lastNonZeroPixelScale = DesktopFitScale(LogicalSize());
    }
    // A scale of 9 from a hand-edited file becomes 6 here.
    const int scale = settings.pixelScale == 0
                          ? std::max(settings.lastNonZeroPixelScale, 1)
                          : std::clamp(settings.lastNonZeroPixelScale, 1, kLargestPixelScale);
    return Movra::Size(settings.logicalWidth * scale, settings.logicalHeight * scale);
}

}  // namespace

AppContext& AppContext::Instance() {
    auto& context = Slot();
    if (!context) {
        context = std::make_unique<AppContext>();
    }
    return *context;
}

void AppContext::Release() {
    Slot().reset();
}

// Members are built in declaration order: the renderer needs the window, and the frame needs both.
AppContext::AppContext()
    : window(Settings().appName, WindowSize(), Settings().fullscreen),
      renderer(window, LogicalSize()),
      frame(window, renderer) {}

void AppContext::ApplyWindowSize() {
    window.SetSize(WindowSize(), true);
}

void AppContext::ApplyWindowSizeIfWindowed() {
    if (!Settings().fullscreen) {
        ApplyWindowSize();
    }
}

void AppContext::SetPixelScale(int scale) {
    Settings().setPixelScale(scale);
    ApplyWindowSizeIfWindowed();
}

void AppContext::SetFullscreen(bool on) {
    // This is read before the switch because a successful switch changes it; a failed switch
    // leaves the settings as they were.
    const bool wasFullscreen = window.fullscreen;
    if (!window.SetFullscreen(on)) {
        return;
    }
    Settings().fullscreen = on;
    if (wasFullscreen && !on) {
        ReturnToWindow();
    }
}

void AppContext::ToggleFullscreen() {
    SetFullscreen(!window.fullscreen);
}

void AppContext::ReturnToWindow() {
    // Where the player had the window; only a scale chosen in full screen changes its size.
    window.SetSize(WindowSize(), false);
    window.ReturnToWindowedPlace();
}

int FitScale(const Movra::Size& desktop, const Movra::Size& logical) {
    // A zero size would divide by zero. A 1366x768 desktop over 320x180 gives min(4, 4) = 4, and a
    // desktop smaller than logical gives 0, which is raised to 1.
    if (desktop.width == 0 || desktop.height == 0 || logical.width == 0 || logical.height == 0) {
        return 1;
    }
    return std::max(std::min(desktop.width / logical.width, desktop.height / logical.height), 1);
}

int DesktopFitScale(const Movra::Size& logical) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        std::cerr << "SDL_GetDesktopDisplayMode failed: " << SDL_GetError() << std::endl;
        return 1;
    }
    return FitScale(Movra::Size(mode.w, mode.h), logical);
}
