#include "engine/scenes/scene/camera.hpp"

#include "engine/platform/app/settings_manager.hpp"

namespace Movra::Scenes {

namespace {

/// Moves view so that target lies between its inner edges near and far (both view-relative).
void FollowAxis(int target, int near, int far, int& view) {
    if (target < view + near) {
        view = target - near;
    } else if (target > view + far) {
        view = target - far;
    }
}

/// Keeps a view of length pixels between the limit's first and last pixel; the first wins
/// when the limit is shorter than the view.
void ClampAxis(int first, int last, int length, int& view) {
    if (first > view) {
        view = first;
    } else if (view + length - 1 > last) {
        view = last - length + 1;
    }
}

}  // namespace

Camera::Camera(const Position& zeroPosition, const Position& position, const Zone& limitZone,
               const Zone& innerMoveZone)
    : zeroPosition(zeroPosition),
      limitZone(limitZone),
      innerMoveZone(innerMoveZone),
      viewSize(Settings::SettingsManager::Instance().logicalWidth,
               Settings::SettingsManager::Instance().logicalHeight),
      viewPosition(position) {}

Position Camera::Follow(const Position& target, bool lockVertical) {
    if (target != lastTarget) {
        lastTarget = target;
        FollowAxis(target.x, innerMoveZone.x, innerMoveZone.GetRight(), viewPosition.x);
        if (!lockVertical) {
            FollowAxis(target.y, innerMoveZone.y, innerMoveZone.GetBottom(), viewPosition.y);
        }
        ClampAxis(limitZone.x, limitZone.GetRight(), viewSize.width, viewPosition.x);
        if (!lockVertical) {
            ClampAxis(limitZone.y, limitZone.GetBottom(), viewSize.height, viewPosition.y);
        }
    }
    return {target.x - viewPosition.x, target.y - viewPosition.y};
}

}  // namespace Movra::Scenes
