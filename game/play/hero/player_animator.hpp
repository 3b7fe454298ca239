#pragma once

#include <array>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/animators/animator.hpp"
#include "game/play/rules/countdown.hpp"
#include "game/play/rules/game_status.hpp"
#include "game/play/rules/player_state_machine.hpp"

/// Draws the hero: his pose for the state and facing, a red pulse while he is hungry or thirsty,
/// and the bullet hits while he dies. Its animators are its own copies, so their timing belongs
/// to this hero alone.
class PlayerAnimator {
  public:
    /// Length of one pulse of the warning blink, in game milliseconds.
    static constexpr std::uint64_t kBlinkCycle = 1000;

    /// Copies "player.animator" once and "hit.animator" three times from the animator store. A
    /// missing one writes "exception out_of_range at(<name>)" on standard error and throws
    /// std::out_of_range.
    explicit PlayerAnimator(const SDL2::RendererScope& renderer);

    /// Switches to the pose of state; directionX > 0 faces right, anything else left. A state
    /// without a pose writes "Unknown state" and keeps the pose. The current pose is not
    /// restarted, so this may be called every frame.
    void SetState(PlayerState state, int directionX);
    /// Draws the hero at position (on the screen), tinted while a level is below its warning
    /// level, and the three hits over him in the dying states.
    void Draw(const Movra::Position& position, const GameStatus& status, PlayerState state);
    /// Outlines the current pose's collider at position; a debugging aid.
    void DrawCollider(const Movra::Position& position) const;

    const SDL2::RendererScope& renderer;
    Movra::Animators::Animator player;
    /// One pulse of the blink; once begun, a pulse always runs to its end.
    Countdown blink;
    std::array<Movra::Animators::Animator, 3> hits;

  private:
    void DrawHits(const Movra::Position& position, PlayerState state);
};
