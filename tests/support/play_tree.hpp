#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"

namespace TestSupport {

/// Flat colours of the generated pictures (ARGB), so that a pixel read tells what was drawn.
namespace PlayColours {
inline constexpr std::uint32_t kHero = 0xFFFF00FF;
inline constexpr std::uint32_t kStone = 0xFF505070;
inline constexpr std::uint32_t kGround = 0xFF8B4513;
inline constexpr std::uint32_t kPlatform = 0xFFC0C000;
inline constexpr std::uint32_t kPlayfieldObject = 0xFF00C0C0;
inline constexpr std::uint32_t kForegroundObject = 0xFF00A000;
inline constexpr std::uint32_t kItem = 0xFFE0E0E0;
inline constexpr std::uint32_t kLift = 0xFF4060FF;
}  // namespace PlayColours

/// The names of what a tree can leave out, one at a time, to see the playing screen fail.
namespace PlayResources {
inline constexpr const char* kBigFont = "big.outline.font";
inline constexpr const char* kHud = "main.hud";
inline constexpr const char* kPlayerAnimator = "player.animator";
inline constexpr const char* kBunker = "secret.bunker";
}  // namespace PlayResources

/// Writes a complete asset tree for the playing screen, with settings.json (pixel scale 1)
/// beside it, and loads it the way the program does.
///
/// The pictures are flat colours: the hero is a magenta 24 by 36 frame anchored at its top
/// centre, with the real hero's collider (10 by 32 from (-5, 4)) in each of the 13 poses; the
/// fonts are white blocks; the bunker's tile set has 20 by 20 tiles with "ground", "stone" and
/// "platform" (its top edge) colliders at the indices the mini-map colours. The sounds are
/// silent, the animators and the "main.hud" layout complete.
///
/// The "secret.bunker" scene is drawn as text, one string per row of 20-pixel cells:
///  - '#' stone, '=' ground, '-' platform: tiles of "background:ground.stones.platforms";
///  - 'U', 'V', 'B': lift platforms going up, down and both ways, 20 by 8 at the cell's top, in
///    "background:lifts";
///  - 'K' key, 'M' meat, 'C' coffee, 'P' plan part, 'T' text part, 'S' rifle switcher, 'J' the
///    joystick, and 'D' a door, '<' and '>' armed sensors (left and right), each 20 pixels wide
///    and 40 high standing on the cell's bottom, in "background:items";
///  - 'o' an object of the playfield with a "stone" collider, 'f' a foreground object without
///    one, 'R' a robot in the foreground;
///  - '@' the hero's start: his feet on the cell's bottom, x in the cell's middle
///    (x % 20 == 10);
///  - anything else is empty.
/// The move zone and the camera's limit are the whole map, which must be at least 16 by 10
/// cells (the screen).
class PlayTree {
  public:
    static constexpr int kCell = 20;

    /// Writes the tree under root, leaving out the resources named in omit (PlayResources).
    PlayTree(const std::filesystem::path& root, const std::vector<std::string>& map,
             const std::set<std::string>& omit = {});

    /// Loads the tree into the catalogue, the scene manager (with the bunker's id), the
    /// animators and the layouts, and registers the game's texts. Fails the way the program's
    /// loading fails.
    void Load(const SDL2::RendererScope& renderer) const;

    /// The top-left pixel of a cell.
    static Movra::Position CellOrigin(int column, int row) { return {column * kCell, row * kCell}; }
    /// The top-left pixels of every cell marked c, row by row.
    std::vector<Movra::Position> Cells(char c) const;

    std::filesystem::path root;
    std::vector<std::string> map;
    /// The hero's start in pixels.
    Movra::Position start;
};

}  // namespace TestSupport
