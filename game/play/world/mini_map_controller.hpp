#pragma once

#include <SDL.h>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/scenes/scene/scene.hpp"

/// The overview of the bunker in a corner of the screen: one pixel per cell of the scene's tile
/// grid, built once from the scene's background layers into a texture, of which a window around
/// the hero's cell is drawn in a grey frame with a red mark on the hero.
class MiniMapController {
  public:
    /// Builds the map of scene. The layers "background:black.and.others" and
    /// "background:ground.stones.platforms" must exist and begin with a tiles matrix (the first
    /// gives the map's size), and "background:lifts" must exist. A missing layer throws
    /// std::out_of_range; an empty layer, another kind of first object or a failing texture
    /// call std::runtime_error.
    MiniMapController(const SDL2::RendererScope& renderer, const Movra::Position& position,
                      const Movra::Size& size, const Movra::Scenes::Scene& scene);
    ~MiniMapController();

    /// Throws std::runtime_error "scene '<name>' has no mini-map: " and why, unless the
    /// constructor can build a map of scene: the three layers exist, the first two begin with a
    /// tiles matrix and the first matrix gives a texture of 1 to 8192 cells a side. Loading asks
    /// it, so that a scene that no game could start in fails as it loads.
    static void CheckScene(const Movra::Scenes::Scene& scene);
    // Owns the texture.
    MiniMapController(const MiniMapController&) = delete;
    MiniMapController& operator=(const MiniMapController&) = delete;
    MiniMapController(MiniMapController&&) = delete;
    MiniMapController& operator=(MiniMapController&&) = delete;

    /// Draws the frame, the window of the map around centreCell and the hero's mark. At the
    /// map's edges the window stops and the mark moves off its centre; a map smaller than the
    /// window fills only its own part of it.
    void Draw() const;

    const SDL2::RendererScope& renderer;
    /// Top-left corner of the window on the screen.
    Movra::Position position;
    /// Window size in screen pixels, one per cell.
    Movra::Size size;
    /// The cell the window is centred on; the frame loop keeps it on the hero.
    Movra::Position centreCell;
    SDL_Texture* texture = nullptr;
    int columns = 0;
    int rows = 0;
};
