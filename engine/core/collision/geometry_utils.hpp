#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/collision/precise_geometry.hpp"
#include "engine/core/collision/translation_result.hpp"
#include "engine/core/geometry/circle.hpp"
#include "engine/core/geometry/direction.hpp"
#include "engine/core/geometry/isometric_parallelogram.hpp"
#include "engine/core/geometry/line_segment.hpp"
#include "engine/core/geometry/polygon.hpp"
#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/rectangle.hpp"

namespace Movra {

/// The geometric questions of the engine: collision tests between shapes, crossing points,
/// and interpolation. Everything is static and pure; products are taken wide enough that
/// thousandths of a pixel never overflow.
class GeometryUtils {
  public:
    GeometryUtils() = delete;

    /// The rectangles overlap in at least one pixel; touching edges do not count.
    static bool Intersects(const Rectangle& a, const Rectangle& b);
    /// The whole-pixel distance from the centre to the rectangle is at most the radius.
    static bool Intersects(const Rectangle& rect, const Circle& circle);
    /// The segment touches a pixel of the rectangle.
    static bool Intersects(const Rectangle& rect, const LineSegment& segment);
    /// A vertex lies in the rectangle or a corner of the rectangle lies in the polygon.
    static bool Intersects(const Rectangle& rect, const Polygon& polygon);
    /// As the polygon form, on the parallelogram's polygon.
    static bool Intersects(const Rectangle& rect, const IsometricParallelogram& shape);
    /// The closed segments share a point.
    static bool Intersects(const LineSegment& a, const LineSegment& b);

    /// Exact on an axis; otherwise the Euclidean distance rounded half away from zero, its
    /// squares summed without overflow.
    static std::int64_t Distance(const Position& p, const Position& q);

    /// Half-open: the left and top edges belong to the rectangle, the right and bottom not.
    static bool IsInside(const Position& point, const Rectangle& rect);
    /// The whole-pixel distance to the centre is at most the radius.
    static bool IsInside(const Position& point, const Circle& circle);
    /// The point lies exactly on the closed segment.
    static bool IsInside(const Position& point, const LineSegment& segment);
    /// Crossing-number test.
    static bool IsInside(const Position& point, const Polygon& polygon);
    /// As the polygon form, on the parallelogram's polygon.
    static bool IsInside(const Position& point, const IsometricParallelogram& shape);

    /// The horizontal ray from the point towards growing x crosses the segment.
    static bool RayIntersects(const Position& point, const LineSegment& segment);

    /// Where the segment crosses the circle's outline, the hit nearer its start first.
    static std::optional<Position> GetIntersectionPoint(const Circle& circle,
                                                        const LineSegment& segment);
    /// The crossing point of two segments, truncated toward zero; none when parallel.
    static std::optional<Position> GetIntersectionPoint(const LineSegment& a, const LineSegment& b);
    /// The crossing point with the first edge, in edge order, that the segment meets.
    static std::optional<Position> GetIntersectionPoint(const Polygon& polygon,
                                                        const LineSegment& segment);

    /// The unit vector from one point towards another; none for equal points.
    static std::optional<std::pair<double, double>> GetUnitVector(const Position& from,
                                                                  const Position& to);
    /// The smallest rectangle covering both.
    static Rectangle Union(const Rectangle& a, const Rectangle& b);

    /// How far A may move by the translation in the given direction before it touches B,
    /// and which side it touches. Always engaged; throws std::runtime_error for None.
    static std::optional<TranslationResult> CalculateMaxTranslation(const Rectangle& a,
                                                                    const Rectangle& b,
                                                                    DirectionType direction,
                                                                    const Translation& translation);
    /// The same against a horizontal or vertical line; empty for an oblique line (which is
    /// reported on standard error) and in the cases the line rules leave open.
    static std::optional<TranslationResult> CalculateMaxTranslation(const Rectangle& rect,
                                                                    const LineSegment& line,
                                                                    DirectionType direction,
                                                                    const Translation& tr);

    /// b when it is no longer than a on either axis, otherwise a.
    static TranslationResult MinTranslation(const TranslationResult& a, const TranslationResult& b);
    /// The plain form when both are engaged, otherwise whichever is.
    static std::optional<TranslationResult> MinTranslation(
        const std::optional<TranslationResult>& a, const std::optional<TranslationResult>& b);

    /// Each component of the smaller magnitude, with the requested component's sign.
    static Translation ClampTranslation(const Translation& requested, const Translation& limit);
    /// The plain form when both are engaged, otherwise whichever is.
    static std::optional<Translation> ClampTranslation(const std::optional<Translation>& requested,
                                                       const std::optional<Translation>& limit);

    /// The time of first contact of A moving by the translation with B.
    static std::optional<SweepHit> SweepTest(const Rectangle& a, const Rectangle& b,
                                             const Translation& translation);
    /// The time of first contact with a one-sided axis-parallel segment.
    static std::optional<SweepHit> SweepTest(const Rectangle& a, const LineSegment& segment,
                                             const Translation& translation);
    /// Moves A by the translation through the obstacles, sliding along what it hits for up to
    /// three passes; the total movement, empty when it is none.
    static std::optional<Translation> MoveAndSlide(Rectangle a, Translation translation,
                                                   const std::vector<SweepShape>& obstacles);

    // The same questions in thousandths of a pixel. Each converts its shapes to the pixel
    // types with the same raw values (so sizes and radii are checked with the pixel messages)
    // and asks the pixel form; one unit is then one thousandth.

    static bool IsInside(const Precise::Position& point, const Precise::Rectangle& rect);
    static bool IsInside(const Precise::Position& point, const Precise::Circle& circle);
    static bool IsInside(const Precise::Position& point, const Precise::LineSegment& segment);
    static bool Intersects(const Precise::Rectangle& a, const Precise::Rectangle& b);
    static bool Intersects(const Precise::Rectangle& rect, const Precise::Circle& circle);
    static bool Intersects(const Precise::Rectangle& rect, const Precise::LineSegment& segment);
    static bool Intersects(const Precise::Rectangle& rect, const Precise::Polygon& polygon);
    static bool Intersects(const Precise::LineSegment& a, const Precise::LineSegment& b);
    static bool RayIntersects(const Precise::Position& point, const Precise::LineSegment& segment);
    static std::optional<Precise::Position> GetIntersectionPoint(
        const Precise::Circle& circle, const Precise::LineSegment& segment);
    static std::optional<Precise::Position> GetIntersectionPoint(const Precise::LineSegment& a,
                                                                 const Precise::LineSegment& b);
    static std::optional<Precise::Position> GetIntersectionPoint(
        const Precise::Polygon& polygon, const Precise::LineSegment& segment);

    /// Exact on an axis; otherwise the distance in whole pixels, times 1000.
    static Precise::PreciseInt Distance(const Precise::Position& a, const Precise::Position& b);
    /// The unit vector, computed in pixels; none for equal points.
    static std::optional<std::pair<double, double>> GetUnitVector(const Precise::Position& from,
                                                                  const Precise::Position& to);
    /// The smallest rectangle of whole pixels covering both.
    static Precise::Rectangle Union(const Precise::Rectangle& a, const Precise::Rectangle& b);
    /// Both of a's ends lie strictly lower than both of b's.
    static bool IsBelow(const Precise::LineSegment& a, const Precise::LineSegment& b);

    /// The rectangle form in thousandths.
    static std::optional<TranslationResult> CalculateMaxTranslation(const Precise::Rectangle& a,
                                                                    const Precise::Rectangle& b,
                                                                    DirectionType direction,
                                                                    const Translation& translation);
    /// Against a horizontal or vertical line, taken as an obstacle one pixel thick; empty for
    /// any other line.
    static std::optional<TranslationResult> CalculateMaxTranslation(
        const Precise::Rectangle& a, const Precise::LineSegment& line, DirectionType direction,
        const Translation& translation);
    static std::optional<SweepHit> SweepTest(const Precise::Rectangle& a,
                                             const Precise::Rectangle& b,
                                             const Translation& translation);
    static std::optional<SweepHit> SweepTest(const Precise::Rectangle& a,
                                             const Precise::LineSegment& segment,
                                             const Translation& translation);
    static std::optional<Translation> MoveAndSlide(
        const Precise::Rectangle& a, Translation translation,
        const std::vector<Precise::SweepShape>& obstacles);
};

/// The point at parameter t between a (t = 0) and b (t = 1), each coordinate truncated.
Position Lerp(const Position& a, const Position& b, double t);

/// The point at parameter t between two points in thousandths, each coordinate truncated.
Precise::Position Lerp(const Precise::Position& a, const Precise::Position& b, double t);

}  // namespace Movra
