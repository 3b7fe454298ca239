/*
 * Keeps a scene's layers in one list, with backgrounds first, then the playfield at
 * playfieldIndex, then foregrounds. Each group is a half-open index range that drawing and
 * collider queries walk. Every call that depends on the view builds that view from the camera when
 * it runs, so a FollowCamera before drawing moves what is drawn. Collider queries clear a caller's
 * SceneColliderBuffer and then fill it, and the forms that return a list copy out of a buffer made
 * for that call. Sub-pixel values are widened to 64 bits before scaling and then clamped back into
 * int.
 */
#include "engine/scenes/scene/scene.hpp"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/collision/precise_int.hpp"

namespace Movra::Scenes {

namespace {

// The prefix of both constructor messages, so each names the call that refused the zones.
constexpr const char* kConstructor =
    "Movra::Scenes::Scene::Scene(std::string, const Movra::Scenes::Camera&, const Movra::Zone&, "
    "const Movra::Position&, const std::vector<Movra::Scenes::Layer>&, const "
    "Movra::Scenes::Layer&, const std::vector<Movra::Scenes::Layer>&, const "
    "std::map<std::__cxx11::basic_string<char>, unsigned int>&)";

// True when every edge of inner lies on or inside outer; equal zones count as inside.
bool IsInside(const Zone& inner, const Zone& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.GetRight() <= outer.GetRight() &&
           inner.GetBottom() <= outer.GetBottom();
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647 and -3000000000 becomes
// -2147483648.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

/// value kept between low and high, where high may lie one pixel past a zone's last one.
int ClampCoordinate(int value, std::int64_t low, std::int64_t high) {
    // low and high are 64-bit so that zone edges scaled to sub-pixel units can be compared without
    // overflow; with low 0 and high 100, -5 becomes 0, 130 becomes 100 and 40 stays.
    if (value < low) {
        return ClampToInt(low);
    }
    if (value > high) {
        return ClampToInt(high);
    }
    return value;
}

}  // namespace

// Copies every layer, and since copies of a layer refer to the same objects, the scene and the
// caller's layers drive the same objects. playfieldIndex is initialised from backgroundCount,
// which works only because backgroundCount is declared before it. With 2 backgrounds and 3
// foregrounds, the playfield is at 2 and the foregrounds are at 3 to 5.
Scene::Scene(std::string name, const Camera& camera, const Zone& moveZone,
             const Position& playerInitPosition, const std::vector<Layer>& backgrounds,
             const Layer& playfield, const std::vector<Layer>& foregrounds,
             const std::map<std::string, unsigned>& layerIndexes)
    : name(std::move(name)),
      camera(camera),
      moveZone(moveZone),
      playerInitPosition(playerInitPosition),
      layerIndexes(layerIndexes),
      backgroundCount(static_cast<unsigned>(backgrounds.size())),
      playfieldIndex(backgroundCount),
      foregroundCount(static_cast<unsigned>(foregrounds.size())) {
    // Reserving the full count lets the three inserts run without reallocating.
    layers.reserve(backgrounds.size() + 1 + foregrounds.size());
    layers.insert(layers.end(), backgrounds.begin(), backgrounds.end());
    layers.push_back(playfield);
    layers.insert(layers.end(), foregrounds.begin(), foregrounds.end());
    // These checks run after the layers are copied; a throw destroys them with the other members,
    // and ~Scene does not run for an object whose constructor threw.
    if (!IsInside(camera.innerMoveZone, moveZone)) {
        throw std::invalid_argument(
            std::string(kConstructor) + " inner.move.zone " + camera.innerMoveZone.ToString() +
            " dimensions are greater than outside move.zone " + moveZone.ToString());
    }
    if (!IsInside(moveZone, camera.limitZone)) {
        throw std::invalid_argument(std::string(kConstructor) + " move.zone " +
                                    moveZone.ToString() + " is not inside camera limit.zone " +
                                    camera.limitZone.ToString());
    }
}

// Stop may throw, and an exception leaving a destructor ends the program, so the error is reported
// on std::cerr and swallowed.
Scene::~Scene() {
    try {
        Stop();
    } catch (const std::exception& error) {
        std::cerr << "Scene '" << name << "' failed to stop: " << error.what() << std::endl;
    }
}

void Scene::Start() {
    for (Layer& layer : layers) {
        layer.Start();
    }
}

void Scene::Stop() {
    for (Layer& layer : layers) {
        layer.Stop();
    }
}

void Scene::DrawBackgrounds(const SDL2::RendererScope& renderer) {
    DrawLayers(renderer, 0, backgroundCount);
}

void Scene::DrawPlayfield(const SDL2::RendererScope& renderer,
                          const std::vector<LayerDrawCallback>& callbacks) {
    // Only the playfield gets callbacks; DrawLayers hands every other group an empty list.
    layers[playfieldIndex].Draw(renderer, ViewRectangle(), callbacks);
}

void Scene::DrawForegrounds(const SDL2::RendererScope& renderer) {
    // The foregrounds are the range just past the playfield, up to the last layer.
    DrawLayers(renderer, playfieldIndex + 1, playfieldIndex + 1 + foregroundCount);
}

void Scene::DrawBackgroundsColliders(const SDL2::RendererScope& renderer) const {
    DrawLayersColliders(renderer, 0, backgroundCount);
}

void Scene::DrawPlayfieldColliders(const SDL2::RendererScope& renderer) const {
    DrawLayersColliders(renderer, playfieldIndex, playfieldIndex + 1);
}

void Scene::DrawForegroundsColliders(const SDL2::RendererScope& renderer) const {
    DrawLayersColliders(renderer, playfieldIndex + 1, playfieldIndex + 1 + foregroundCount);
}

std::vector<SceneCollider> Scene::GetBackgroundsColliders(
    const Rectangle& query, const std::optional<Position>& from) const {
    return GetLayersColliders(0, backgroundCount, query, from);
}

std::vector<SceneCollider> Scene::GetPlayfieldColliders(const Rectangle& query,
                                                        const std::optional<Position>& from) const {
    return GetLayersColliders(playfieldIndex, playfieldIndex + 1, query, from);
}

std::vector<SceneCollider> Scene::GetForegroundsColliders(
    const Rectangle& query, const std::optional<Position>& from) const {
    return GetLayersColliders(playfieldIndex + 1, playfieldIndex + 1 + foregroundCount, query,
                              from);
}

void Scene::GetBackgroundsColliders(const Rectangle& query, const std::optional<Position>& from,
                                    SceneColliderBuffer& found) const {
    GetLayersColliders(0, backgroundCount, query, from, found);
}

void Scene::GetForegroundsColliders(const Rectangle& query, const std::optional<Position>& from,
                                    SceneColliderBuffer& found) const {
    GetLayersColliders(playfieldIndex + 1, playfieldIndex + 1 + foregroundCount, query, from,
                       found);
}

Position Scene::FollowCamera(const Position& target, bool lockVertical) {
    return camera.Follow(target, lockVertical);
}

Position Scene::FollowCameraPrecise(const Position& target, bool lockVertical) {
    // The camera works in pixels, so the target is brought down to pixels, followed, and its place
    // in the view scaled back up. The sub-pixel part is lost, so unless clamped the result is a
    // whole multiple of Precise::kUnitsPerPixel.
    const Position inView =
        camera.Follow({Precise::ToPixels(target.x), Precise::ToPixels(target.y)}, lockVertical);
    return {ClampToInt(std::int64_t{inView.x} * Precise::kUnitsPerPixel),
            ClampToInt(std::int64_t{inView.y} * Precise::kUnitsPerPixel)};
}

void Scene::ClampToMoveZone(Position& position, bool keepVertical) const {
    // The zone is scaled in 64 bits because a pixel coordinate times the units per pixel can pass
    // int's range. With x 10 and width 100, x is kept between 10 and 110 pixels in units, so a
    // position at 120 pixels comes back at 110.
    const std::int64_t left = std::int64_t{moveZone.x} * Precise::kUnitsPerPixel;
    const std::int64_t top = std::int64_t{moveZone.y} * Precise::kUnitsPerPixel;
    const std::int64_t width = std::int64_t{moveZone.width} * Precise::kUnitsPerPixel;
    const std::int64_t height = std::int64_t{moveZone.height} * Precise::kUnitsPerPixel;
    // The extent is made a size only for the size's own check: a negative one throws the same
    // message, value included, as every other negative size.
    static_cast<void>(Size(ClampToInt(width), ClampToInt(height)));
    position.x = ClampCoordinate(position.x, left, left + width);
    if (!keepVertical) {
        position.y = ClampCoordinate(position.y, top, top + height);
    }
}

Position Scene::ToScreenPosition(const Position& world) const {
    return layers[playfieldIndex].ToScreenPosition(world, ViewRectangle());
}

Position Scene::ToWorldPosition(const Position& screen) const {
    return layers[playfieldIndex].ToWorldPosition(screen, ViewRectangle());
}

Rectangle Scene::ViewRectangle() const {
    // The camera's view position is relative to its zero position; their sum is the world corner
    // of the view, and the camera's view size is its size.
    return Rectangle(Position(camera.zeroPosition.x + camera.viewPosition.x,
                              camera.zeroPosition.y + camera.viewPosition.y),
                     camera.viewSize);
}

void Scene::DrawLayers(const SDL2::RendererScope& renderer, unsigned first, unsigned end) {
    // Computed once, so every layer in the range is drawn through the same view.
    const Rectangle view = ViewRectangle();
    for (unsigned i = first; i < end; ++i) {
        layers[i].Draw(renderer, view, {});
    }
}

void Scene::DrawLayersColliders(const SDL2::RendererScope& renderer, unsigned first,
                                unsigned end) const {
    const Rectangle view = ViewRectangle();
    for (unsigned i = first; i < end; ++i) {
        layers[i].DrawColliders(renderer, view);
    }
}

void Scene::GetLayersColliders(unsigned first, unsigned end, const Rectangle& query,
                               const std::optional<Position>& from,
                               SceneColliderBuffer& found) const {
    // Clearing first keeps records of an earlier query out of this one, while the buffer keeps its
    // storage for reuse.
    found.Clear();
    for (unsigned i = first; i < end; ++i) {
        // Passing i, the index in the scene's list, lets each record lead back to its layer
        // through layers[layerIndex].
        layers[i].GetColliders(query, from, i, found);
    }
}

std::vector<SceneCollider> Scene::GetLayersColliders(unsigned first, unsigned end,
                                                     const Rectangle& query,
                                                     const std::optional<Position>& from) const {
    // Each call builds a fresh buffer, so this form allocates every time; the records are copied
    // out before the buffer is destroyed.
    SceneColliderBuffer found;
    GetLayersColliders(first, end, query, from, found);
    return {found.begin(), found.end()};
}

}  // namespace Movra::Scenes
