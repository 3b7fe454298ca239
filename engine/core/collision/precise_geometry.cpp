/*
 * Renders the precise shapes as text and builds a polygon's closed ring of edges from its
 * vertices. Each stream operator forwards to the shape's ToString, so the streamed and string
 * forms are the same. A Zone prints its first and last covered thousandths on each axis, found by
 * LastCovered, before its width and height. Both Polygon constructors copy the vertices and then
 * build the edges, so edges matches vertices only until vertices is changed without calling
 * BuildEdges again.
 */
#include "engine/core/collision/precise_geometry.hpp"

namespace Movra::Precise {

namespace {

// The last covered thousandth; an empty extent reports its start.
PreciseInt LastCovered(PreciseInt start, PreciseInt length) {
    // A zero or negative length covers nothing past start, so start itself is returned instead of
    // start - 1 or less.
    if (length.value <= 0) {
        return start;
    }
    // Summed in 64 bits so that start plus length cannot overflow before the result is narrowed;
    // start 2000 with length 500 gives 2499.
    return static_cast<std::int32_t>(std::int64_t{start.value} + length.value - 1);
}

}  // namespace

std::string Position::ToString() const {
    return "(x:" + x.ToString() + ", y:" + y.ToString() + ")";
}

std::ostream& operator<<(std::ostream& out, const Position& position) {
    return out << position.ToString();
}

std::string Rectangle::ToString() const {
    return Position(x, y).ToString() + "[w:" + width.ToString() + ", h:" + height.ToString() + "]";
}

std::ostream& operator<<(std::ostream& out, const Rectangle& rectangle) {
    return out << rectangle.ToString();
}

std::string Zone::ToString() const {
    // Prints the first and last covered thousandths on each axis, so x 0 with width 1000 reads
    // (0.000,...)-(0.999,...).
    return "(" + x.ToString() + "," + y.ToString() + ")-(" + LastCovered(x, width).ToString() +
           "," + LastCovered(y, height).ToString() + ")[w:" + width.ToString() +
           ", h:" + height.ToString() + "]";
}

std::ostream& operator<<(std::ostream& out, const Zone& zone) {
    return out << zone.ToString();
}

std::string Circle::ToString() const {
    return centre.ToString() + "{r:" + radius.ToString() + "}";
}

std::ostream& operator<<(std::ostream& out, const Circle& circle) {
    return out << circle.ToString();
}

Polygon::Polygon(std::initializer_list<Position> corners) : vertices(corners) {
    BuildEdges();
}

Polygon::Polygon(const std::vector<Position>& corners) : vertices(corners) {
    BuildEdges();
}

// Makes one edge per vertex, and the last edge closes back to the first vertex; a single vertex
// gives one edge from itself to itself.
void Polygon::BuildEdges() {
    edges = ClosedRing<LineSegment>(vertices);
}

std::string Polygon::ToString() const {
    std::string text = "Polygon with " + std::to_string(vertices.size()) + " vertices: ";
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += vertices[i].ToString();
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const Polygon& polygon) {
    return out << polygon.ToString();
}

}  // namespace Movra::Precise
