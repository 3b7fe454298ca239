#pragma once

#include <optional>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/scenes/scene/scene_collider.hpp"

/// An arrow over the hero while he stands on a lift platform, telling which way it goes. The
/// movement code writes `onLift` and `platform` every frame.
class LiftIndicator {
  public:
    /// Copies the images "arrow.up", "arrow.down" and "arrow.both" and places the arrow half the
    /// width of "tiber.idle.left" to the left of the hero and 20 pixels above him. A missing or
    /// mistyped resource throws the catalogue's exception.
    explicit LiftIndicator(const SDL2::RendererScope& renderer);
    // Shared with the movement code and the frame loop by address, like the ride.
    LiftIndicator(const LiftIndicator&) = delete;
    LiftIndicator& operator=(const LiftIndicator&) = delete;
    LiftIndicator(LiftIndicator&&) = delete;
    LiftIndicator& operator=(LiftIndicator&&) = delete;

    /// Draws the arrow of the platform's direction, three quarters opaque, relative to the hero's
    /// drawing position; nothing unless he stands on a platform.
    void Draw(const Movra::Position& hero) const;

    const SDL2::RendererScope& renderer;
    bool onLift = false;
    std::optional<Movra::Scenes::SceneCollider> platform;
    Movra::Position offset;
    Movra::Resources::Image arrowUp;
    Movra::Resources::Image arrowDown;
    Movra::Resources::Image arrowBoth;
};
