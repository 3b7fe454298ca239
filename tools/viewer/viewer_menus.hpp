#pragma once

#include <optional>
#include <string>

#include "engine/core/text/language.hpp"

namespace Viewer {

/// xdotool steps that press key and let go of it, with time for a screen's loop to see both.
std::string Press(const std::string& key, int times = 1);

/// The pause menu over a still picture of play.
void ShowPause();
/// The settings screen, music at 70 and effects at 50, in language when one is given (else
/// the viewer's), in full screen when fullscreen is set.
void ShowSettings(std::optional<Movra::Locales::Language> language, bool fullscreen);
/// The status bar's layout "main.hud" drawn over the picture of play.
void ShowHud();

}  // namespace Viewer
