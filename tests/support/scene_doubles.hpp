#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/scenes/objects/modifier.hpp"
#include "engine/scenes/objects/object.hpp"

namespace TestSupport {

/// A modifier that writes "<name> start" and "<name> update" to a log, and runs an optional
/// action on every update, as a modifier that moves or shows its object would.
class RecordingModifier : public Movra::Scenes::Modifier {
  public:
    using Action = std::function<void(Movra::Scenes::Object&)>;

    RecordingModifier(std::vector<std::string>& log, std::string name, Action onUpdate = {})
        : Modifier(0), log_(log), name_(std::move(name)), onUpdate_(std::move(onUpdate)) {}

    void Start(Movra::Scenes::Object& /*object*/) override { log_.push_back(name_ + " start"); }
    void Update(Movra::Scenes::Object& object) override {
        log_.push_back(name_ + " update");
        if (onUpdate_) {
            onUpdate_(object);
        }
    }

  private:
    std::vector<std::string>& log_;
    std::string name_;
    Action onUpdate_;
};

/// An object without a resource that logs "<name> start", "<name> stop" and "<name> draw" and
/// remembers what it was last given. Collidable, it reports one 8 by 8 rectangle named after
/// it at its world position when the query meets that box.
class RecordingObject : public Movra::Scenes::Object {
  public:
    RecordingObject(std::vector<std::string>& log, std::string name,
                    const Movra::Position& position,
                    const Movra::Scenes::ModifierList& modifiers = {})
        : Object(Movra::Scenes::ObjectType::Prefab, position, std::nullopt, modifiers),
          log_(log),
          name_(std::move(name)) {}

    void Start() override {
        Object::Start();
        log_.push_back(name_ + " start");
    }
    void Stop() override { log_.push_back(name_ + " stop"); }
    void Draw(const SDL2::RendererScope& /*renderer*/, const Movra::Rectangle& view,
              const std::optional<Movra::Position>& offset) override {
        lastView = view;
        if (const auto screen = PrepareDraw(view, offset)) {
            log_.push_back(name_ + " draw");
            lastScreen = *screen;
        }
    }
    void DrawColliders(const SDL2::RendererScope& /*renderer*/, const Movra::Rectangle& view,
                       const std::optional<Movra::Position>& /*offset*/) const override {
        lastView = view;
        if (IsCollidable()) {
            log_.push_back(name_ + " colliders");
        }
    }
    void CollectColliders(const Movra::Rectangle& query, const std::optional<Movra::Position>& from,
                          const std::optional<Movra::Position>& offset,
                          Movra::Colliders::ColliderSink& sink) const override {
        lastQuery = query;
        lastFrom = from;
        const Movra::Position world = WorldPosition(offset);
        const Movra::Rectangle box(world, Movra::Size(8, 8));
        if (IsCollidable() && Movra::GeometryUtils::Intersects(box, query)) {
            sink.Add(world, name_, Movra::Rectangle({0, 0}, Movra::Size(8, 8)), {});
        }
    }

    std::optional<Movra::Position> lastScreen;
    mutable std::optional<Movra::Rectangle> lastView;
    mutable std::optional<Movra::Rectangle> lastQuery;
    mutable std::optional<Movra::Position> lastFrom;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

/// An object without a resource that reports one collider of any shape, placed at its world
/// position, when the shape meets the query. It counts the queries it was asked, and apart
/// those that came with a reference position (the sweeps of a move).
class ShapeObject : public Movra::Scenes::Object {
  public:
    ShapeObject(Movra::Colliders::Collider shape, const Movra::Position& position)
        : Object(Movra::Scenes::ObjectType::Prefab, position, std::nullopt, {}),
          collider(std::move(shape)) {}

    void Draw(const SDL2::RendererScope& /*renderer*/, const Movra::Rectangle& /*view*/,
              const std::optional<Movra::Position>& /*offset*/) override {}
    void DrawColliders(const SDL2::RendererScope& /*renderer*/, const Movra::Rectangle& /*view*/,
                       const std::optional<Movra::Position>& /*offset*/) const override {}
    void CollectColliders(const Movra::Rectangle& query, const std::optional<Movra::Position>& from,
                          const std::optional<Movra::Position>& offset,
                          Movra::Colliders::ColliderSink& sink) const override {
        ++queries;
        if (from.has_value()) {
            ++sweeps;
        }
        const Movra::Position world = WorldPosition(offset);
        if (IsCollidable() && collider.Intersects(world, query)) {
            sink.Add(world, collider.GetName(), collider.GetShape(), {});
        }
    }

    Movra::Colliders::Collider collider;
    mutable int queries = 0;
    mutable int sweeps = 0;
};

}  // namespace TestSupport
