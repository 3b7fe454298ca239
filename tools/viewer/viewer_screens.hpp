#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Viewer {

/// One screenshot the viewer can show: a named screen in a given state.
struct Screen {
    /// The name on the viewer's command line and of the screenshot file.
    std::string name;
    /// xdotool commands the screenshot script runs before the shot, separated by ';' (for
    /// example "key Return; sleep 1.2" or "keydown w"); empty to shoot the screen as it opens.
    std::string actions;
    /// Shot once in each offered language instead of once in English.
    bool everyLanguage = false;
    /// Runs the screen in the open window until the window is closed. The catalogue is loaded
    /// and the language set when it is called.
    std::function<void()> show;
};

/// Every screenshot, in the order the script takes them. To add one, add an entry to the table
/// in viewer_screens.cpp; the script picks it up by itself.
const std::vector<Screen>& Screens();

}  // namespace Viewer
