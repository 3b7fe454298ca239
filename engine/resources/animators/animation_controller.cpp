/*
 * Plays one catalogue animation against the single game clock. Construction and SetAnimation fetch
 * the animation through the resource manager and copy its timing from ComputeDurations. Start and
 * Restart fix startTicks and the pass count. UpdateFrame packs this state into a PlaybackPlay,
 * asks FrameAtTime for the frame at the clock's time and stores the answer, and Draw goes through
 * UpdateFrame. The collider calls pass straight to the animation.
 */
#include "engine/resources/animators/animation_controller.hpp"

#include "engine/platform/time/game_clock.hpp"
#include "engine/resources/animators/animation_playback.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Animators {

using Resources::AnimationPlaybackMode;

AnimationController::AnimationController(Resources::Id id, AnimationPlaybackMode mode)
    : animation(&Lookup(id)),
      playbackMode(mode == AnimationPlaybackMode::Default ? animation->GetPlaybackMode() : mode) {
    // loop follows the resolved mode, not the Default request.
    loop = Resources::Animation::isLoopMode(playbackMode);
    TakeTiming();
}

const Resources::Animation& AnimationController::Lookup(Resources::Id id) {
    return Resources::ResourceManager::Instance().GetResource(id).animation();
}

void AnimationController::TakeTiming() {
    ntimes = animation->GetNTimes().value_or(1);
    const PlaybackDurations durations =
        ComputeDurations(animation->GetFrameCount(), animation->GetFps());
    frameDuration = durations.frame;
    passDuration = durations.pass;
    pingPongDuration = durations.pingPong;
}

void AnimationController::ApplyMode(AnimationPlaybackMode mode) {
    if (mode == playbackMode) {
        return;
    }
    // Default resolves to the animation's own mode, and loop is recomputed to match. startTicks
    // and frame are kept, so the play goes on from its start.
    playbackMode = mode == AnimationPlaybackMode::Default ? animation->GetPlaybackMode() : mode;
    loop = Resources::Animation::isLoopMode(playbackMode);
}

void AnimationController::Start(Uint64 delay, AnimationPlaybackMode mode) {
    ApplyMode(mode);
    Restart(delay);
    running = true;
}

void AnimationController::Restart(Uint64 delay) {
    frame = 0;
    // The pass count is reloaded, so a finished counted play gets its full count again. Until
    // startTicks, FrameAtTime keeps the stored frame 0.
    ntimes = animation->GetNTimes().value_or(1);
    startTicks = SDL2::GameClockCore::Instance().GetTicks() + delay;
}

void AnimationController::Stop() {
    running = false;
}

void AnimationController::SetPlaybackMode(AnimationPlaybackMode mode) {
    ApplyMode(mode);
}

void AnimationController::SetAnimation(Resources::Id id) {
    // Lookup runs before anything is assigned, so an id that throws leaves the animation and its
    // timing untouched.
    animation = &Lookup(id);
    TakeTiming();
    Start(0, AnimationPlaybackMode::Default);
}

int AnimationController::UpdateFrame() {
    PlaybackPlay play;
    play.frames = animation->GetFrameCount();
    play.durations = {frameDuration, passDuration, pingPongDuration};
    play.mode = static_cast<int>(playbackMode);
    play.loop = loop;
    play.ntimes = ntimes;
    play.startTicks = startTicks;
    // FrameAtTime returns the stored state unchanged while the play is stopped or before
    // startTicks. It clears running once a counted play has used up its passes. Storing both
    // values keeps the frame that Stop froze and makes the end frame stick.
    const PlaybackState state =
        FrameAtTime(play, {frame, running}, SDL2::GameClockCore::Instance().GetTicks());
    frame = state.frame;
    running = state.running;
    return frame;
}

void AnimationController::Draw(const SDL2::RendererScope& renderer, const Position& position,
                               const Flip& flip, std::optional<int> alpha,
                               std::optional<Color> colour) {
    animation->Draw(renderer, position, flip, static_cast<unsigned int>(UpdateFrame()), alpha,
                    colour);
}

void AnimationController::DrawCollider(const SDL2::RendererScope& renderer,
                                       const Position& position, const Flip& flip) const {
    animation->DrawCollider(renderer, position, flip);
}

std::optional<Colliders::PositionedCollider> AnimationController::GetPlacedCollider(
    const Position& position, const Rectangle& area, const Flip& flip,
    std::optional<Position> previous) const {
    return animation->GetPlacedCollider(position, area, flip, previous);
}

void AnimationController::GetPlacedCollider(const Position& position, const Rectangle& area,
                                            const Flip& flip,
                                            const std::optional<Position>& previous,
                                            Colliders::ColliderSink& sink) const {
    animation->GetPlacedCollider(position, area, flip, previous, sink);
}

std::optional<Colliders::Collider> AnimationController::GetCollider() const {
    return animation->GetCollider();
}

}  // namespace Movra::Animators
