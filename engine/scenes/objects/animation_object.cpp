/*
 * Keeps an animation object's own player in step with the object. Start restarts the player,
 * drawing and collider queries go to it with the object's world position and flip, and
 * SetAnimation changes the animation in both the object and the player. Draw does nothing when
 * PrepareDraw yields no screen position.
 */
#include "engine/scenes/objects/animation_object.hpp"

#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Scenes {

using Resources::AnimationPlaybackMode;

AnimationObject::AnimationObject(Resources::Id id, const Position& position,
                                 const std::optional<ObjectAttributes>& attributes,
                                 const std::optional<int>& alpha, const ModifierList& modifiers)
    : Object(ObjectType::Animation, id, position, attributes, modifiers),
      player_(id, AnimationPlaybackMode::Default),
      alpha_(alpha) {}

void AnimationObject::Start() {
    Object::Start();
    // Object::Start runs first; then the player restarts from its first frame.
    player_.Start(0, AnimationPlaybackMode::Default);
}

void AnimationObject::Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                           const std::optional<Position>& offset) {
    if (const std::optional<Position> screen = PrepareDraw(view, offset)) {
        player_.Draw(renderer, *screen, GetFlip(), alpha_, std::nullopt);
    }
}

void AnimationObject::DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                                    const std::optional<Position>& offset) const {
    // Only a collidable object draws its collider.
    if (IsCollidable()) {
        player_.DrawCollider(renderer, ToScreen(WorldPosition(offset), view), GetFlip());
    }
}

void AnimationObject::CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                                       const std::optional<Position>& offset,
                                       Colliders::ColliderSink& sink) const {
    // A non-collidable object adds nothing to the sink.
    if (!IsCollidable()) {
        return;
    }
    player_.GetPlacedCollider(WorldPosition(offset), query, GetFlip(), from, sink);
}

void AnimationObject::SetAnimation(Resources::Id id) {
    // Returning on the same id keeps the animation from restarting. This matters because
    // AnimationModifier calls this on every frame while the value matches.
    if (id == GetResourceId()) {
        return;
    }
    // The lookup fails before anything changes; the player's own lookup then cannot fail.
    Resources::ResourceManager::Instance().GetResource(id).animation();
    // The object's record changes first and the player second, both only after the lookup above
    // has succeeded.
    SetResource(ObjectType::Animation, id);
    player_.SetAnimation(id);
}

}  // namespace Movra::Scenes
