// Sweeping a rectangle through obstacles by time of first contact, and sliding along them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "engine/core/geometry_utils.hpp"

namespace Movra {

namespace {

// Times outside any contact: a still axis stays open from minus to plus infinity.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Slack for a segment's span check, so a box that only touches a segment's end still counts as a
// hit.
constexpr double kTolerance = 1e-9;

// Entry and exit times of one axis; false when a still axis does not overlap.
bool AxisTimes(double startA, double lengthA, double startB, double lengthB, double move,
               double& entry, double& exit) {
    // A still axis never limits the time range, so only a present overlap matters; the strict
    // comparisons treat boxes that merely touch as apart.
    if (move == 0.0) {
        entry = -kInfinity;
        exit = kInfinity;
        return startA < startB + lengthB && startB < startA + lengthA;
    }
    // Times are fractions of the move. Example: A at 0 with length 10, B at 20 with length 5, move
    // 20: near (20 - 10) / 20 = 0.5, far (25 - 0) / 20 = 1.25.
    const double toNear = (startB - (startA + lengthA)) / move;
    const double toFar = (startB + lengthB - startA) / move;
    // Moving backwards swaps the roles: A at 30, length 10, move -20 against the same B gives
    // entry (25 - 30) / -20 = 0.25 and exit 1.
    entry = move > 0.0 ? toNear : toFar;
    exit = move > 0.0 ? toFar : toNear;
    return true;
}

}  // namespace

std::optional<SweepHit> GeometryUtils::SweepTest(const Rectangle& a, const Rectangle& b,
                                                 const Translation& tr) {
    if (tr.dx == 0 && tr.dy == 0) {
        return std::nullopt;
    }
    double entryX = 0.0;
    double exitX = 0.0;
    double entryY = 0.0;
    double exitY = 0.0;
    if (!AxisTimes(a.x, a.width, b.x, b.width, tr.dx, entryX, exitX) ||
        !AxisTimes(a.y, a.height, b.y, b.height, tr.dy, entryY, exitY)) {
        return std::nullopt;
    }
    // Contact starts once both axes overlap and ends when either one stops; an entry after the
    // exit means the axes never overlap at the same time.
    const double entry = std::max(entryX, entryY);
    const double exit = std::min(exitX, exitY);
    // A negative entry, boxes already overlapping, counts as no hit; an entry past 1 lies beyond
    // this move.
    if (entry > exit || entry < 0.0 || entry > 1.0) {
        return std::nullopt;
    }
    // The axis that closes last is the one touched, and a tie goes to the vertical axis; the
    // normal points against the motion.
    if (entryX > entryY) {
        return SweepHit{entry, tr.dx > 0 ? -1 : 1, 0};
    }
    return SweepHit{entry, 0, tr.dy > 0 ? -1 : 1};
}

std::optional<SweepHit> GeometryUtils::SweepTest(const Rectangle& a, const LineSegment& segment,
                                                 const Translation& tr) {
    const DirectionType orientation = segment.GetDirectionType();
    const double x = a.x;
    const double y = a.y;
    switch (orientation) {
        case DirectionType::Down:
        case DirectionType::Up: {
            // A vertical segment blocks from one side only, as its direction says.
            const bool blocks = orientation == DirectionType::Down ? tr.dx > 0 : tr.dx < 0;
            if (!blocks) {
                return std::nullopt;
            }
            // The box's leading side, right edge for Down and left edge for Up. Example: x 0,
            // width 10, segment at x 15, dx 10 gives t = 0.5.
            const double edge = orientation == DirectionType::Down ? x + a.width : x;
            const double t = (segment.p1.x - edge) / tr.dx;
            if (t < 0.0 || t > 1.0) {
                return std::nullopt;
            }
            // At time t the box's vertical span must meet the segment's span, within the
            // tolerance.
            const double top = y + t * tr.dy;
            const double lower = top + a.height;
            const double minY = std::min(segment.p1.y, segment.p2.y);
            const double maxY = std::max(segment.p1.y, segment.p2.y);
            if (lower + kTolerance >= minY && top - kTolerance <= maxY) {
                return SweepHit{t, orientation == DirectionType::Down ? -1 : 1, 0};
            }
            return std::nullopt;
        }
        case DirectionType::Left:
        case DirectionType::Right: {
            const bool blocks = orientation == DirectionType::Left ? tr.dy > 0 : tr.dy < 0;
            if (!blocks) {
                return std::nullopt;
            }
            // The same test turned a quarter: a Left segment meets the bottom edge while moving
            // down, a Right segment the top edge while moving up.
            const double edge = orientation == DirectionType::Left ? y + a.height : y;
            const double t = (segment.p1.y - edge) / tr.dy;
            if (t < 0.0 || t > 1.0) {
                return std::nullopt;
            }
            const double left = x + t * tr.dx;
            const double right = left + a.width;
            const double minX = std::min(segment.p1.x, segment.p2.x);
            const double maxX = std::max(segment.p1.x, segment.p2.x);
            if (right + kTolerance >= minX && left - kTolerance <= maxX) {
                return SweepHit{t, 0, orientation == DirectionType::Left ? -1 : 1};
            }
            return std::nullopt;
        }
        default:  // a point or an oblique segment
            return std::nullopt;
    }
}

std::optional<Translation> GeometryUtils::MoveAndSlide(Rectangle a, Translation tr,
                                                       const std::vector<SweepShape>& obstacles) {
    Translation total(0, 0);
    Translation remaining = tr;
    // Up to three passes, each moving to the first contact and then dropping the blocked axis of
    // what is left.
    for (int pass = 0; pass < 3; ++pass) {
        if (obstacles.empty()) {
            total.dx += remaining.dx;
            total.dy += remaining.dy;
            break;
        }
        // Only a hit before the full move is kept; a hit at exactly 1 leaves best at 1 and lets
        // the move finish.
        double best = 1.0;
        int normalX = 0;
        int normalY = 0;
        for (const SweepShape& obstacle : obstacles) {
            const std::optional<SweepHit> hit = std::visit(
                [&a, &remaining](const auto& shape) { return SweepTest(a, shape, remaining); },
                obstacle);
            if (hit && hit->time < best) {
                best = hit->time;
                normalX = hit->normalX;
                normalY = hit->normalY;
            }
        }
        if (best == 1.0) {
            total.dx += remaining.dx;
            total.dy += remaining.dy;
            a.x += remaining.dx;
            a.y += remaining.dy;
            break;
        }
        // Rounded to whole pixels. Example: remaining (10, 4) hit at 0.35 moves (4, 1), leaving
        // (6, 3) before the blocked axis is cleared.
        const Translation step(static_cast<std::int32_t>(std::lround(remaining.dx * best)),
                               static_cast<std::int32_t>(std::lround(remaining.dy * best)));
        total.dx += step.dx;
        total.dy += step.dy;
        a.x += step.dx;
        a.y += step.dy;
        remaining.dx -= step.dx;
        remaining.dy -= step.dy;
        // Sliding: the axis named by the normal stops, and the other keeps its rest for the next
        // pass.
        if (normalX != 0) {
            remaining.dx = 0;
        }
        if (normalY != 0) {
            remaining.dy = 0;
        }
        if (remaining.dx == 0 && remaining.dy == 0) {
            break;
        }
    }
    // No movement at all is reported as empty rather than as a zero translation.
    if (total.dx == 0 && total.dy == 0) {
        return std::nullopt;
    }
    return total;
}

}  // namespace Movra
