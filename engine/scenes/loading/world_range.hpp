#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/geometry/geometry.hpp"

namespace Movra::Scenes {

/// The range that the places and lengths read from scene and prefab files must keep to, so
/// that what play computes from them stays within 32 bits: a member's place in the world
/// (its prefab's place plus its own), a layer's parallax view (the view times its multiplier),
/// the camera's follow and clamp (sums of zone edges), and places in thousandths of a pixel
/// (a thousand times a place). Each failure throws std::runtime_error with signature, a space,
/// what and the values, then " out of range, required " and the bounds.
namespace WorldRange {

/// Places and lengths in pixels: a million each way, five hundred times the widest level.
inline constexpr int kLimit = 1000000;
/// Parallax factors in tenths: a hundred times the camera's speed each way.
inline constexpr int kMultiplierLimit = 1000;

/// A place, from -kLimit to kLimit on each axis.
void CheckPosition(const char* signature, const char* what, std::int64_t x, std::int64_t y);
inline void CheckPosition(const char* signature, const char* what, const Position& position) {
    CheckPosition(signature, what, position.x, position.y);
}
/// A rectangle whose corner is a place and whose width and height are at most kLimit.
void CheckRectangle(const char* signature, const char* what, const Rectangle& rectangle);
/// A layer's direction multiplier, from -kMultiplierLimit to kMultiplierLimit on each axis.
void CheckMultiplier(const char* signature, const Position& multiplier);
/// count cells of cell pixels side by side, at most kLimit pixels in all.
void CheckSpan(const char* signature, const char* what, std::size_t count, int cell);

}  // namespace WorldRange

}  // namespace Movra::Scenes
