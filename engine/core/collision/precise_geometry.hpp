#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/collision/precise_int.hpp"
#include "engine/core/geometry/line_segment.hpp"
#include "engine/core/geometry/size.hpp"

// The shapes in thousandths of a pixel, in which the hero moves.
namespace Movra::Precise {

/// A point in thousandths of a pixel.
struct Position {
    PreciseInt x;
    PreciseInt y;

    constexpr Position() = default;
    constexpr Position(PreciseInt px, PreciseInt py) : x(px), y(py) {}

    std::string ToString() const;
    friend constexpr bool operator==(const Position&, const Position&) = default;
};

std::ostream& operator<<(std::ostream& out, const Position& position);

/// A size in thousandths of a pixel, never negative.
struct Size : SizeT<Size, PreciseInt> {
    static constexpr const char* kConstructorSignature =
        "Movra::SizeT<Derived, T>::SizeT(const T&, const T&) [with Derived = "
        "Movra::Precise::Size; T = Movra::Precise::PreciseInt]";

    using SizeT::SizeT;
};

/// A rectangle in thousandths of a pixel, built from a checked size.
struct Rectangle {
    PreciseInt x;
    PreciseInt y;
    PreciseInt width;
    PreciseInt height;

    constexpr Rectangle() = default;
    Rectangle(const Position& position, const Size& size)
        : x(position.x), y(position.y), width(size.width), height(size.height) {}

    std::string ToString() const;
    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rectangle& rectangle);

/// A named area in thousandths of a pixel: a rectangle reported by its corners.
struct Zone : Rectangle {
    constexpr Zone() = default;
    Zone(const Position& position, const Size& size) : Rectangle(position, size) {}

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const Zone& zone);

/// A circle in thousandths of a pixel; its radius is checked when it is tested.
struct Circle {
    Position centre;
    PreciseInt radius;

    constexpr Circle() = default;
    constexpr Circle(const Position& c, PreciseInt r) : centre(c), radius(r) {}

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const Circle& circle);

/// A segment in thousandths of a pixel.
struct LineSegment final : LineSegmentT<LineSegment, PreciseInt, Position> {
    using LineSegmentT::LineSegmentT;
};

/// A closed polygon in thousandths of a pixel: vertices and one edge from each to the next.
struct Polygon {
    std::vector<Position> vertices;
    std::vector<LineSegment> edges;

    Polygon() = default;
    Polygon(std::initializer_list<Position> corners);
    explicit Polygon(const std::vector<Position>& corners);

    /// Rebuilds the closed ring of edges from the vertices.
    void BuildEdges();

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const Polygon& polygon);

/// One obstacle of a sweep in thousandths.
using SweepShape = std::variant<Rectangle, LineSegment>;

}  // namespace Movra::Precise
