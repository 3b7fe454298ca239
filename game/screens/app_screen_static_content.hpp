#pragma once

#include "engine/screens/app_screen_base.hpp"

/// A screen that shows one fixed picture until a key is pressed or the window is closed: drawn
/// once, and again only when the window asks for it.
class AppScreenStaticContent : public Movra::Screens::AppScreenBase {
  public:
    ~AppScreenStaticContent() override = 0;

    /// Draws the picture, then waits. Leaves on a close, Escape, confirm, an action button or
    /// Space, held rather than freshly pressed, and always with the click, without waiting for
    /// it to sound out.
    void Run() override;

  protected:
    /// Clears, draws and presents the whole screen.
    virtual void DrawContent() = 0;
};
