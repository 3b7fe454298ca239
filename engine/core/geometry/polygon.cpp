/*
 * Builds a Polygon from its corners and keeps its derived parts in step with them. Each
 * constructor copies the vertices, then computes the inclusive bounding rectangle and the closed
 * ring of edges. Moved does not shift edges or bounds itself: it builds a whole new polygon from
 * the shifted vertices, so both derived parts are recomputed.
 */
#include "engine/core/geometry/polygon.hpp"

#include <algorithm>

namespace Movra {

Polygon::Polygon(std::initializer_list<Position> corners) : vertices(corners) {
    ComputeBounds();
    BuildEdges();
}

Polygon::Polygon(const std::vector<Position>& corners) : vertices(corners) {
    ComputeBounds();
    BuildEdges();
}

void Polygon::BuildEdges() {
    edges = ClosedRing<LineSegment>(vertices);
}

Polygon Polygon::Moved(const Position& offset) const {
    std::vector<Position> moved;
    moved.reserve(vertices.size());
    for (const auto& vertex : vertices) {
        moved.emplace_back(vertex.x + offset.x, vertex.y + offset.y);
    }
    // Without vertices the copy keeps empty bounds: there is no corner to take them from.
    return Polygon(moved);
}

void Polygon::ComputeBounds() {
    if (vertices.empty()) {
        bounds = Rectangle();
        return;
    }
    const auto [minX, maxX] =
        std::minmax_element(vertices.begin(), vertices.end(),
                            [](const Position& a, const Position& b) { return a.x < b.x; });
    const auto [minY, maxY] =
        std::minmax_element(vertices.begin(), vertices.end(),
                            [](const Position& a, const Position& b) { return a.y < b.y; });
    // Bounds are inclusive. Example: corners at x 2 and x 5 give width 5 - 2 + 1 = 4.
    bounds =
        Rectangle(Position(minX->x, minY->y), Size(maxX->x - minX->x + 1, maxY->y - minY->y + 1));
}

}  // namespace Movra
