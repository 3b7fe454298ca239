#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/collision/collider_definition.hpp"
#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"

namespace Movra::Colliders {

/// The kind of a collider's shape; the value is the index of the shape's alternative.
enum class ColliderType : std::int32_t {
    RectangleCollider = 0,
    CircleCollider = 1,
    LineSegmentCollider = 2,
    IsometricParallelogramCollider = 3,
    PolygonCollider = 4,
};

/// "RectangleCollider" and the like; "Unknown" for a value outside the enumeration.
std::string ToString(ColliderType type);
std::ostream& operator<<(std::ostream& stream, ColliderType type);

/// Whether area meets shape placed at at.
bool ShapeIntersects(const ColliderDefinition& shape, const Position& at, const Rectangle& area);
/// Whether area meets shape mirrored by flip about the origin and placed at at: the test of a
/// placed collider, made before anything is copied. Only a mirrored polygon or parallelogram
/// needs a copy of its points.
bool MirroredShapeIntersects(const ColliderDefinition& shape, const Flip& flip, const Position& at,
                             const Rectangle& area);

/// A named collision shape in pixels relative to a resource's anchor point.
class Collider {
  public:
    Collider(const std::string& name, const Rectangle& rectangle);
    Collider(const std::string& name, const Circle& circle);
    Collider(const std::string& name, const LineSegment& segment);
    Collider(const std::string& name, const IsometricParallelogram& parallelogram);
    Collider(const std::string& name, const Polygon& polygon);
    Collider(const std::string& name, const ColliderDefinition& shape);
    /// The shape mirrored by flip about the origin, as a placed collider carries it.
    Collider(const std::string& name, const ColliderDefinition& shape, const Flip& flip);

    /// Becomes Collider(name, shape, flip) in the storage this collider holds, so that a
    /// record kept from query to query takes a name and shape no longer than its last ones
    /// without touching the heap.
    void Assign(const std::string& name, const ColliderDefinition& shape, const Flip& flip);

    ColliderType GetType() const { return type_; }
    const std::string& GetName() const { return name_; }
    const ColliderDefinition& GetShape() const { return shape_; }

    /// Whether area meets the shape placed at at.
    bool Intersects(const Position& at, const Rectangle& area) const;
    /// Whether a rectangle collider, as stored, meets the polygon; other shapes are not supported.
    bool Intersects(const Polygon& polygon) const;
    /// The extent of the shape.
    int GetWidth() const;
    int GetHeight() const;
    /// Where path first meets the shape placed at at.
    std::optional<Position> GetIntersectionPoint(const Position& at, const LineSegment& path) const;
    /// Mirrors the shape about the vertical line x = axis when flip is set.
    void FlipHorizontally(int axis, bool flip);
    /// Mirrors the shape about the horizontal line y = axis when flip is set.
    void FlipVertically(int axis, bool flip);

  private:
    ColliderType type_;
    std::string name_;
    ColliderDefinition shape_;
};

/// A collider placed in the caller's coordinates: the shape, already mirrored, relative to
/// position.
struct PositionedCollider {
    Position position;
    Collider collider;
};

}  // namespace Movra::Colliders
