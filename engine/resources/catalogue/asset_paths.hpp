#pragma once

#include <string>
#include <vector>

namespace Movra::Resources {

/// The folders of the asset tree that LoadAssets reads, one list per kind of file.
struct AssetPaths {
    /// ".wav" and ".mp3" sound effects.
    std::vector<std::string> sampleFolders;
    /// ".ogg" and ".mp3" music tracks.
    std::vector<std::string> musicFolders;
    /// ".png" pictures cut into images, animations, fonts and tile sets.
    std::vector<std::string> graphicsFolders;
    /// ".json" descriptions of images matrices.
    std::vector<std::string> compoundFolders;
    /// ".png" mouse cursors.
    std::vector<std::string> cursorFolders;
};

}  // namespace Movra::Resources
