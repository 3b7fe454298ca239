/*
 * Collision shapes held as a variant of rectangle, circle, line segment, isometric parallelogram
 * and polygon, with their size, mirroring, overlap with an area and the point where a path meets
 * them. A table of pointers to members lets one routine serve both axes, so widths and horizontal
 * mirrors share code with heights and vertical mirrors. Mirroring maps each coordinate c to mirror
 * - c and then rebuilds whatever a shape derives from its fields: the corners of a parallelogram,
 * or the bounds and edges of a polygon. Placed tests shift the area or the shape by a position
 * passed in, so a Collider itself stays relative to its anchor.
 */
#include "engine/resources/colliders/collider.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/core/collision/geometry_utils.hpp"

namespace Movra::Colliders {

namespace {

/// Rebuilds a parallelogram's polygon from its corners after its fields changed.
void RebuildCorners(IsometricParallelogram& shape) {
    // The corners run (x, y), (x + width, y), then the far side shifted by the slant (dx, dy);
    // height takes no part. Example: x 0, y 0, width 4, dx 2, dy 3 gives (0,0), (4,0), (6,3),
    // (2,3).
    shape.polygon = Polygon({Position{shape.x, shape.y}, Position{shape.x + shape.width, shape.y},
                             Position{shape.x + shape.width + shape.dx, shape.y + shape.dy},
                             Position{shape.x + shape.dx, shape.y + shape.dy}});
}

/// Keeps a polygon's bounds and edges true to its vertices after a mirror moved them.
void RefreshAfterMirror(Polygon& polygon) {
    // Mirroring keeps the bounds' width and height but moves their origin, so only the least x and
    // y are found again from the vertices; an empty polygon keeps its bounds as they were.
    if (!polygon.vertices.empty()) {
        int left = polygon.vertices.front().x;
        int top = polygon.vertices.front().y;
        for (const auto& vertex : polygon.vertices) {
            left = std::min(left, vertex.x);
            top = std::min(top, vertex.y);
        }
        polygon.bounds.x = left;
        polygon.bounds.y = top;
    }
    // Edges are derived from the vertices, so they must be rebuilt after any vertex moves, or
    // later tests would use the old edges.
    polygon.BuildEdges();
}

/// The fields of every shape that lie along one axis.
struct AxisFields {
    // Pointers to members let ShapeExtent and MirrorShape read and write one axis's fields with a
    // single case per shape; the parallelogram's fields are int, the others std::int32_t.
    std::int32_t Position::*coordinate;
    std::int32_t Rectangle::*rectangleStart;
    std::int32_t Rectangle::*rectangleExtent;
    int IsometricParallelogram::*parallelogramStart;
    int IsometricParallelogram::*parallelogramExtent;
    int IsometricParallelogram::*parallelogramSlant;
};

/// Widths and horizontal mirrors work along x; heights and vertical mirrors along y.
constexpr AxisFields kXAxis{&Position::x,
                            &Rectangle::x,
                            &Rectangle::width,
                            &IsometricParallelogram::x,
                            &IsometricParallelogram::width,
                            &IsometricParallelogram::dx};
constexpr AxisFields kYAxis{&Position::y,
                            &Rectangle::y,
                            &Rectangle::height,
                            &IsometricParallelogram::y,
                            &IsometricParallelogram::height,
                            &IsometricParallelogram::dy};

/// The extent of shape along axis.
int ShapeExtent(ColliderType type, const ColliderDefinition& shape, const AxisFields& axis) {
    // A segment counts both end pixels, so one from x 3 to x 7 is 5 wide; a circle is 2 * radius
    // with no extra pixel; a polygon reports its stored bounds.
    switch (type) {
        case ColliderType::RectangleCollider:
            return std::get<Rectangle>(shape).*axis.rectangleExtent;
        case ColliderType::CircleCollider:
            return 2 * std::get<Circle>(shape).radius;
        case ColliderType::LineSegmentCollider: {
            const auto& segment = std::get<LineSegment>(shape);
            return std::abs(segment.p2.*axis.coordinate - segment.p1.*axis.coordinate) + 1;
        }
        case ColliderType::IsometricParallelogramCollider:
            return std::get<IsometricParallelogram>(shape).*axis.parallelogramExtent;
        case ColliderType::PolygonCollider:
            return std::get<Polygon>(shape).bounds.*axis.rectangleExtent;
    }
    // Reached only for a type value outside the enumeration.
    return 0;
}

/// Mirrors shape about the line at mirror / 2 across axis.
void MirrorShape(ColliderType type, ColliderDefinition& shape, int mirror, const AxisFields& axis) {
    // Every coordinate c becomes mirror - c, a reflection about mirror / 2; callers pass 0 to
    // reflect about the origin.
    switch (type) {
        case ColliderType::RectangleCollider: {
            auto& rectangle = std::get<Rectangle>(shape);
            // The new start is where the far edge lands: with mirror 20, x 2 and width 5 (covering
            // 2 to 7) become x 13, covering 13 to 18.
            rectangle.*axis.rectangleStart =
                mirror - (rectangle.*axis.rectangleStart + rectangle.*axis.rectangleExtent);
            break;
        }
        case ColliderType::CircleCollider: {
            auto& circle = std::get<Circle>(shape);
            circle.centre.*axis.coordinate = mirror - circle.centre.*axis.coordinate;
            break;
        }
        case ColliderType::LineSegmentCollider: {
            auto& segment = std::get<LineSegment>(shape);
            segment.p1.*axis.coordinate = mirror - segment.p1.*axis.coordinate;
            segment.p2.*axis.coordinate = mirror - segment.p2.*axis.coordinate;
            break;
        }
        case ColliderType::IsometricParallelogramCollider: {
            auto& parallelogram = std::get<IsometricParallelogram>(shape);
            // The start moves as a rectangle's does and the slant changes sign; with mirror 0, x
            // 0, width 4 and dx 2 become x -4 and dx -2.
            parallelogram.*axis.parallelogramStart = mirror -
                                                     parallelogram.*axis.parallelogramStart -
                                                     parallelogram.*axis.parallelogramExtent;
            parallelogram.*axis.parallelogramSlant = -(parallelogram.*axis.parallelogramSlant);
            // The polygon is derived from the fields, so it must be rebuilt or collision tests
            // would still see the old corners.
            RebuildCorners(parallelogram);
            break;
        }
        case ColliderType::PolygonCollider: {
            auto& polygon = std::get<Polygon>(shape);
            for (auto& vertex : polygon.vertices) {
                vertex.*axis.coordinate = mirror - vertex.*axis.coordinate;
            }
            // Bounds and edges are refreshed only after every vertex has moved, since both are
            // computed from the whole vertex list.
            RefreshAfterMirror(polygon);
            break;
        }
    }
}

/// Mirrors shape about the origin along the axes flip names.
void Mirror(ColliderDefinition& shape, const Flip& flip) {
    // The cast relies on ColliderType values matching the variant's alternative indices. A
    // horizontal and a vertical flip are applied one after the other on the same shape.
    const auto type = static_cast<ColliderType>(shape.index());
    if (flip.h) {
        MirrorShape(type, shape, 0, kXAxis);
    }
    if (flip.v) {
        MirrorShape(type, shape, 0, kYAxis);
    }
}

}  // namespace

bool ShapeIntersects(const ColliderDefinition& shape, const Position& at, const Rectangle& area) {
    // The area is moved into the shape's frame by subtracting at, instead of the shape being
    // moved, so nothing of the shape is copied. Example: at (100, 50) and an area at (110, 60)
    // sized 4 by 4 test the shape against (10, 10) sized 4 by 4.
    const Rectangle moved(Position{area.x - at.x, area.y - at.y}, Size(area.width, area.height));
    // std::visit picks the GeometryUtils::Intersects overload for whichever alternative is stored.
    return std::visit(
        [&moved](const auto& alternative) { return GeometryUtils::Intersects(moved, alternative); },
        shape);
}

bool MirroredShapeIntersects(const ColliderDefinition& shape, const Flip& flip, const Position& at,
                             const Rectangle& area) {
    // An unflipped shape is tested in place; only a flipped one is copied, because mirroring
    // changes the shape it works on.
    if (!flip.h && !flip.v) {
        return ShapeIntersects(shape, at, area);
    }
    ColliderDefinition mirrored = shape;
    Mirror(mirrored, flip);
    return ShapeIntersects(mirrored, at, area);
}

std::string ToString(ColliderType type) {
    switch (type) {
        case ColliderType::RectangleCollider:
            return "RectangleCollider";
        case ColliderType::CircleCollider:
            return "CircleCollider";
        case ColliderType::LineSegmentCollider:
            return "LineSegmentCollider";
        case ColliderType::IsometricParallelogramCollider:
            return "IsometricParallelogramCollider";
        case ColliderType::PolygonCollider:
            return "PolygonCollider";
    }
    return "Unknown";
}

std::ostream& operator<<(std::ostream& stream, ColliderType type) {
    return stream << ToString(type);
}

Collider::Collider(const std::string& name, const Rectangle& rectangle)
    : type_(ColliderType::RectangleCollider), name_(name), shape_(rectangle) {}

Collider::Collider(const std::string& name, const Circle& circle)
    : type_(ColliderType::CircleCollider), name_(name), shape_(circle) {}

Collider::Collider(const std::string& name, const LineSegment& segment)
    : type_(ColliderType::LineSegmentCollider), name_(name), shape_(segment) {}

Collider::Collider(const std::string& name, const IsometricParallelogram& parallelogram)
    : type_(ColliderType::IsometricParallelogramCollider), name_(name), shape_(parallelogram) {}

Collider::Collider(const std::string& name, const Polygon& polygon)
    : type_(ColliderType::PolygonCollider), name_(name), shape_(polygon) {}

// The type is taken from the variant's index, which ColliderType's values follow.
Collider::Collider(const std::string& name, const ColliderDefinition& shape)
    : type_(static_cast<ColliderType>(shape.index())), name_(name), shape_(shape) {}

Collider::Collider(const std::string& name, const ColliderDefinition& shape, const Flip& flip)
    : Collider(name, shape) {
    // The copy is mirrored after it is stored, so the collider holds the flipped shape; the flip
    // itself is not kept.
    Mirror(shape_, flip);
}

// The members are assigned rather than rebuilt, so the name and shape can reuse their storage;
// shape_ must hold the new shape before Mirror runs on it.
void Collider::Assign(const std::string& name, const ColliderDefinition& shape, const Flip& flip) {
    type_ = static_cast<ColliderType>(shape.index());
    name_ = name;
    shape_ = shape;
    Mirror(shape_, flip);
}

bool Collider::Intersects(const Position& at, const Rectangle& area) const {
    return ShapeIntersects(shape_, at, area);
}

bool Collider::Intersects(const Polygon& polygon) const {
    switch (type_) {
        case ColliderType::RectangleCollider:
            return GeometryUtils::Intersects(std::get<Rectangle>(shape_), polygon);
        case ColliderType::CircleCollider:
        case ColliderType::LineSegmentCollider:
        case ColliderType::IsometricParallelogramCollider:
        case ColliderType::PolygonCollider:
            throw std::runtime_error("Not implemented");
    }
    // Reached only for a type value outside the enumeration.
    return false;
}

int Collider::GetWidth() const {
    return ShapeExtent(type_, shape_, kXAxis);
}

int Collider::GetHeight() const {
    return ShapeExtent(type_, shape_, kYAxis);
}

std::optional<Position> Collider::GetIntersectionPoint(const Position& at,
                                                       const LineSegment& path) const {
    switch (type_) {
        case ColliderType::RectangleCollider: {
            const auto& rectangle = std::get<Rectangle>(shape_);
            // Edges lie on the last pixel inside the rectangle: x 2, at.x 10 and width 5 give left
            // 12 and right 16. A width or height of 0 or less collapses that side onto left or
            // top.
            const int left = rectangle.x + at.x;
            const int top = rectangle.y + at.y;
            const int right = rectangle.width > 0 ? left + rectangle.width - 1 : left;
            const int bottom = rectangle.height > 0 ? top + rectangle.height - 1 : top;
            const LineSegment topEdge(Position{left, top}, Position{right, top});
            const LineSegment bottomEdge(Position{left, bottom}, Position{right, bottom});
            const LineSegment leftEdge(Position{left, top}, Position{left, bottom});
            const LineSegment rightEdge(Position{right, top}, Position{right, bottom});
            // The path meets the edge that faces it; a diagonal path may come in over either.
            const auto through = [&path](const LineSegment& first,
                                         const LineSegment* second) -> std::optional<Position> {
                auto point = GeometryUtils::GetIntersectionPoint(first, path);
                if (!point.has_value() && second != nullptr) {
                    point = GeometryUtils::GetIntersectionPoint(*second, path);
                }
                return point;
            };
            // A path moving up can only enter through the bottom edge, and so on; a diagonal path
            // tries the horizontal edge first and falls back to the vertical one. Any other
            // direction type gives no point.
            switch (path.GetDirectionType()) {
                case DirectionType::Up:
                    return through(bottomEdge, nullptr);
                case DirectionType::Down:
                    return through(topEdge, nullptr);
                case DirectionType::Left:
                    return through(rightEdge, nullptr);
                case DirectionType::Right:
                    return through(leftEdge, nullptr);
                case DirectionType::UpLeft:
                    return through(bottomEdge, &rightEdge);
                case DirectionType::UpRight:
                    return through(bottomEdge, &leftEdge);
                case DirectionType::DownLeft:
                    return through(topEdge, &rightEdge);
                case DirectionType::DownRight:
                    return through(topEdge, &leftEdge);
                default:
                    return std::nullopt;
            }
        }
        case ColliderType::CircleCollider: {
            const auto& circle = std::get<Circle>(shape_);
            // Only the centre is shifted by at; the radius is unchanged.
            const Circle moved(Position{circle.centre.x + at.x, circle.centre.y + at.y},
                               circle.radius);
            return GeometryUtils::GetIntersectionPoint(moved, path);
        }
        case ColliderType::LineSegmentCollider: {
            const auto& segment = std::get<LineSegment>(shape_);
            const LineSegment moved(Position{segment.p1.x + at.x, segment.p1.y + at.y},
                                    Position{segment.p2.x + at.x, segment.p2.y + at.y});
            return GeometryUtils::GetIntersectionPoint(moved, path);
        }
        case ColliderType::IsometricParallelogramCollider:
            // A parallelogram is tested through its prebuilt polygon, placed at at.
            return GeometryUtils::GetIntersectionPoint(
                std::get<IsometricParallelogram>(shape_).polygon.Moved(at), path);
        case ColliderType::PolygonCollider:
            return GeometryUtils::GetIntersectionPoint(std::get<Polygon>(shape_).Moved(at), path);
    }
    return std::nullopt;
}

void Collider::FlipHorizontally(int axis, bool flip) {
    if (flip) {
        // Passing 2 * axis makes the reflection about axis itself: axis 8 sends a circle centred
        // at x 3 to x 13.
        MirrorShape(type_, shape_, 2 * axis, kXAxis);
    }
}

void Collider::FlipVertically(int axis, bool flip) {
    // As FlipHorizontally but along y; a false flip leaves the shape untouched.
    if (flip) {
        MirrorShape(type_, shape_, 2 * axis, kYAxis);
    }
}

}  // namespace Movra::Colliders
