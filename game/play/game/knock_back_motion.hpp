#pragma once

#include <cstdint>

#include "engine/core/collision/precise_geometry.hpp"
#include "engine/platform/time/linear_motion.hpp"
#include "game/play/rules/player_state_machine.hpp"

/// The push a sensor's shot gives the hero: a horizontal slide away from the side he was hit
/// from, during which he steers nothing and touches nothing.
class KnockBackMotion : public LinearMotion {
  public:
    using LinearMotion::LinearMotion;

    /// Pushes the hero from position to the right when state is HitLeft and to the left when
    /// it is HitRight; any other state, or a push already under way, changes nothing.
    void StartForState(PlayerState state, const Movra::Precise::Position& position);
};
