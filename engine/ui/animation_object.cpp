/*
 * Makes an animation usable as a UI object. Its own AnimationController is built from the object's
 * resource id; Start restarts it at frame 0, Stop halts it, and Draw renders it unflipped at the
 * object's position and alpha.
 */
#include "engine/ui/animation_object.hpp"

namespace Movra::UI {

AnimationObject::AnimationObject(Resources::Id resourceId, const Position& position,
                                 const std::optional<int>& alpha)
    : Object(ObjectType::Animation, resourceId, position, alpha),
      player_(resourceId, Resources::AnimationPlaybackMode::Default) {}

void AnimationObject::Start() {
    player_.Start(0, Resources::AnimationPlaybackMode::Default);
}

void AnimationObject::Stop() {
    player_.Stop();
}

void AnimationObject::Draw(const SDL2::RendererScope& renderer) {
    player_.Draw(renderer, GetPosition(), Flip{}, GetAlpha(), std::nullopt);
}

}  // namespace Movra::UI
