/*
 * Draws the hero with animators copied from the shared store. SetState maps the player state and
 * facing to a pose name. Draw renders that pose, tinted while the blink countdown runs, and in the
 * two hit states adds three hit animations positioned from a fixed table. A food or drink level
 * below its warning level starts a new pulse only once the previous one has ended. The three hits
 * start at staggered times given by their table delays.
 */
#include "game/play/hero/player_animator.hpp"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/color/color.hpp"
#include "engine/resources/animators/animator_manager.hpp"

namespace {

using Movra::Resources::AnimationPlaybackMode;

/// A copy of the named animator of the store, so that it plays with timing of its own.
Movra::Animators::Animator CopyAnimator(const std::string& name) {
    try {
        // at throws for an unknown name; the handler logs the name and throws a new out_of_range
        // carrying the same message.
        return Movra::Animators::AnimatorManager::Instance().animators.at(name);
    } catch (const std::out_of_range& e) {
        std::cerr << "exception out_of_range at(" << name << ")" << std::endl;
        throw std::out_of_range(e.what());
    }
}

/// The right- or left-facing name of a pose.
const char* Facing(int directionX, const char* right, const char* left) {
    // Only a positive directionX selects right; 0 and negative values select left.
    return directionX > 0 ? right : left;
}

/// Where each hit lands relative to the hero in the left-facing dying state, and when its
/// animation starts after the first dying frame; facing right mirrors the x offsets.
struct HitPlacement {
    int dx;
    int dy;
    Uint64 delay;
};
// Unmirrored, the second hit lands 5 pixels left of and 20 below the hero and starts at once; the
// first starts after 50 and the third after 150.
constexpr std::array<HitPlacement, 3> kHitPlacements = {{{-2, 15, 50}, {-5, 20, 0}, {-3, 25, 150}}};

}  // namespace

PlayerAnimator::PlayerAnimator(const SDL2::RendererScope& rendererScope)
    : renderer(rendererScope),
      player(CopyAnimator("player.animator")),
      blink(kBlinkCycle),
      hits{CopyAnimator("hit.animator"), CopyAnimator("hit.animator"),
           CopyAnimator("hit.animator")} {}

void PlayerAnimator::SetState(PlayerState state, int directionX) {
    const char* pose = nullptr;
    switch (state) {
        case PlayerState::Idle:
        case PlayerState::OnLift:
            pose = Facing(directionX, "idle.right", "idle.left");
            break;
        case PlayerState::GoLeft:
            pose = "go.left";
            break;
        case PlayerState::GoRight:
            pose = "go.right";
            break;
        case PlayerState::Jump:
            pose = Facing(directionX, "jump.right", "jump.left");
            break;
        case PlayerState::JumpLeft:
            pose = "jump.left";
            break;
        case PlayerState::JumpRight:
            pose = "jump.right";
            break;
        case PlayerState::Fall:
            pose = Facing(directionX, "fall.right", "fall.left");
            break;
        case PlayerState::FallLeft:
            pose = "fall.left";
            break;
        case PlayerState::FallRight:
            pose = "fall.right";
            break;
        case PlayerState::Smoke:
            pose = "smoke";
            break;
        case PlayerState::HitLeft:
        case PlayerState::HitRight:
            pose = Facing(directionX, "die.right", "die.left");
            break;
        case PlayerState::Vomit:
            pose = Facing(directionX, "vomit.right", "vomit.left");
            break;
    }
    // pose stays null only for a state value that none of the cases above handles.
    if (pose == nullptr) {
        std::cerr << "Unknown state" << std::endl;
        return;
    }
    player.Switch(pose, 0, AnimationPlaybackMode::Default);
}

void PlayerAnimator::Draw(const Movra::Position& position, const GameStatus& status,
                          PlayerState state) {
    // Start(false) returns early while a pulse is still running, so a level that stays low chains
    // pulses back to back instead of restarting one every frame.
    if (status.food < status.foodWarningLevel || status.drink < status.drinkWarningLevel) {
        blink.Start(false);
    }
    std::optional<Movra::Color> tint;
    if (blink.IsRunning()) {
        // Inside this branch the deadline is not yet past, so phase falls from 1 towards 0 over a
        // pulse; with 500 left of 1000 it is 0.5.
        const double phase =
            static_cast<double>(blink.Remaining()) / static_cast<double>(kBlinkCycle);
        tint = Movra::PingPongColor(Movra::Colors::White, Movra::Colors::Red, phase);
    }
    player.Draw(renderer, position, {}, std::nullopt, tint);
    if (state == PlayerState::HitLeft || state == PlayerState::HitRight) {
        DrawHits(position, state);
    }
}

void PlayerAnimator::DrawHits(const Movra::Position& position, PlayerState state) {
    // The hits mirror for HitRight whatever directionX is, while the body pose follows directionX.
    const bool mirrored = state == PlayerState::HitRight;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const HitPlacement& placement = kHitPlacements[i];
        // Naming the current animation again keeps its start, so the delays count only from the
        // first dying frame.
        hits[i].Switch("hit", placement.delay, AnimationPlaybackMode::Default);
        // With the hero at x 100 and a dx of -5, the hit lands at 95 unmirrored and at 105
        // mirrored.
        const Movra::Position at(position.x + (mirrored ? -placement.dx : placement.dx),
                                 position.y + placement.dy);
        hits[i].Draw(renderer, at, {mirrored, false}, std::nullopt, std::nullopt);
    }
}

void PlayerAnimator::DrawCollider(const Movra::Position& position) const {
    player.DrawCollider(renderer, position, {});
}
