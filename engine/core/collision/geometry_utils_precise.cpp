// The geometry in thousandths of a pixel, answered by the pixel forms on the raw values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>

#include "engine/core/collision/geometry_utils.hpp"

namespace Movra {

namespace {

// Keeps the raw thousandths as pixel coordinates, so the pixel forms answer in thousandths. For
// example, 1.5 pixels is passed on as 1500.
Position Raw(const Precise::Position& p) {
    return Position(p.x.value, p.y.value);
}

// The reverse of Raw: pixel values become thousandths unchanged.
Precise::Position FromRaw(const Position& p) {
    return Precise::Position(p.x, p.y);
}

// An empty result stays empty.
std::optional<Precise::Position> FromRaw(const std::optional<Position>& p) {
    if (!p) {
        return std::nullopt;
    }
    return FromRaw(*p);
}

// Builds the pixel size, so a negative width or height fails with the pixel message.
Rectangle Raw(const Precise::Rectangle& r) {
    return Rectangle(Position(r.x.value, r.y.value), Size(r.width.value, r.height.value));
}

Circle Raw(const Precise::Circle& c) {
    // The radius also stays in thousandths, so it is compared against distances in the same unit.
    return Circle(Raw(c.centre), c.radius.value);
}

LineSegment Raw(const Precise::LineSegment& s) {
    return LineSegment(Raw(s.p1), Raw(s.p2));
}

// The last covered thousandth of a whole-pixel edge.
std::int64_t LastPixelStart(std::int64_t start, std::int64_t length) {
    // The start of the last whole pixel of an edge. For start 2000 and length 3000 this is 4000; a
    // zero length gives the start itself.
    return length > 0 ? start + length - Precise::kUnitsPerPixel : start;
}

}  // namespace

bool GeometryUtils::IsInside(const Precise::Position& point, const Precise::Rectangle& rect) {
    return IsInside(Raw(point), Raw(rect));
}

bool GeometryUtils::IsInside(const Precise::Position& point, const Precise::Circle& circle) {
    return IsInside(Raw(point), Raw(circle));
}

bool GeometryUtils::IsInside(const Precise::Position& point, const Precise::LineSegment& segment) {
    return IsInside(Raw(point), Raw(segment));
}

bool GeometryUtils::Intersects(const Precise::Rectangle& a, const Precise::Rectangle& b) {
    const Rectangle first = Raw(a);
    return Intersects(first, Raw(b));
}

bool GeometryUtils::Intersects(const Precise::Rectangle& rect, const Precise::Circle& circle) {
    const Rectangle first = Raw(rect);
    return Intersects(first, Raw(circle));
}

bool GeometryUtils::Intersects(const Precise::Rectangle& rect,
                               const Precise::LineSegment& segment) {
    return Intersects(Raw(rect), Raw(segment));
}

bool GeometryUtils::Intersects(const Precise::Rectangle& rect, const Precise::Polygon& polygon) {
    const Rectangle first = Raw(rect);
    // The vertices are converted and a pixel Polygon is built from them; the precise polygon's
    // edges are not converted.
    std::vector<Position> vertices;
    vertices.reserve(polygon.vertices.size());
    for (const Precise::Position& vertex : polygon.vertices) {
        vertices.push_back(Raw(vertex));
    }
    return Intersects(first, Polygon(vertices));
}

bool GeometryUtils::Intersects(const Precise::LineSegment& a, const Precise::LineSegment& b) {
    return Intersects(Raw(a), Raw(b));
}

bool GeometryUtils::RayIntersects(const Precise::Position& point,
                                  const Precise::LineSegment& segment) {
    return RayIntersects(Raw(point), Raw(segment));
}

std::optional<Precise::Position> GeometryUtils::GetIntersectionPoint(
    const Precise::Circle& circle, const Precise::LineSegment& segment) {
    return FromRaw(GetIntersectionPoint(Raw(circle), Raw(segment)));
}

std::optional<Precise::Position> GeometryUtils::GetIntersectionPoint(
    const Precise::LineSegment& a, const Precise::LineSegment& b) {
    return FromRaw(GetIntersectionPoint(Raw(a), Raw(b)));
}

std::optional<Precise::Position> GeometryUtils::GetIntersectionPoint(
    const Precise::Polygon& polygon, const Precise::LineSegment& segment) {
    // The path is converted once, outside the loop, rather than once per edge.
    const LineSegment path = Raw(segment);
    for (const Precise::LineSegment& edge : polygon.edges) {
        const LineSegment side = Raw(edge);
        if (Intersects(path, side)) {
            // As in the pixel form, only the first edge met in edge order is used.
            return FromRaw(GetIntersectionPoint(path, side));
        }
    }
    return std::nullopt;
}

Precise::PreciseInt GeometryUtils::Distance(const Precise::Position& a,
                                            const Precise::Position& b) {
    // Differences are taken in 64 bits, and an axis distance is returned exactly in thousandths.
    const std::int64_t dx = std::int64_t{a.x.value} - b.x.value;
    const std::int64_t dy = std::int64_t{a.y.value} - b.y.value;
    if (dx == 0) {
        return static_cast<std::int32_t>(dy < 0 ? -dy : dy);
    }
    if (dy == 0) {
        return static_cast<std::int32_t>(dx < 0 ? -dx : dx);
    }
    const double pixelsX = Precise::ExactPixels(a.x.value) - Precise::ExactPixels(b.x.value);
    const double pixelsY = Precise::ExactPixels(a.y.value) - Precise::ExactPixels(b.y.value);
    // Off the axes the distance is rounded to whole pixels before scaling: 1500 and 2000
    // thousandths give 2.5 pixels, which rounds to 3, so the result is 3000.
    const double pixels = std::round(std::sqrt(pixelsX * pixelsX + pixelsY * pixelsY));
    return static_cast<std::int32_t>(pixels * Precise::kUnitsPerPixel);
}

std::optional<std::pair<double, double>> GeometryUtils::GetUnitVector(const Precise::Position& from,
                                                                      const Precise::Position& to) {
    if (from == to) {
        return std::nullopt;
    }
    // Scaling both coordinates by the same factor leaves the direction unchanged, so working in
    // pixels gives the same unit vector as working in raw thousandths.
    const double vx = Precise::ExactPixels(to.x.value) - Precise::ExactPixels(from.x.value);
    const double vy = Precise::ExactPixels(to.y.value) - Precise::ExactPixels(from.y.value);
    const double length = std::sqrt(vx * vx + vy * vy);
    if (length == 0.0) {
        return std::nullopt;
    }
    return std::make_pair(vx / length, vy / length);
}

Precise::Rectangle GeometryUtils::Union(const Precise::Rectangle& a, const Precise::Rectangle& b) {
    const std::int64_t x = std::min(a.x.value, b.x.value);
    const std::int64_t y = std::min(a.y.value, b.y.value);
    // The union runs to the latest last-pixel start, and one pixel is added back. For x 0 with
    // width 2000 and x 1000 with width 3000, right is 3000 and the width is 4000.
    const std::int64_t right = std::max(LastPixelStart(a.x.value, a.width.value),
                                        LastPixelStart(b.x.value, b.width.value));
    const std::int64_t bottom = std::max(LastPixelStart(a.y.value, a.height.value),
                                         LastPixelStart(b.y.value, b.height.value));
    return Precise::Rectangle(
        Precise::Position(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)),
        Precise::Size(static_cast<std::int32_t>(right - x + Precise::kUnitsPerPixel),
                      static_cast<std::int32_t>(bottom - y + Precise::kUnitsPerPixel)));
}

bool GeometryUtils::IsBelow(const Precise::LineSegment& a, const Precise::LineSegment& b) {
    // Strictly lower means a greater y: every end of a has a larger y than both ends of b.
    return a.p1.y > b.p1.y && a.p1.y > b.p2.y && a.p2.y > b.p1.y && a.p2.y > b.p2.y;
}

std::optional<TranslationResult> GeometryUtils::CalculateMaxTranslation(
    const Precise::Rectangle& a, const Precise::Rectangle& b, DirectionType direction,
    const Translation& translation) {
    const Rectangle mover = Raw(a);
    return CalculateMaxTranslation(mover, Raw(b), direction, translation);
}

std::optional<TranslationResult> GeometryUtils::CalculateMaxTranslation(
    const Precise::Rectangle& a, const Precise::LineSegment& line, DirectionType direction,
    const Translation& translation) {
    const bool horizontal = line.p1.y == line.p2.y;
    const bool vertical = line.p1.x == line.p2.x;
    // Only horizontal or vertical lines are answered; an oblique line gives an empty result
    // without any message.
    if (!horizontal && !vertical) {
        return std::nullopt;
    }
    const Rectangle mover = Raw(a);
    // The line covers whole pixels: one pixel thick, and one pixel beyond its far end.
    const std::int64_t x1 = line.p1.x.value;
    const std::int64_t x2 = line.p2.x.value;
    const std::int64_t y1 = line.p1.y.value;
    const std::int64_t y2 = line.p2.y.value;
    // For example, the horizontal line (1000,2000)–(4000,2000) becomes a rectangle at (1000,2000)
    // of 4000 by 1000. That rectangle is then answered by the rectangle form, not the pixel line
    // form.
    const Precise::Rectangle obstacle(
        Precise::Position(static_cast<std::int32_t>(std::min(x1, x2)),
                          static_cast<std::int32_t>(std::min(y1, y2))),
        Precise::Size(
            static_cast<std::int32_t>((x1 < x2 ? x2 - x1 : x1 - x2) + Precise::kUnitsPerPixel),
            static_cast<std::int32_t>((y1 < y2 ? y2 - y1 : y1 - y2) + Precise::kUnitsPerPixel)));
    return CalculateMaxTranslation(mover, Raw(obstacle), direction, translation);
}

std::optional<SweepHit> GeometryUtils::SweepTest(const Precise::Rectangle& a,
                                                 const Precise::Rectangle& b,
                                                 const Translation& translation) {
    const Rectangle mover = Raw(a);
    return SweepTest(mover, Raw(b), translation);
}

std::optional<SweepHit> GeometryUtils::SweepTest(const Precise::Rectangle& a,
                                                 const Precise::LineSegment& segment,
                                                 const Translation& translation) {
    return SweepTest(Raw(a), Raw(segment), translation);
}

std::optional<Translation> GeometryUtils::MoveAndSlide(
    const Precise::Rectangle& a, Translation translation,
    const std::vector<Precise::SweepShape>& obstacles) {
    const Rectangle mover = Raw(a);
    std::vector<SweepShape> shapes;
    shapes.reserve(obstacles.size());
    for (const Precise::SweepShape& obstacle : obstacles) {
        // std::visit converts each precise alternative with the matching Raw overload into the
        // pixel shape that SweepShape is built from.
        shapes.push_back(
            std::visit([](const auto& shape) { return SweepShape(Raw(shape)); }, obstacle));
    }
    return MoveAndSlide(mover, translation, shapes);
}

Precise::Position Lerp(const Precise::Position& a, const Precise::Position& b, double t) {
    // Each axis is interpolated on its own by Precise::Lerp.
    return Precise::Position(Precise::Lerp(a.x, b.x, t), Precise::Lerp(a.y, b.y, t));
}

}  // namespace Movra
