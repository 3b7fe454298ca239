/*
 * Holds one layer's objects in drawing order. Before handing the view to each object, it shifts
 * the view by the layer's multiplier in tenths, which gives the layer its own scroll speed. Draw
 * runs the caller's callbacks between objects by their y. Collider queries go through a sink that
 * tags each collider with the layer index and the object's index in the list. The three
 * index-taking methods check the index first and throw std::out_of_range when it is past the end.
 */
#include "engine/scenes/scene/layer.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/scenes/scene/scene_collider_buffer.hpp"

namespace Movra::Scenes {

namespace {

constexpr const char* kGetObjectPosition =
    "Movra::Position Movra::Scenes::Layer::GetObjectPosition(unsigned int) const";
constexpr const char* kSetObjectPosition =
    "void Movra::Scenes::Layer::SetObjectPosition(unsigned int, const Movra::Position&)";
constexpr const char* kRemoveObject = "void Movra::Scenes::Layer::RemoveObject(unsigned int)";

/// value * tenths / 10, truncated toward zero, without overflowing on the way.
int ScaleByTenths(int value, int tenths) {
    // The product is taken in 64 bits. For example, value 1000 with 5 tenths gives 500, and -15
    // with 5 gives -7.
    return static_cast<int>(static_cast<std::int64_t>(value) * tenths / 10);
}

/// Records the colliders an object hands over as found in that object of one layer.
class RecordSink final : public Colliders::ColliderSink {
  public:
    RecordSink(SceneColliderBuffer& found, unsigned layerIndex)
        : found_(found), layerIndex_(layerIndex) {}

    void Add(const Position& position, const std::string& name,
             const Colliders::ColliderDefinition& shape, const Flip& flip) override {
        found_.Append(layerIndex_, objectIndex, position, name, shape, flip);
    }

    // GetColliders sets this before each object is asked, so every collider carries the index of
    // the object that reported it.
    unsigned objectIndex = 0;

  private:
    SceneColliderBuffer& found_;
    unsigned layerIndex_;
};

}  // namespace

Layer::Layer(const std::string& name, const Position& directionMultiplier,
             const std::vector<Entry>& objects, const std::optional<LayerDrawOrder>& drawOrder)
    : name(name), drawOrder(drawOrder), directionMultiplier(directionMultiplier), objects(objects) {
    // Without a draw order the objects keep the order they were given in.
    if (!drawOrder.has_value()) {
        return;
    }
    // Sorts by y, top first, and at equal y by x, leftmost first unless the order is RightToLeft.
    // The sort works on this->objects because the parameter of the same name shadows the member.
    const bool rightFirst = *drawOrder == LayerDrawOrder::RightToLeft;
    // A stable sort keeps objects at the same place in the order of the scene file, so the
    // picture is the same on every run.
    std::stable_sort(this->objects.begin(), this->objects.end(),
                     [rightFirst](const Entry& a, const Entry& b) {
                         const Position& pa = a.object().position;
                         const Position& pb = b.object().position;
                         if (pa.y != pb.y) {
                             return pa.y < pb.y;
                         }
                         return rightFirst ? pa.x > pb.x : pa.x < pb.x;
                     });
}

void Layer::Start() {
    for (const Entry& entry : objects) {
        entry.object().Start();
    }
}

void Layer::Stop() {
    for (const Entry& entry : objects) {
        entry.object().Stop();
    }
}

void Layer::Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                 const std::vector<LayerDrawCallback>& callbacks) {
    const Rectangle layerView = LayerView(view);
    auto next = callbacks.begin();
    for (const Entry& entry : objects) {
        Object& object = entry.object();
        // Callbacks must arrive sorted by y, since one iterator only moves forward. Each callback
        // runs once, before the first object lying lower than it; one at the same y as an object
        // runs after that object.
        for (; next != callbacks.end() && next->position.y < object.position.y; ++next) {
            next->draw();
        }
        object.Draw(renderer, layerView, std::nullopt);
    }
    // Callbacks below every object, or all of them in an empty layer, run after the objects.
    for (; next != callbacks.end(); ++next) {
        next->draw();
    }
}

void Layer::DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view) const {
    const Rectangle layerView = LayerView(view);
    for (const Entry& entry : objects) {
        entry.object().DrawColliders(renderer, layerView, std::nullopt);
    }
}

std::vector<LayerCollider> Layer::GetColliders(const Rectangle& query,
                                               const std::optional<Position>& from) const {
    SceneColliderBuffer found;
    // Layer index 0 is used when the layer is asked on its own, and the buffer's records are
    // copied into the returned vector.
    GetColliders(query, from, 0, found);
    return {found.begin(), found.end()};
}

void Layer::GetColliders(const Rectangle& query, const std::optional<Position>& from,
                         unsigned layerIndex, SceneColliderBuffer& found) const {
    // The query's corner and from are scaled like the view so that objects are tested in the
    // layer's own coordinates; the query keeps its size.
    const Rectangle layerQuery = LayerView(query);
    std::optional<Position> layerFrom;
    if (from.has_value()) {
        layerFrom = Scaled(*from);
    }
    RecordSink sink(found, layerIndex);
    for (unsigned i = 0; i < objects.size(); ++i) {
        sink.objectIndex = i;
        objects[i].object().CollectColliders(layerQuery, layerFrom, std::nullopt, sink);
    }
}

Position Layer::GetObjectPosition(unsigned index) const {
    CheckIndex(index, kGetObjectPosition);
    return objects[index].object().position;
}

void Layer::SetObjectPosition(unsigned index, const Position& position) {
    CheckIndex(index, kSetObjectPosition);
    objects[index].object().position = position;
}

void Layer::RemoveObject(unsigned index) {
    CheckIndex(index, kRemoveObject);
    // Erasing shifts every later object down by one index, so an index taken earlier past this one
    // names a different object afterwards.
    objects.erase(objects.begin() + index);
}

Position Layer::ToScreenPosition(const Position& world, const Rectangle& view) const {
    // For example, a multiplier x of 5 with view x 400 gives a shift of 200, so world x 300 lies
    // at screen x 100. ToWorldPosition adds the same shift back.
    const Position shift = Scaled({view.x, view.y});
    return {world.x - shift.x, world.y - shift.y};
}

Position Layer::ToWorldPosition(const Position& screen, const Rectangle& view) const {
    const Position shift = Scaled({view.x, view.y});
    return {screen.x + shift.x, screen.y + shift.y};
}

Rectangle Layer::LayerView(const Rectangle& view) const {
    // Only the corner moves; the view keeps its width and height.
    Rectangle scaled = view;
    const Position corner = Scaled({view.x, view.y});
    scaled.x = corner.x;
    scaled.y = corner.y;
    return scaled;
}

Position Layer::Scaled(const Position& point) const {
    // A multiplier of 10 leaves the view unchanged, and 0 keeps the layer's view at the world's
    // origin whatever the camera does.
    return {ScaleByTenths(point.x, directionMultiplier.x),
            ScaleByTenths(point.y, directionMultiplier.y)};
}

void Layer::CheckIndex(unsigned index, const char* signature) const {
    if (index >= objects.size()) {
        // For example, index 3 in a layer of 3 objects reports the method's signature with
        // required < 3.
        throw std::out_of_range(std::string(signature) + " invalid index (" +
                                std::to_string(index) + "), required < " +
                                std::to_string(objects.size()));
    }
}

}  // namespace Movra::Scenes
