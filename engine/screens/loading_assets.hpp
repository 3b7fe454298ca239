#pragma once

#include "engine/screens/screen_base.hpp"

namespace Movra::Screens {

/// The progress bar shown while the catalogue loads: a dark grey bar across the middle of the
/// screen that fills with green from the left. It has no loop: the loader's progress reports
/// drive it, each pumping events once and drawing one frame.
class LoadingAssets : public ScreenBase {
  public:
    /// Pumps events, then draws the bar for done of total files and presents it. A total of 0
    /// (nothing to load) shows the full bar. Once the window was closed it draws nothing more:
    /// the program is to end.
    void RenderProgress(unsigned int done, unsigned int total);
};

}  // namespace Movra::Screens
