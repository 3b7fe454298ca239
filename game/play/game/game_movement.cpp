// How far the hero may move against the scene's colliders: the sweep with its slides along what
// stopped him, and the one step against every solid collider in the swept area.
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/core/unexpected_index.hpp"
#include "game/play/game/game.hpp"
#include "game/play/world/bunker_grid.hpp"
#include "game/play/world/scene_names.hpp"

namespace {

using Movra::Precise::kUnitsPerPixel;
using Movra::Precise::ToPixels;
using Movra::Precise::ToUnits;

/// Passes of the sweep after which a move is given up: far more than any real move takes, so
/// only a geometry that keeps the hero sliding back and forth ever reaches it.
constexpr int kMaxSweepPasses = 64;

constexpr const char* kResolveMoveSteps =
    "Movra::Position Game::ResolveMoveSteps(const Movra::Position&, const Movra::Position&)";

/// Names of colliders that stop the hero.
bool IsSolid(const std::string& name) {
    static const std::set<std::string> names = {ColliderName::kStone, ColliderName::kPlatform,
                                                ColliderName::kGround, ColliderName::kDoor};
    return names.contains(name);
}

/// Names of the lift platforms, which stop him like the solids and can carry him.
bool IsLiftPlatform(const std::string& name) {
    static const std::set<std::string> names = {ColliderName::kLiftUp, ColliderName::kLiftDown,
                                                ColliderName::kLiftUpDown};
    return names.contains(name);
}

/// A platform carries the hero only when his pixel x lies in the middle of a cell; the
/// remainder keeps the sign of x, so a negative x never qualifies.
bool StandsOnLiftCell(int pixelX) {
    const int inCell = pixelX % BunkerGrid::kCellPixels;
    return inCell >= BunkerGrid::kBoardingFirstPixel && inCell <= BunkerGrid::kBoardingLastPixel;
}

Movra::Precise::Rectangle PreciseRectangle(int x, int y, int width, int height) {
    return {Movra::Precise::Position(x, y), Movra::Precise::Size(width, height)};
}

/// The rectangle of the hero's collider (pixels relative to him) with him at position.
Movra::Precise::Rectangle HeroRectangle(const Movra::Rectangle& collider,
                                        const Movra::Position& position) {
    return PreciseRectangle(position.x + ToUnits(collider.x), position.y + ToUnits(collider.y),
                            ToUnits(collider.width), ToUnits(collider.height));
}

/// Everything the hero rectangle covers on its way from position to target, with two pixels to
/// spare around the target.
Movra::Precise::Rectangle SweptArea(const Movra::Rectangle& collider,
                                    const Movra::Position& position,
                                    const Movra::Position& target) {
    const Movra::Precise::Rectangle at = HeroRectangle(collider, target);
    const int spare = ToUnits(2);
    const Movra::Precise::Rectangle grown =
        PreciseRectangle(at.x.value - spare, at.y.value - spare, at.width.value + 2 * spare,
                         at.height.value + 2 * spare);
    return Movra::GeometryUtils::Union(HeroRectangle(collider, position), grown);
}

/// How far along a side the hero slides: as far as is left of the move, at most limit, in the
/// sense of what is left, leftward and upward alike.
int SlideStep(int remaining, int limit) {
    return Movra::GeometryUtils::ClampTranslation(Movra::Translation(remaining, 0),
                                                  Movra::Translation(limit, 0))
        .dx;
}

bool IsMoving(const Movra::Position& move) {
    return move.x != 0 || move.y != 0;
}

/// The hero's bottom edge, one pixel row high, as the segment rule compares it.
Movra::Precise::LineSegment BottomEdge(const Movra::Precise::Rectangle& hero) {
    const int width = hero.width.value;
    const int height = hero.height.value;
    const int y = hero.y.value + height - (height > 0 ? kUnitsPerPixel : 0);
    const int right = hero.x.value + width - (width > 0 ? kUnitsPerPixel : 0);
    return {Movra::Precise::Position(hero.x, y), Movra::Precise::Position(right, y)};
}

bool GoesDown(Movra::DirectionType direction) {
    return direction == Movra::DirectionType::Down || direction == Movra::DirectionType::DownLeft ||
           direction == Movra::DirectionType::DownRight;
}

/// How far hero may move by move against one solid collider; the whole move when the shape
/// does not stop him.
Movra::TranslationResult BlockedBy(const Movra::Scenes::SceneCollider& record,
                                   const Movra::Precise::Rectangle& hero,
                                   Movra::DirectionType direction, const Movra::Translation& move) {
    const Movra::TranslationResult unblocked{move.dx, move.dy};
    const Movra::Position& at = record.placed.position;
    const Movra::Colliders::ColliderDefinition& shape = record.placed.collider.GetShape();
    std::optional<Movra::TranslationResult> found;
    if (const auto* box = std::get_if<Movra::Rectangle>(&shape)) {
        found = Movra::GeometryUtils::CalculateMaxTranslation(
            hero,
            PreciseRectangle(ToUnits(at.x + box->x), ToUnits(at.y + box->y), ToUnits(box->width),
                             ToUnits(box->height)),
            direction, move);
    } else if (const auto* line = std::get_if<Movra::LineSegment>(&shape)) {
        // A segment is a floor to land on: it stops only a fall, and only one from above.
        if (!GoesDown(direction)) {
            return unblocked;
        }
        const Movra::Precise::LineSegment segment(
            Movra::Precise::Position(ToUnits(at.x + line->p1.x), ToUnits(at.y + line->p1.y)),
            Movra::Precise::Position(ToUnits(at.x + line->p2.x), ToUnits(at.y + line->p2.y)));
        if (Movra::GeometryUtils::IsBelow(BottomEdge(hero), segment)) {
            return unblocked;
        }
        found = Movra::GeometryUtils::CalculateMaxTranslation(hero, segment, direction, move);
    }
    return found.value_or(unblocked);
}

}  // namespace

Movra::Rectangle Game::HeroCollider() const {
    const Movra::Colliders::Collider collider = animator.player.GetCollider().value();
    const auto* rectangle = std::get_if<Movra::Rectangle>(&collider.GetShape());
    if (rectangle == nullptr) {
        throw Movra::UnexpectedIndex();
    }
    return *rectangle;
}

Movra::Position Game::ResolveMove(const Movra::Position& start, const Movra::Position& desired) {
    if (!IsMoving(desired)) {
        return {0, 0};
    }
    return ResolveMoveSteps(start, desired);
}

Movra::Position Game::ResolveMoveSteps(const Movra::Position& start,
                                       const Movra::Position& desired) {
    const Movra::Rectangle collider = HeroCollider();
    const Movra::Position target(start.x + desired.x, start.y + desired.y);
    Movra::Position moved(0, 0);
    Movra::Position remaining = desired;
    Movra::Position at = start;

    auto take = [&](const Movra::Translation& step) {
        moved.x += step.dx;
        moved.y += step.dy;
        at.x += step.dx;
        at.y += step.dy;
        remaining.x -= step.dx;
        remaining.y -= step.dy;
    };
    // One step from where the hero is now towards to; the step made, if any.
    auto stepTowards = [&](const Movra::Position& to, const Movra::Translation& move) {
        const Movra::TranslationResult r =
            CollideStep(at, HeroRectangle(collider, at), SweptArea(collider, at, to), move);
        return Movra::Translation(r.dx, r.dy);
    };

    for (int pass = 0; pass < kMaxSweepPasses; ++pass) {
        const Movra::Translation wanted(remaining.x, remaining.y);
        const Movra::TranslationResult r =
            CollideStep(at, HeroRectangle(collider, at), SweptArea(collider, at, target), wanted);
        const Movra::Translation step(r.dx, r.dy);
        if (step == wanted) {
            moved.x += step.dx;
            moved.y += step.dy;
            return moved;
        }
        if (step == Movra::Translation() && r.slideLength == 0) {
            return moved;
        }
        take(step);

        // A stop on a top or bottom side leaves x free, one on a left or right side y.
        if (r.horizontalContact) {
            const int slide = SlideStep(remaining.x, r.slideLength);
            const Movra::Translation made =
                stepTowards({at.x + slide, at.y}, Movra::Translation(slide, 0));
            if (made != Movra::Translation()) {
                take(made);
                continue;
            }
        }
        if (r.verticalContact) {
            const int slide = SlideStep(remaining.y, r.slideLength);
            const Movra::Translation made =
                stepTowards({at.x, at.y + slide}, Movra::Translation(0, slide));
            if (made != Movra::Translation()) {
                take(made);
                continue;
            }
        }
        if (step == Movra::Translation()) {
            return moved;
        }
    }
    std::cerr << kResolveMoveSteps << " gave up after " << kMaxSweepPasses << " passes: position "
              << Movra::Precise::Position(start.x, start.y) << ", move "
              << Movra::Precise::Position(desired.x, desired.y) << std::endl;
    return moved;
}

Movra::TranslationResult Game::CollideStep(const Movra::Position& at,
                                           const Movra::Precise::Rectangle& hero,
                                           const Movra::Precise::Rectangle& swept,
                                           const Movra::Translation& move) {
    const Movra::DirectionType direction = Movra::GetDirectionType(move);
    const Movra::Rectangle query(
        Movra::Position(ToPixels(swept.x.value), ToPixels(swept.y.value)),
        Movra::Size(ToPixels(swept.width.value), ToPixels(swept.height.value)));
    const Movra::Position from(query.x, query.y);
    scene.GetBackgroundsColliders(query, from, backgroundColliders_);
    scene.GetForegroundsColliders(query, from, foregroundColliders_);

    Movra::TranslationResult result{move.dx, move.dy};
    const Movra::Scenes::SceneCollider* platform = nullptr;
    for (const Movra::Scenes::SceneColliderBuffer* records :
         {&backgroundColliders_, &foregroundColliders_}) {
        for (const Movra::Scenes::SceneCollider& record : *records) {
            const std::string& name = record.placed.collider.GetName();
            if (IsLiftPlatform(name)) {
                if (StandsOnLiftCell(ToPixels(at.x))) {
                    platform = &record;
                }
            } else if (!IsSolid(name) || (name == ColliderName::kDoor && status.keys > 0)) {
                continue;
            }
            const Movra::TranslationResult t = BlockedBy(record, hero, direction, move);
            // A block that only touches his foot's corner stops him as far as the one he
            // stands on, but gives no side to slide along: in a tie it must not replace a
            // stop that does, or a walk whose foot starts on a tile's corner never starts.
            const bool cornerTie = t.dx == result.dx && t.dy == result.dy && t.slideLength == 0 &&
                                   result.slideLength != 0;
            if (!cornerTie) {
                result = Movra::GeometryUtils::MinTranslation(result, t);
            }
        }
    }
    if (result.dx == move.dx && result.dy == move.dy) {
        return result;
    }

    // Whatever he stands on is known only when something stopped him: during a free fall the
    // last platform stays remembered.
    stateMachine.setVariable(VariableName::OnLiftPlatform, platform != nullptr);
    liftIndicator.onLift = platform != nullptr;
    if (platform != nullptr) {
        liftRide.platform = *platform;
        liftIndicator.platform = *platform;
    } else {
        liftRide.platform.reset();
        liftIndicator.platform.reset();
    }
    return result;
}
