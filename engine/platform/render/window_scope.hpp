#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/geometry/geometry.hpp"

namespace SDL2 {

/// Owns the program's window and knows whether it is in desktop full screen.
class WindowScope {
  public:
    /// Opens a window of size, in desktop full screen when fullscreen; a refusal throws.
    WindowScope(const std::string& title, const Movra::Size& size, bool fullscreen);
    ~WindowScope();
    WindowScope(const WindowScope&) = delete;
    WindowScope& operator=(const WindowScope&) = delete;

    /// Switches to desktop full screen or back; false, after a line on standard error, when SDL
    /// refused, in which case nothing changed.
    bool SetFullscreen(bool on);
    /// Resizes the window and, when centre is true, centres it on the display.
    void SetSize(const Movra::Size& size, bool centre);
    /// Moves the window to where it was when it last went full screen; centres it when it has
    /// never been a window.
    void ReturnToWindowedPlace();

    SDL_Window* window;
    /// The mode the window is in now.
    bool fullscreen;

  private:
    /// Waits, briefly, until the window manager has framed the window again when it had a frame
    /// before going full screen.
    void WaitForFrame() const;

    /// Where the window was when it last went full screen.
    std::optional<Movra::Position> windowedPlace_;
    /// Whether the window manager framed the window then.
    bool hadFrame_ = false;
};

}  // namespace SDL2
