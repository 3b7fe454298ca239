// How far a rectangle may move against an obstacle: the rectangle and line forms of
// CalculateMaxTranslation, and the helpers that combine their answers.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <type_traits>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/core/collision/rectangle_translation.hpp"
#include "engine/core/collision/wide_int.hpp"

namespace Movra {

namespace {

// A rectangle's edges in the inclusive convention of the movement rules, widened so that
// thousandths near the ends of the 32-bit range cannot overflow.
struct Edges {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
    std::int64_t width;
    std::int64_t height;
};

Edges EdgesOf(const Rectangle& r) {
    return {r.x, r.y, r.GetRight(), r.GetBottom(), r.width, r.height};
}

struct Point64 {
    std::int64_t x;
    std::int64_t y;
};

TranslationResult Result(std::int64_t dx, std::int64_t dy, bool horizontal = false,
                         bool vertical = false, std::int64_t slide = 0) {
    return {static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), horizontal, vertical,
            static_cast<std::int32_t>(slide)};
}

TranslationResult Unchanged(const Translation& tr) {
    return Result(tr.dx, tr.dy);
}

std::int64_t Magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

bool IsLeftward(DirectionType direction) {
    return direction == DirectionType::UpLeft || direction == DirectionType::DownLeft;
}

bool IsUpward(DirectionType direction) {
    return direction == DirectionType::UpLeft || direction == DirectionType::UpRight;
}

DirectionType Opposite(DirectionType direction) {
    switch (direction) {
        case DirectionType::UpLeft:
            return DirectionType::DownRight;
        case DirectionType::DownRight:
            return DirectionType::UpLeft;
        case DirectionType::UpRight:
            return DirectionType::DownLeft;
        default:
            return DirectionType::UpRight;
    }
}

// The rectangle rules are written once over the integer type that holds their products: 128
// bits always suffice, and 64 bits suffice when FitsInt64 says so, at a fraction of the cost
// (a 128-bit division is a library call).

// q lies in the closed box between k and k + tr and exactly on the line through them.
template <typename Product>
bool OnPath(const Point64& k, const Translation& tr, const Point64& q) {
    const std::int64_t endX = k.x + tr.dx;
    const std::int64_t endY = k.y + tr.dy;
    const bool inBox = q.x >= std::min(k.x, endX) && q.x <= std::max(k.x, endX) &&
                       q.y >= std::min(k.y, endY) && q.y <= std::max(k.y, endY);
    return inBox && Product{tr.dx} * (q.y - k.y) == Product{tr.dy} * (q.x - k.x);
}

// The crossing of two lines given by their end points, with the truncating divisions of the
// segment crossing but without its range checks; none when they are parallel.
std::optional<Point64> CrossLines(const Point64& a1, const Point64& a2, const Point64& b1,
                                  const Point64& b2) {
    const WideInt lineA1 = Wide(a2.y) - a1.y;
    const WideInt lineB1 = Wide(a1.x) - a2.x;
    const WideInt lineC1 = lineA1 * a1.x + lineB1 * a1.y;
    const WideInt lineA2 = Wide(b2.y) - b1.y;
    const WideInt lineB2 = Wide(b1.x) - b2.x;
    const WideInt lineC2 = lineA2 * b1.x + lineB2 * b1.y;
    const WideInt det = lineA1 * lineB2 - lineA2 * lineB1;
    if (det == 0) {
        return std::nullopt;
    }
    return Point64{static_cast<std::int64_t>((lineB2 * lineC1 - lineB1 * lineC2) / det),
                   static_cast<std::int64_t>((lineA1 * lineC2 - lineA2 * lineC1) / det)};
}

// Where the path from corner to pathEnd (by tr) crosses the side line of the obstacle from
// sideStart to sideEnd, a column when columnSide, else a row; none when they are parallel or
// the side is a single point. The 128-bit form is the general crossing. In the general form
// the numerator and the denominator share the side's length as a factor; the 64-bit form
// cancels it, which leaves the same quotient, hence the same truncated value, from products of
// one movement and one coordinate only.
template <typename Product>
std::optional<Point64> CrossSide(const Point64& corner, const Point64& pathEnd,
                                 const Translation& tr, bool columnSide, const Point64& sideStart,
                                 const Point64& sideEnd) {
    if constexpr (std::is_same_v<Product, WideInt>) {
        return CrossLines(corner, pathEnd, sideStart, sideEnd);
    } else {
        if (columnSide) {
            if (sideStart.y == sideEnd.y || tr.dx == 0) {
                return std::nullopt;
            }
            const std::int64_t x = sideStart.x;
            return Point64{x,
                           (Product{tr.dy} * (x - corner.x) + Product{tr.dx} * corner.y) / tr.dx};
        }
        if (sideStart.x == sideEnd.x || tr.dy == 0) {
            return std::nullopt;
        }
        const std::int64_t y = sideStart.y;
        return Point64{(Product{tr.dy} * corner.x + Product{tr.dx} * (y - corner.y)) / tr.dy, y};
    }
}

bool Within(std::int64_t value, std::int64_t end1, std::int64_t end2) {
    return value >= std::min(end1, end2) && value <= std::max(end1, end2);
}

// The corner-path solver of a diagonal direction: the mover's corners against the
// obstacle's facing column and row.
template <typename Product>
std::optional<TranslationResult> SolveCornerPaths(const Edges& mover, const Edges& obstacle,
                                                  DirectionType direction, const Translation& tr) {
    const bool left = IsLeftward(direction);
    const bool up = IsUpward(direction);
    const std::int64_t column = left ? obstacle.right + 1 : obstacle.left - 1;
    const std::int64_t row = up ? obstacle.bottom + 1 : obstacle.top - 1;
    const std::int64_t leadX = left ? mover.left : mover.right;
    const std::int64_t farX = left ? mover.right : mover.left;
    const std::int64_t leadY = up ? mover.top : mover.bottom;
    const std::int64_t farY = up ? mover.bottom : mover.top;

    // Corners 1 and 2 lead along the column, 3 and 4 along the row. A crossing with the column
    // lies exactly on it, at a row between the corner's and its path end's (the truncated
    // quotient cannot leave whole bounds), and likewise with the row; so a side that the leading
    // corner's path does not reach gives nothing and is dropped before any division, and of a
    // crossing only the obstacle's extent remains to be checked.
    const bool columnReached = Within(column, leadX, leadX + tr.dx);
    const bool rowReached = Within(row, leadY, leadY + tr.dy);
    if (!columnReached && !rowReached) {
        return std::nullopt;
    }

    std::optional<TranslationResult> answer;
    const auto consider = [&](const Point64& corner, bool columnSide, int number) {
        const Point64 pathEnd{corner.x + tr.dx, corner.y + tr.dy};
        const Point64 sideStart =
            columnSide ? Point64{column, obstacle.top} : Point64{obstacle.left, row};
        const Point64 sideEnd =
            columnSide ? Point64{column, obstacle.bottom} : Point64{obstacle.right, row};
        const std::optional<Point64> cross =
            CrossSide<Product>(corner, pathEnd, tr, columnSide, sideStart, sideEnd);
        const bool onSide =
            cross && (columnSide ? obstacle.top <= cross->y && cross->y <= obstacle.bottom
                                 : obstacle.left <= cross->x && cross->x <= obstacle.right);
        if (!onSide) {
            return;
        }
        std::int64_t slide = 0;
        if (columnSide) {
            const std::int64_t extra = number == 1 ? 1 : mover.height;
            slide = up ? cross->y - obstacle.top + extra : obstacle.bottom - cross->y + extra;
        } else {
            const std::int64_t extra = number == 3 ? mover.width : 1;
            slide = left ? cross->x - obstacle.left + extra : obstacle.right - cross->x + extra;
        }
        const TranslationResult found =
            Result(cross->x - corner.x, cross->y - corner.y, !columnSide, columnSide, slide);
        // A later corner wins a tie.
        if (!answer || (Magnitude(found.dx) <= Magnitude(answer->dx) &&
                        Magnitude(found.dy) <= Magnitude(answer->dy))) {
            answer = found;
        }
    };
    if (columnReached) {
        consider({leadX, farY}, true, 1);
        consider({leadX, leadY}, true, 2);
    }
    if (rowReached) {
        consider({leadX, leadY}, false, 3);
        consider({farX, leadY}, false, 4);
    }
    return answer;
}

TranslationResult StraightRule(const Edges& a, const Edges& b, DirectionType direction,
                               const Translation& tr) {
    const bool vertical = direction == DirectionType::Up || direction == DirectionType::Down;
    bool ahead = false;
    std::int64_t gap = 0;
    switch (direction) {
        case DirectionType::Up:
            ahead = a.top > b.bottom;
            gap = a.top - b.bottom - 1;
            break;
        case DirectionType::Down:
            ahead = b.top > a.bottom;
            gap = b.top - a.bottom - 1;
            break;
        case DirectionType::Left:
            ahead = a.left > b.right;
            gap = a.left - b.right - 1;
            break;
        default:
            ahead = b.left > a.right;
            gap = b.left - a.right - 1;
            break;
    }
    const bool across =
        vertical ? a.left <= b.right && b.left <= a.right : a.top <= b.bottom && b.top <= a.bottom;
    if (!ahead || !across) {
        return Unchanged(tr);
    }
    TranslationResult result = Unchanged(tr);
    if (Magnitude(vertical ? tr.dy : tr.dx) >= gap) {
        const bool negative = direction == DirectionType::Up || direction == DirectionType::Left;
        const std::int64_t move = negative ? -gap : gap;
        result = vertical ? Result(0, move) : Result(move, 0);
    }
    result.horizontalContact = vertical;
    result.verticalContact = !vertical;
    return result;
}

template <typename Product>
TranslationResult DiagonalRule(const Rectangle& rectA, const Rectangle& rectB,
                               DirectionType direction, const Translation& tr) {
    const Edges a = EdgesOf(rectA);
    const Edges b = EdgesOf(rectB);
    const bool left = IsLeftward(direction);
    const bool up = IsUpward(direction);
    const Point64 corner{left ? a.left : a.right, up ? a.top : a.bottom};
    const Point64 facing{left ? b.right : b.left, up ? b.bottom : b.top};
    if (OnPath<Product>(corner, tr, facing)) {
        return Result(facing.x - corner.x + (left ? 1 : -1), facing.y - corner.y + (up ? 1 : -1),
                      true, true);
    }
    if (auto answer = SolveCornerPaths<Product>(a, b, direction, tr)) {
        return *answer;
    }
    const Translation reversed(-tr.dx, -tr.dy);
    if (auto answer = SolveCornerPaths<Product>(b, a, Opposite(direction), reversed)) {
        answer->dx = -answer->dx;
        answer->dy = -answer->dy;
        return *answer;
    }
    return Unchanged(tr);
}

// Strict overlap on one axis, as the rectangle test counts it.
bool Overlaps(std::int64_t start1, std::int64_t length1, std::int64_t start2,
              std::int64_t length2) {
    return start1 + length1 > start2 && start2 + length2 > start1;
}

// The times, as fractions enter / span and leave / span of the movement, between which one
// axis of the moving rectangle strictly overlaps the obstacle's.
struct AxisWindow {
    bool still;          // no movement on this axis: it overlaps throughout or never
    bool overlaps;       // for a still axis: whether it overlaps
    std::int64_t enter;  // for a moving axis: the distance travelled until the edges touch
    std::int64_t leave;  // and until they part again on the far side
    std::int64_t span;   // the magnitude of the movement
};

AxisWindow WindowOf(std::int64_t startA, std::int64_t lengthA, std::int64_t startB,
                    std::int64_t lengthB, std::int64_t move) {
    if (move == 0) {
        return {true, Overlaps(startA, lengthA, startB, lengthB), 0, 0, 0};
    }
    if (move > 0) {
        return {false, false, startB - (startA + lengthA), startB + lengthB - startA, move};
    }
    return {false, false, startA - (startB + lengthB), startA + lengthA - startB, -move};
}

// p / q < r / s for positive q and s, exactly.
template <typename Product>
bool Earlier(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s) {
    return Product{p} * s < Product{r} * q;
}

// The movement rules can let a corner slip diagonally past the obstacle's corner pixel, so
// that the rectangle ends inside the obstacle or passes through it. A rectangle that was
// clear of the obstacle and whose path would strictly overlap it is stopped where the path
// first touches it instead: the blocking axis moves exactly up to the obstacle, the other by
// the same fraction of its movement, truncated toward the start; the contact flags name the
// side touched (both at a corner). Every other answer is left as it is.
template <typename Product>
TranslationResult KeepOutside(const Rectangle& a, const Rectangle& b,
                              const TranslationResult& move) {
    const AxisWindow x = WindowOf(a.x, a.width, b.x, b.width, move.dx);
    const AxisWindow y = WindowOf(a.y, a.height, b.y, b.height, move.dy);
    const bool metBefore =
        Overlaps(a.x, a.width, b.x, b.width) && Overlaps(a.y, a.height, b.y, b.height);
    if (metBefore || (x.still && !x.overlaps) || (y.still && !y.overlaps)) {
        return move;
    }
    // Both axes overlap from the later entry to the earlier exit; a still axis (which then
    // overlaps throughout) takes no part. Both cannot be still, or A would have met B.
    bool blockX = !x.still;
    bool blockY = !y.still;
    if (blockX && blockY) {
        blockX = !Earlier<Product>(x.enter, x.span, y.enter, y.span);
        blockY = !Earlier<Product>(y.enter, y.span, x.enter, x.span);
    }
    const AxisWindow& entry = blockX ? x : y;
    const AxisWindow& exit =
        x.still ? y : (y.still ? x : (Earlier<Product>(x.leave, x.span, y.leave, y.span) ? x : y));
    const bool crosses = Earlier<Product>(entry.enter, entry.span, exit.leave, exit.span) &&
                         entry.enter < entry.span && exit.leave > 0;
    if (!crosses) {
        return move;
    }
    const std::int64_t signX = move.dx < 0 ? -1 : 1;
    const std::int64_t signY = move.dy < 0 ? -1 : 1;
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    if (blockX && blockY) {
        dx = signX * x.enter;
        dy = signY * y.enter;
    } else if (blockX) {
        dx = signX * x.enter;
        dy = static_cast<std::int64_t>(Product{move.dy} * x.enter / x.span);
    } else {
        dy = signY * y.enter;
        dx = static_cast<std::int64_t>(Product{move.dx} * y.enter / y.span);
    }
    std::int64_t slide = 0;
    if (blockX && !blockY) {
        // Sliding along the obstacle's left or right side until A's trailing edge leaves it.
        const std::int64_t top = std::int64_t{a.y} + dy;
        if (move.dy > 0) {
            slide = std::int64_t{b.GetBottom()} - top + 1;
        } else if (move.dy < 0) {
            slide = top + a.height - b.y;
        }
    } else if (blockY && !blockX) {
        const std::int64_t left = std::int64_t{a.x} + dx;
        if (move.dx > 0) {
            slide = std::int64_t{b.GetRight()} - left + 1;
        } else if (move.dx < 0) {
            slide = left + a.width - b.x;
        }
    }
    return Result(dx, dy, blockY, blockX, slide);
}

// The rules of the line form against a horizontal line at row y from x1 to x2 (x1 <= x2),
// moving diagonally.
std::optional<TranslationResult> DiagonalAgainstRow(const Edges& a, std::int64_t y, std::int64_t x1,
                                                    std::int64_t x2, DirectionType direction,
                                                    const Translation& tr) {
    const LineSegment line(Position(static_cast<int>(x1), static_cast<int>(y)),
                           Position(static_cast<int>(x2), static_cast<int>(y)));
    auto path = [&tr](std::int64_t x, std::int64_t y0) {
        return LineSegment(Position(static_cast<int>(x), static_cast<int>(y0)),
                           Position(static_cast<int>(x + tr.dx), static_cast<int>(y0 + tr.dy)));
    };
    const LineSegment bottomEdge(Position(static_cast<int>(a.left), static_cast<int>(a.bottom)),
                                 Position(static_cast<int>(a.right), static_cast<int>(a.bottom)));
    switch (direction) {
        case DirectionType::UpLeft:
            if (OnPath<WideInt>({a.left, a.top}, tr, {x2, y})) {
                return Result(x2 - a.left + 1, y - a.top + 1);
            }
            return std::nullopt;
        case DirectionType::UpRight:
            if (OnPath<WideInt>({a.right, a.top}, tr, {x1, y})) {
                return Result(x1 - a.right - 1, y - a.top + 1);
            }
            return std::nullopt;
        case DirectionType::DownLeft: {
            if (OnPath<WideInt>({a.left, a.bottom}, tr, {x2, y})) {
                return Result(x2 - a.left + 1, y - a.bottom - 1);
            }
            if (auto p = GeometryUtils::GetIntersectionPoint(path(a.left, a.bottom), line)) {
                return Result(p->x - a.left, p->y - a.bottom - 1, true, false, p->x - x1 + a.width);
            }
            if (auto p = GeometryUtils::GetIntersectionPoint(path(a.right, a.bottom), line)) {
                return Result(p->x - a.right, p->y - a.bottom - 1, true, false, p->x - x1 + 1);
            }
            const LineSegment backwards(
                Position(static_cast<int>(x1), static_cast<int>(y)),
                Position(static_cast<int>(x1 - tr.dx), static_cast<int>(y - tr.dy)));
            if (auto p = GeometryUtils::GetIntersectionPoint(backwards, bottomEdge)) {
                return Result(x1 - p->x, y - p->y - 1, true, false, a.right - p->x + 1);
            }
            return Unchanged(tr);
        }
        default: {  // DownRight
            if (OnPath<WideInt>({a.right, a.bottom}, tr, {x1, y})) {
                return Result(x1 - a.right - 1, y - a.bottom - 1);
            }
            if (auto p = GeometryUtils::GetIntersectionPoint(path(a.right, a.bottom), line)) {
                return Result(p->x - a.right, p->y - a.bottom - 1, true, false,
                              x2 - p->x + a.width);
            }
            if (auto p = GeometryUtils::GetIntersectionPoint(path(a.left, a.bottom), line)) {
                return Result(p->x - a.left, p->y - a.bottom - 1, true, false, x2 - p->x + 1);
            }
            const LineSegment backwards(
                Position(static_cast<int>(x2), static_cast<int>(y)),
                Position(static_cast<int>(x2 - tr.dx), static_cast<int>(y - tr.dy)));
            if (auto p = GeometryUtils::GetIntersectionPoint(backwards, bottomEdge)) {
                return Result(x2 - p->x, y - p->y - 1, true, false, p->x - a.left + 1);
            }
            return Unchanged(tr);
        }
    }
}

bool IsValidDirection(DirectionType direction) {
    const int value = static_cast<int>(direction);
    return value >= 0 && value <= static_cast<int>(DirectionType::None);
}

template <typename Product>
TranslationResult RectangleRules(const Rectangle& a, const Rectangle& b, DirectionType direction,
                                 const Translation& tr) {
    switch (direction) {
        case DirectionType::Up:
        case DirectionType::Down:
        case DirectionType::Left:
        case DirectionType::Right:
            return KeepOutside<Product>(a, b, StraightRule(EdgesOf(a), EdgesOf(b), direction, tr));
        default:
            return KeepOutside<Product>(a, b, DiagonalRule<Product>(a, b, direction, tr));
    }
}

}  // namespace

namespace RectangleTranslation {

// Inlining the whole path into one function drops most of its cost besides the arithmetic.
[[gnu::flatten]] TranslationResult WithInt64(const Rectangle& a, const Rectangle& b,
                                             DirectionType direction, const Translation& tr) {
    return RectangleRules<std::int64_t>(a, b, direction, tr);
}

TranslationResult WithInt128(const Rectangle& a, const Rectangle& b, DirectionType direction,
                             const Translation& tr) {
    return RectangleRules<WideInt>(a, b, direction, tr);
}

}  // namespace RectangleTranslation

std::optional<TranslationResult> GeometryUtils::CalculateMaxTranslation(const Rectangle& a,
                                                                        const Rectangle& b,
                                                                        DirectionType direction,
                                                                        const Translation& tr) {
    if (tr.dx == 0 && tr.dy == 0) {
        return TranslationResult{};
    }
    if (!IsValidDirection(direction)) {
        return Unchanged(tr);
    }
    if (direction == DirectionType::None) {
        throw std::runtime_error("DirectionType::None");
    }
    return RectangleTranslation::FitsInt64(a, b, tr)
               ? RectangleTranslation::WithInt64(a, b, direction, tr)
               : RectangleTranslation::WithInt128(a, b, direction, tr);
}

std::optional<TranslationResult> GeometryUtils::CalculateMaxTranslation(const Rectangle& rect,
                                                                        const LineSegment& line,
                                                                        DirectionType direction,
                                                                        const Translation& tr) {
    const bool horizontal = line.p1.y == line.p2.y;
    const bool vertical = !horizontal && line.p1.x == line.p2.x;
    if (!horizontal && !vertical) {
        std::cerr << "static std::optional<Movra::TranslationResult> "
                     "Movra::GeometryUtils::CalculateMaxTranslation(const Movra::Rectangle&, "
                     "const Movra::LineSegment&, Movra::DirectionType, const Translation&)"
                  << ": only horizontal and vertical lines are supported!" << std::endl;
        return std::nullopt;
    }
    if (!IsValidDirection(direction)) {
        return std::nullopt;
    }
    if (direction == DirectionType::None) {
        throw std::runtime_error("DirectionType::None");
    }
    const Edges a = EdgesOf(rect);
    if (vertical) {
        const std::int64_t x = line.p1.x;
        const std::int64_t y1 = std::min(line.p1.y, line.p2.y);
        const std::int64_t y2 = std::max(line.p1.y, line.p2.y);
        switch (direction) {
            case DirectionType::Up:
                return y2 < a.top ? Result(0, y2 - a.top + 1) : Unchanged(tr);
            case DirectionType::Down:
                return y1 >= a.bottom ? Result(0, y1 - a.top - a.height) : Unchanged(tr);
            case DirectionType::Left:
                return x < a.left ? Result(x - a.left + 1, 0) : Unchanged(tr);
            case DirectionType::Right:
                return x >= a.right ? Result(x - a.left - a.width, 0) : Unchanged(tr);
            default:
                return std::nullopt;
        }
    }
    const std::int64_t y = line.p1.y;
    const std::int64_t x1 = std::min(line.p1.x, line.p2.x);
    const std::int64_t x2 = std::max(line.p1.x, line.p2.x);
    switch (direction) {
        case DirectionType::Up:
            return y < a.top ? Result(0, y - a.top + 1) : Unchanged(tr);
        case DirectionType::Down:
            return y > a.bottom ? Result(0, y - a.bottom - 1) : Unchanged(tr);
        case DirectionType::Left:
            return x2 < a.left ? Result(x2 - a.left + 1, 0) : Unchanged(tr);
        case DirectionType::Right:
            return x1 > a.right ? Result(x1 - a.right - 1, 0) : Unchanged(tr);
        default:
            return DiagonalAgainstRow(a, y, x1, x2, direction, tr);
    }
}

TranslationResult GeometryUtils::MinTranslation(const TranslationResult& a,
                                                const TranslationResult& b) {
    const bool bNoLonger = Magnitude(a.dx) >= Magnitude(b.dx) && Magnitude(a.dy) >= Magnitude(b.dy);
    return bNoLonger ? b : a;
}

std::optional<TranslationResult> GeometryUtils::MinTranslation(
    const std::optional<TranslationResult>& a, const std::optional<TranslationResult>& b) {
    if (a && b) {
        return MinTranslation(*a, *b);
    }
    return a ? a : b;
}

Translation GeometryUtils::ClampTranslation(const Translation& requested,
                                            const Translation& limit) {
    auto clamp = [](std::int32_t wanted, std::int32_t bound) {
        const std::int64_t size = std::min(Magnitude(wanted), Magnitude(bound));
        return static_cast<std::int32_t>(wanted < 0 ? -size : size);
    };
    return Translation(clamp(requested.dx, limit.dx), clamp(requested.dy, limit.dy));
}

std::optional<Translation> GeometryUtils::ClampTranslation(
    const std::optional<Translation>& requested, const std::optional<Translation>& limit) {
    if (requested && limit) {
        return ClampTranslation(*requested, *limit);
    }
    return requested ? requested : limit;
}

}  // namespace Movra
