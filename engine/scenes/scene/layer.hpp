#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/resources/colliders/collider.hpp"
#include "engine/scenes/objects/entry.hpp"

namespace SDL2 {
class RendererScope;
}

namespace Movra::Scenes {

class SceneColliderBuffer;

/// The order in which a layer sorts its objects once: by y, then by x growing or falling.
enum class LayerDrawOrder : int {
    LeftToRight = 0,
    RightToLeft = 1,
};

/// Something a caller draws among a layer's objects, before the objects whose y is greater.
struct LayerDrawCallback {
    Position position;
    std::function<void()> draw;
};

/// A collider that a layer found: the index of its object in the layer's list when asked, and
/// the collider placed in the world.
struct LayerCollider {
    unsigned objectIndex = 0;
    Colliders::PositionedCollider placed;
};

/// A named list of references to scene objects, drawn in list order through the camera's view
/// scaled in tenths (parallax). Copies refer to the same objects: what is done to an object
/// through one copy shows through all, while removing an entry changes only this list.
class Layer {
  public:
    /// Sorts the objects by drawOrder when it holds one; the list keeps that order afterwards.
    Layer(const std::string& name, const Position& directionMultiplier,
          const std::vector<Entry>& objects, const std::optional<LayerDrawOrder>& drawOrder);

    /// Starts every object, in list order.
    void Start();
    /// Stops every object, in list order.
    void Stop();
    /// Draws every object through the layer's view of view, running each callback (given in
    /// growing y) before the first object below it and the rest after the last object.
    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::vector<LayerDrawCallback>& callbacks);
    /// Outlines the colliders of every object through the layer's view of view.
    void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view) const;
    /// The colliders of every object that meet query swept from from, both scaled as the view.
    std::vector<LayerCollider> GetColliders(const Rectangle& query,
                                            const std::optional<Position>& from) const;
    /// The same colliders appended to found as records of the layer at layerIndex; only the
    /// colliders that meet the query are copied.
    void GetColliders(const Rectangle& query, const std::optional<Position>& from,
                      unsigned layerIndex, SceneColliderBuffer& found) const;

    /// The position of the object at index; an index past the end throws std::out_of_range.
    Position GetObjectPosition(unsigned index) const;
    /// Moves the object at index, for every list that refers to it.
    void SetObjectPosition(unsigned index, const Position& position);
    /// Takes the object at index out of this list; later objects move down one place. The
    /// object lives on.
    void RemoveObject(unsigned index);

    /// A world position as the layer shows it through view.
    Position ToScreenPosition(const Position& world, const Rectangle& view) const;
    /// The inverse of ToScreenPosition.
    Position ToWorldPosition(const Position& screen, const Rectangle& view) const;

    std::string name;
    std::optional<LayerDrawOrder> drawOrder;
    /// Parallax factors in tenths, no direction despite the name (the scene files' key
    /// "direction.multiplier"): 10 moves with the camera, 5 at half its speed, 0 not at all.
    Position directionMultiplier;
    std::vector<Entry> objects;

  private:
    /// view with its corner scaled by the direction multiplier; its size stays.
    Rectangle LayerView(const Rectangle& view) const;
    /// The point scaled by the direction multiplier.
    Position Scaled(const Position& point) const;
    /// Throws std::out_of_range with signature unless index names an object.
    void CheckIndex(unsigned index, const char* signature) const;
};

}  // namespace Movra::Scenes
