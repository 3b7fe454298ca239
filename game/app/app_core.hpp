#pragma once

#include <vector>

#include "engine/core/text/language.hpp"
#include "engine/platform/app/sdl2_app.hpp"

/// The languages the game offers, in the order it offers them: every language of the engine
/// but Ukrainian, for which the game has no texts.
const std::vector<Movra::Locales::Language>& OfferedLanguages();

/// The application: SDL with audio, the window, the renderer and the mixer for the whole run.
class AppCore : public SDL2App {
  public:
    AppCore();

    /// The application's whole life: registers the texts, loads every asset behind the loading
    /// bar, plays the intro when the settings ask for it and runs the main menu. Returns when
    /// the program is to end: the menu was left, the language selection without a choice, or
    /// the window was closed on any screen.
    void Run();
};
