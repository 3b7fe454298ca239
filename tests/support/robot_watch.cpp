/*
 * Follows the robots of a running game through the colliders of the scene's foreground layers,
 * keeping those named "robot" with a rectangle shape. Update must run once per frame, because a
 * robot's walking sense comes from comparing its box with the one stored on the previous call.
 * Nearest, Below and Touching compare the stored boxes with the hero's box, which HeroBox rebuilds
 * on each call from the game position and the player's collider.
 */
#include "support/robot_watch.hpp"

#include <algorithm>
#include <variant>

#include "engine/core/collision/geometry_utils.hpp"

namespace TestSupport {

namespace {

/// Every collider of the scene's foreground layers lies inside it.
const Movra::Rectangle kWholeScene(Movra::Position(-100000, -100000), Movra::Size(200000, 200000));

/// Pixels between two boxes side to side; 0 or less when their columns overlap.
int SideGap(const Movra::Rectangle& a, const Movra::Rectangle& b) {
    // For a at x 0 with width 10 and b at x 15, this gives 15 - 10 = 5; overlapping columns give 0
    // or less.
    return std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
}

bool SharesRows(const Movra::Rectangle& a, const Movra::Rectangle& b) {
    // Strict comparisons, so boxes that only touch at a top or bottom edge share no rows.
    return a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void RobotWatch::Update() {
    for (const auto& record : game_.scene.GetForegroundsColliders(kWholeScene, std::nullopt)) {
        const auto* shape = std::get_if<Movra::Rectangle>(&record.placed.collider.GetShape());
        if (record.placed.collider.GetName() != "robot" || shape == nullptr) {
            continue;
        }
        const Movra::Position& at = record.placed.position;
        const Movra::Rectangle box(Movra::Position(at.x + shape->x, at.y + shape->y),
                                   Movra::Size(shape->width, shape->height));
        // A robot seen for the first time gets a zero-width box, so no sense is set on that frame.
        // When its x does not change, the old sense is kept.
        Robot& robot = robots_[{record.layerIndex, record.objectIndex}];
        if (robot.box.width > 0 && box.x != robot.box.x) {
            robot.sense = box.x > robot.box.x ? 1 : -1;
        }
        robot.box = box;
    }
}

Movra::Rectangle RobotWatch::HeroBox() const {
    const auto collider = game_.animator.player.GetCollider();
    const auto* shape = collider ? std::get_if<Movra::Rectangle>(&collider->GetShape()) : nullptr;
    const Movra::Rectangle local = shape != nullptr ? *shape : Movra::Rectangle();
    // The game position is divided by 1000 to reach pixels, so x 40999 becomes 40. Without a
    // rectangle collider the box is empty at that point.
    return {Movra::Position(game_.position.x / 1000 + local.x, game_.position.y / 1000 + local.y),
            Movra::Size(local.width, local.height)};
}

std::optional<RobotWatch::Seen> RobotWatch::Nearest() const {
    const Movra::Rectangle hero = HeroBox();
    std::optional<Seen> nearest;
    for (const auto& [id, robot] : robots_) {
        if (!SharesRows(hero, robot.box)) {
            continue;
        }
        const int gap = SideGap(hero, robot.box);
        const bool onHisRight = robot.box.x > hero.x;
        // A robot that has not yet moved never counts as coming.
        const bool coming = robot.sense != 0 && (robot.sense < 0) == onHisRight;
        // On equal gaps, the first robot in layer and object order wins.
        if (!nearest || gap < nearest->gap) {
            nearest = Seen{gap, coming};
        }
    }
    return nearest;
}

std::optional<RobotWatch::Under> RobotWatch::Below() const {
    // Two cells: a ledge over a robot's path lies one cell above its floor.
    constexpr int kBelowPixels = 40;
    const Movra::Rectangle hero = HeroBox();
    const int feet = hero.y + hero.height;
    std::optional<Under> nearest;
    int nearestGap = 0;
    for (const auto& [id, robot] : robots_) {
        // Only robots whose top lies from the hero's feet down to 40 pixels below them are kept.
        if (robot.box.y < feet || robot.box.y - feet > kBelowPixels) {
            continue;
        }
        const int gap = SideGap(hero, robot.box);
        // A gap of exactly 0 means the edges touch and still gives a side; only overlapping
        // columns give 0.
        const int side = gap < 0 ? 0 : robot.box.x > hero.x ? 1 : -1;
        if (!nearest || gap < nearestGap) {
            nearest = Under{side, robot.sense};
            nearestGap = gap;
        }
    }
    return nearest;
}

bool RobotWatch::Touching() const {
    const Movra::Rectangle hero = HeroBox();
    return std::any_of(robots_.begin(), robots_.end(), [&](const auto& entry) {
        return Movra::GeometryUtils::Intersects(hero, entry.second.box);
    });
}

}  // namespace TestSupport
