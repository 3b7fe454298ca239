#pragma once

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/platform/render/frame_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/window_scope.hpp"

/// The window, its renderer and the audio mixer that the whole run shares, kept in step with
/// the settings' pixel scale and full screen flag.
class AppContext {
  public:
    /// The single context, created on first use (by SDL2App's constructor).
    static AppContext& Instance();
    /// Releases the context, mixer first, then frame, renderer and window; SDL2App's end does this
    /// before SDL shuts down. A later Instance makes a new context.
    static void Release();

    /// Opens the window at the settings' pixel scale and mode, its renderer drawing into the
    /// frame, and the mixer.
    AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    /// Sizes the window to the logical size times the pixel scale and centres it; a pixel scale
    /// of 0 takes the largest scale that fits the desktop now.
    void ApplyWindowSize();
    /// ApplyWindowSize unless the settings say full screen.
    void ApplyWindowSizeIfWindowed();
    /// Stores a new pixel scale (a negative one throws) and applies it at once when windowed.
    void SetPixelScale(int scale);
    /// Switches the window's mode; on success the settings follow, and a window back from full
    /// screen is where it was, sized to the pixel scale in force. Asking for the mode the window
    /// is in moves nothing.
    void SetFullscreen(bool on);
    /// Switches the window to the other mode, as SetFullscreen does.
    void ToggleFullscreen();

    SDL2::WindowScope window;
    SDL2::RendererScope renderer;
    /// The logical-size frame that every screen draws into through renderer; the renderer's
    /// Present scales it into the window.
    SDL2::FrameScope frame;
    SDL2::MixerScope mixer;

  private:
    /// Sizes the window to the pixel scale in force and puts it where it was before full screen.
    void ReturnToWindow();
};

/// The largest whole scale at which logical fits a desktop of the given size, at least 1.
int FitScale(const Movra::Size& desktop, const Movra::Size& logical);

/// The largest whole scale at which logical fits the desktop of display 0; 1 when the desktop
/// cannot be read (with a line on standard error) or is smaller than logical.
int DesktopFitScale(const Movra::Size& logical);
