/*
 * Starts the push only for HitLeft (false) and HitRight (true); every other state is ignored.
 */
#include "game/play/game/knock_back_motion.hpp"

void KnockBackMotion::StartForState(PlayerState state, const Movra::Precise::Position& position) {
    if (state == PlayerState::HitLeft) {
        Start(position, false);
    } else if (state == PlayerState::HitRight) {
        Start(position, true);
    }
}
