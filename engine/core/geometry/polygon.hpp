#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/geometry/line_segment.hpp"
#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/rectangle.hpp"

namespace Movra {

/// A closed polygon: its vertices, one edge from each vertex to the next (the last back to
/// the first) and the inclusive bounds of the vertices.
class Polygon {
  public:
    std::vector<Position> vertices;
    std::vector<LineSegment> edges;
    Rectangle bounds;

    Polygon() = default;
    Polygon(std::initializer_list<Position> corners);
    explicit Polygon(const std::vector<Position>& corners);

    /// Rebuilds the closed ring of edges from the vertices; no vertices give no edges.
    void BuildEdges();
    /// A copy with every vertex moved by offset, in the same order; bounds and edges follow.
    Polygon Moved(const Position& offset) const;

  private:
    void ComputeBounds();
};

}  // namespace Movra
