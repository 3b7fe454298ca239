#pragma once

/// The base of the program's application object: starts SDL, opens the first joystick and
/// creates the application context; its end releases everything and shuts SDL down.
class SDL2App {
  public:
    /// Starts video, audio when audio is true, and joystick and controller input; throws when
    /// video cannot start or the context cannot be made (a machine without sound gets a silent
    /// mixer, see SDL2::MixerScope).
    explicit SDL2App(bool audio);
    /// Runs the release order, releases the context, then Mix_Quit, IMG_Quit and SDL_Quit.
    ~SDL2App();
    SDL2App(const SDL2App&) = delete;
    SDL2App& operator=(const SDL2App&) = delete;
};
