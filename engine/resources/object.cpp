/*
 * Gives every resource its id, type and optional collider, and places, tests and outlines that
 * collider relative to a drawn position. Collider queries mirror the shape by the flip and test it
 * against the area, which SweptArea widens to cover the move from previous. The placed collider is
 * then either returned or handed to a sink, and GetPlacedShape is the shared test that tile sets
 * use too. Size and anchor come from the derived class, and RectAt and DrawCollider read them.
 */
#include "engine/resources/object.hpp"

#include <cstdlib>

#include "engine/platform/render/renderer_scope.hpp"

namespace Movra::Resources {

namespace {

/// The bounding box of area at its previous top-left and at its own.
Rectangle SweptArea(const Rectangle& area, const std::optional<Position>& previous) {
    // Without a previous position, the area is tested as it stands.
    if (!previous.has_value()) {
        return area;
    }
    const int dx = area.x - previous->x;
    const int dy = area.y - previous->y;
    // The box starts at the smaller top-left on each axis and grows by the distance moved: area
    // (10, 20), 5 by 5, with previous (4, 25) gives dx 6 and dy -5, so the box is at (4, 20) and
    // 11 by 10.
    const int left = dx < 0 ? area.x : previous->x;
    const int top = dy < 0 ? area.y : previous->y;
    return Rectangle(Position{left, top},
                     Size(area.width + std::abs(dx), area.height + std::abs(dy)));
}

}  // namespace

Object::Object(Id id, Type type, const std::optional<Colliders::Collider>& collider)
    : id_(id), type_(type), collider_(collider) {}

std::optional<Colliders::PositionedCollider> Object::GetPlacedCollider(
    const Position& position, const Rectangle& area, const Flip& flip,
    const std::optional<Position>& previous,
    const std::optional<Colliders::Collider>& overrideCollider) const {
    // An override collider replaces the object's own for this query only; with neither present,
    // nothing is placed.
    const auto& source = overrideCollider.has_value() ? overrideCollider : collider_;
    // Shapes are relative to the anchor point, so mirroring about 0 follows the drawn picture.
    if (!source.has_value() || !Colliders::MirroredShapeIntersects(
                                   source->GetShape(), flip, position, SweptArea(area, previous))) {
        return std::nullopt;
    }
    // The returned collider is built with the flip, so it carries the shape as mirrored for this
    // placement.
    return Colliders::PositionedCollider{
        position, Colliders::Collider(source->GetName(), source->GetShape(), flip)};
}

void Object::GetPlacedCollider(const Position& position, const Rectangle& area, const Flip& flip,
                               const std::optional<Position>& previous,
                               Colliders::ColliderSink& sink) const {
    // An object without a collider hands nothing to the sink.
    if (collider_.has_value()) {
        GetPlacedShape(position, area, flip, previous, collider_->GetName(), collider_->GetShape(),
                       sink);
    }
}

void Object::GetPlacedShape(const Position& position, const Rectangle& area, const Flip& flip,
                            const std::optional<Position>& previous, const std::string& name,
                            const Colliders::ColliderDefinition& shape,
                            Colliders::ColliderSink& sink) {
    if (Colliders::MirroredShapeIntersects(shape, flip, position, SweptArea(area, previous))) {
        sink.Add(position, name, shape, flip);
    }
}

void Object::DrawCollider(const SDL2::RendererScope& renderer, const Position& position,
                          const Flip& flip) const {
    if (!collider_.has_value()) {
        return;
    }
    Colliders::Collider mirrored = *collider_;
    // The shape is mirrored about 0 because shapes are relative to the anchor point, the same axis
    // that GetPlacedCollider uses.
    mirrored.FlipHorizontally(0, flip.h);
    mirrored.FlipVertically(0, flip.v);
    // The marker stays at (0, 0) for line segments and both polygon kinds; rectangles move it to
    // their top-left corner and circles to their centre.
    Position marker{0, 0};
    switch (mirrored.GetType()) {
        case Colliders::ColliderType::RectangleCollider: {
            const auto& rectangle = std::get<Rectangle>(mirrored.GetShape());
            renderer.DrawRect(
                Rectangle(Position{rectangle.x + position.x, rectangle.y + position.y},
                          Size(rectangle.width, rectangle.height)));
            marker = Position{rectangle.x, rectangle.y};
            break;
        }
        case Colliders::ColliderType::CircleCollider: {
            const auto& circle = std::get<Circle>(mirrored.GetShape());
            renderer.DrawCircle(
                Circle(Position{circle.centre.x + position.x, circle.centre.y + position.y},
                       circle.radius));
            marker = circle.centre;
            break;
        }
        case Colliders::ColliderType::LineSegmentCollider: {
            const auto& segment = std::get<LineSegment>(mirrored.GetShape());
            renderer.DrawLine(
                LineSegment(Position{segment.p1.x + position.x, segment.p1.y + position.y},
                            Position{segment.p2.x + position.x, segment.p2.y + position.y}));
            break;
        }
        case Colliders::ColliderType::IsometricParallelogramCollider:
            renderer.DrawPolygon(
                std::get<IsometricParallelogram>(mirrored.GetShape()).polygon.Moved(position));
            break;
        case Colliders::ColliderType::PolygonCollider:
            renderer.DrawPolygon(std::get<Polygon>(mirrored.GetShape()).Moved(position));
            break;
    }
    const Position anchor = GetAnchor();
    // The marker point is offset by the anchor as well as by position.
    renderer.DrawPoint(
        Position{position.x + anchor.x + marker.x, position.y + anchor.y + marker.y});
}

void Object::DrawColliderRect(const SDL2::RendererScope& renderer, const Rectangle& rect,
                              const Flip& flip) const {
    if (!collider_.has_value()) {
        return;
    }
    // Each axis is mirrored about 0 by swapping the edges: x 2 with width 10 becomes x -12, so the
    // span 2..12 turns into -12..-2; no position is added.
    Rectangle outline = rect;
    if (flip.h) {
        outline.x = -(rect.x + rect.width);
    }
    if (flip.v) {
        outline.y = -(rect.y + rect.height);
    }
    renderer.DrawRect(outline);
}

// The box's top-left is position minus the anchor, and its size is the derived class's width and
// height, so an object that reports 0 by 0 gets an empty box.
Rectangle Object::RectAt(const Position& position) const {
    const Position anchor = GetAnchor();
    return Rectangle(Position{position.x - anchor.x, position.y - anchor.y},
                     Size(GetWidth(), GetHeight()));
}

}  // namespace Movra::Resources
