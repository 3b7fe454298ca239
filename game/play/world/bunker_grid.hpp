#pragma once

#include <array>

/// The bunker's tile grid as play knows it. The content generator builds the level on the same
/// grid and models the hero's moves on it (tools/assetgen/game_rules.py); its tests read these
/// figures from here and fail when the two differ.
namespace BunkerGrid {

/// Side of a cell of the tile grid, in playfield pixels.
inline constexpr int kCellPixels = 20;

/// A lift platform carries the hero only when his pixel x lies this far into its cell, first to
/// last inclusive: the middle of the cell, where the ride keeps him clear of the shaft's walls.
inline constexpr int kBoardingFirstPixel = 7;
inline constexpr int kBoardingLastPixel = 13;

/// Tile indices of the bunker's tile set by what they show, as the mini-map colours them: the
/// concrete mass, floors, stones and the platforms (girders and planks).
inline constexpr std::array kMassTiles{11, 12, 13, 16, 17, 22, 23, 24, 26, 27, 28, 47, 48};
inline constexpr std::array kFloorTiles{14, 15};
inline constexpr std::array kStoneTiles{19, 25, 30};
inline constexpr std::array kPlatformTiles{41, 42, 43, 52, 53, 54};

}  // namespace BunkerGrid
