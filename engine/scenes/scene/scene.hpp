#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/scenes/scene/camera.hpp"
#include "engine/scenes/scene/layer.hpp"
#include "engine/scenes/scene/scene_collider.hpp"
#include "engine/scenes/scene/scene_collider_buffer.hpp"

namespace SDL2 {
class RendererScope;
}

namespace Movra::Scenes {

/// One playing area: a camera, the zone the hero may move in, his start, and layers in three
/// groups drawn in turn: backgrounds, one playfield layer, foregrounds. A scene is a value whose
/// copies share their objects; destroying any copy stops them.
class Scene {
  public:
    /// Builds the layers in group order. The camera's inner move zone must lie inside the move
    /// zone and the move zone inside the camera's limit zone; otherwise std::invalid_argument.
    Scene(std::string name, const Camera& camera, const Zone& moveZone,
          const Position& playerInitPosition, const std::vector<Layer>& backgrounds,
          const Layer& playfield, const std::vector<Layer>& foregrounds,
          const std::map<std::string, unsigned>& layerIndexes);
    Scene(const Scene&) = default;
    Scene(Scene&&) noexcept = default;
    Scene& operator=(const Scene&) = default;
    Scene& operator=(Scene&&) noexcept = default;
    /// Stops every layer, so that nothing the scene started plays on.
    ~Scene();

    /// Starts every layer in order.
    void Start();
    /// Stops every layer in order.
    void Stop();

    void DrawBackgrounds(const SDL2::RendererScope& renderer);
    /// Draws the playfield with callbacks among its objects (see Layer::Draw).
    void DrawPlayfield(const SDL2::RendererScope& renderer,
                       const std::vector<LayerDrawCallback>& callbacks);
    void DrawForegrounds(const SDL2::RendererScope& renderer);
    void DrawBackgroundsColliders(const SDL2::RendererScope& renderer) const;
    void DrawPlayfieldColliders(const SDL2::RendererScope& renderer) const;
    void DrawForegroundsColliders(const SDL2::RendererScope& renderer) const;

    /// The colliders of a group that meet query (pixels) swept from from.
    std::vector<SceneCollider> GetBackgroundsColliders(const Rectangle& query,
                                                       const std::optional<Position>& from) const;
    std::vector<SceneCollider> GetPlayfieldColliders(const Rectangle& query,
                                                     const std::optional<Position>& from) const;
    std::vector<SceneCollider> GetForegroundsColliders(const Rectangle& query,
                                                       const std::optional<Position>& from) const;
    /// The same records in found, which the caller keeps from frame to frame: what it held is
    /// replaced, and only the colliders that meet the query are copied.
    void GetBackgroundsColliders(const Rectangle& query, const std::optional<Position>& from,
                                 SceneColliderBuffer& found) const;
    void GetForegroundsColliders(const Rectangle& query, const std::optional<Position>& from,
                                 SceneColliderBuffer& found) const;

    /// Lets the camera follow target (pixels); returns target's place inside the view.
    Position FollowCamera(const Position& target, bool lockVertical);
    /// The same for a target in thousandths of a pixel, with the result in thousandths.
    Position FollowCameraPrecise(const Position& target, bool lockVertical);
    /// Keeps position (thousandths of a pixel) inside the move zone, whose far edges reach one
    /// pixel beyond its last column and row; keepVertical leaves y alone.
    void ClampToMoveZone(Position& position, bool keepVertical) const;

    /// The playfield's conversions through the scene's view.
    Position ToScreenPosition(const Position& world) const;
    Position ToWorldPosition(const Position& screen) const;

    std::string name;
    Camera camera;
    Zone moveZone;
    Position playerInitPosition;
    std::map<std::string, unsigned> layerIndexes;
    unsigned backgroundCount;
    unsigned playfieldIndex;
    unsigned foregroundCount;
    /// Backgrounds, then the playfield at playfieldIndex, then foregrounds.
    std::vector<Layer> layers;

  private:
    /// The part of the world the scene draws.
    Rectangle ViewRectangle() const;
    /// Draws layers [first, end) with no callbacks.
    void DrawLayers(const SDL2::RendererScope& renderer, unsigned first, unsigned end);
    void DrawLayersColliders(const SDL2::RendererScope& renderer, unsigned first,
                             unsigned end) const;
    /// The colliders of layers [first, end) in found, replacing what it held.
    void GetLayersColliders(unsigned first, unsigned end, const Rectangle& query,
                            const std::optional<Position>& from, SceneColliderBuffer& found) const;
    /// The same as a new list.
    std::vector<SceneCollider> GetLayersColliders(unsigned first, unsigned end,
                                                  const Rectangle& query,
                                                  const std::optional<Position>& from) const;
};

}  // namespace Movra::Scenes
