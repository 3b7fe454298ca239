#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/core/color/color.hpp"
#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/colliders/collider.hpp"
#include "engine/resources/colliders/collider_sink.hpp"
#include "engine/resources/graphics/animation.hpp"

namespace Movra::Animators {

/// Plays one animation of the catalogue against the game clock: when the play started, in which
/// mode and how often, and which frame that makes now. A copy plays on its own.
class AnimationController {
  public:
    /// Plays the animation of id, not yet started; mode -1 takes the animation's own. An id
    /// without a resource throws std::out_of_range, one of another kind std::bad_cast.
    AnimationController(Resources::Id id, Resources::AnimationPlaybackMode mode);

    /// Starts a play in mode whose frame 0 is due delay ms from now.
    void Start(Uint64 delay, Resources::AnimationPlaybackMode mode);
    /// Starts the play again in its mode, leaving running as it is.
    void Restart(Uint64 delay);
    /// Freezes the frame last computed.
    void Stop();
    /// Changes the mode only; the play goes on from its start time.
    void SetPlaybackMode(Resources::AnimationPlaybackMode mode);
    /// Plays the animation of id from now, in its own mode; a bad id leaves the controller as
    /// it was.
    void SetAnimation(Resources::Id id);

    /// Computes the frame for the game clock's time and stores it, as Draw does.
    int UpdateFrame();
    /// Draws the frame for the game clock's time.
    void Draw(const SDL2::RendererScope& renderer, const Position& position, const Flip& flip,
              std::optional<int> alpha, std::optional<Color> colour);
    /// Outlines the animation's collider placed at position.
    void DrawCollider(const SDL2::RendererScope& renderer, const Position& position,
                      const Flip& flip) const;
    /// The animation's collider placed at position when it meets area.
    std::optional<Colliders::PositionedCollider> GetPlacedCollider(
        const Position& position, const Rectangle& area, const Flip& flip,
        std::optional<Position> previous) const;
    /// The same collider handed to sink when it meets area.
    void GetPlacedCollider(const Position& position, const Rectangle& area, const Flip& flip,
                           const std::optional<Position>& previous,
                           Colliders::ColliderSink& sink) const;
    /// A copy of the animation's collider; empty when it has none.
    std::optional<Colliders::Collider> GetCollider() const;

    const Resources::Animation& GetAnimation() const { return *animation; }
    bool IsRunning() const { return running; }
    int GetFrame() const { return frame; }
    Resources::AnimationPlaybackMode GetPlaybackMode() const { return playbackMode; }

  private:
    /// The animation of id, checked as the catalogue's Entry checks it.
    static const Resources::Animation& Lookup(Resources::Id id);
    /// Takes the durations and the count of the animation played.
    void TakeTiming();
    /// -1 stands for the animation's own mode; the same mode changes nothing.
    void ApplyMode(Resources::AnimationPlaybackMode mode);

    const Resources::Animation* animation;
    bool running = false;
    int frame = 0;
    std::uint64_t startTicks = 0;
    Resources::AnimationPlaybackMode playbackMode;
    int ntimes = 1;
    bool loop = false;
    std::uint64_t frameDuration = 0;
    std::uint64_t passDuration = 0;
    std::uint64_t pingPongDuration = 0;
};

}  // namespace Movra::Animators
