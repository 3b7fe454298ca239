// Sweeping a rectangle through obstacles by time of first contact, and sliding along them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "engine/core/collision/geometry_utils.hpp"

namespace Movra {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kTolerance = 1e-9;

// Entry and exit times of one axis; false when a still axis does not overlap.
bool AxisTimes(double startA, double lengthA, double startB, double lengthB, double move,
               double& entry, double& exit) {
    if (move == 0.0) {
        entry = -kInfinity;
        exit = kInfinity;
        return startA < startB + lengthB && startB < startA + lengthA;
    }
    const double toNear = (startB - (startA + lengthA)) / move;
    const double toFar = (startB + lengthB - startA) / move;
    entry = move > 0.0 ? toNear : toFar;
    exit = move > 0.0 ? toFar : toNear;
    return true;
}

/// One axis of a moving box: where it starts, how far it reaches and how far it moves.
struct SweepAxis {
    SweepAxis(double boxStart, double boxLength, double boxMove)
        : start(boxStart), length(boxLength), move(boxMove) {}

    double start;
    double length;
    double move;
};

// When a box meets a segment that stands at line on the across axis and spans from spanA to
// spanB on the along axis. The segment blocks one side only: with farSide set, boxes moving
// up the across axis, which meet it with their far edge; otherwise boxes moving down it.
std::optional<double> TimeToAxisSegment(const SweepAxis& across, const SweepAxis& along,
                                        bool farSide, double line, double spanA, double spanB) {
    const bool blocks = farSide ? across.move > 0 : across.move < 0;
    if (!blocks) {
        return std::nullopt;
    }
    const double edge = farSide ? across.start + across.length : across.start;
    const double t = (line - edge) / across.move;
    if (t < 0.0 || t > 1.0) {
        return std::nullopt;
    }
    const double near = along.start + t * along.move;
    const double far = near + along.length;
    const double spanStart = std::min(spanA, spanB);
    const double spanEnd = std::max(spanA, spanB);
    if (far + kTolerance >= spanStart && near - kTolerance <= spanEnd) {
        return t;
    }
    return std::nullopt;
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
    const double entry = std::max(entryX, entryY);
    const double exit = std::min(exitX, exitY);
    if (entry > exit || entry < 0.0 || entry > 1.0) {
        return std::nullopt;
    }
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
            const bool down = orientation == DirectionType::Down;
            const std::optional<double> t =
                TimeToAxisSegment(SweepAxis(x, a.width, tr.dx), SweepAxis(y, a.height, tr.dy), down,
                                  segment.p1.x, segment.p1.y, segment.p2.y);
            if (!t) {
                return std::nullopt;
            }
            return SweepHit{*t, down ? -1 : 1, 0};
        }
        case DirectionType::Left:
        case DirectionType::Right: {
            const bool left = orientation == DirectionType::Left;
            const std::optional<double> t =
                TimeToAxisSegment(SweepAxis(y, a.height, tr.dy), SweepAxis(x, a.width, tr.dx), left,
                                  segment.p1.y, segment.p1.x, segment.p2.x);
            if (!t) {
                return std::nullopt;
            }
            return SweepHit{*t, 0, left ? -1 : 1};
        }
        default:  // a point or an oblique segment
            return std::nullopt;
    }
}

std::optional<Translation> GeometryUtils::MoveAndSlide(Rectangle a, Translation tr,
                                                       const std::vector<SweepShape>& obstacles) {
    Translation total(0, 0);
    Translation remaining = tr;
    for (int pass = 0; pass < 3; ++pass) {
        if (obstacles.empty()) {
            total.dx += remaining.dx;
            total.dy += remaining.dy;
            break;
        }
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
        const Translation step(static_cast<std::int32_t>(std::lround(remaining.dx * best)),
                               static_cast<std::int32_t>(std::lround(remaining.dy * best)));
        total.dx += step.dx;
        total.dy += step.dy;
        a.x += step.dx;
        a.y += step.dy;
        remaining.dx -= step.dx;
        remaining.dy -= step.dy;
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
    if (total.dx == 0 && total.dy == 0) {
        return std::nullopt;
    }
    return total;
}

}  // namespace Movra
