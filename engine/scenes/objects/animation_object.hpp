#pragma once

#include <optional>

#include "engine/resources/animators/animation_controller.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

/// An animation of the catalogue played at the object's position by a player of its own.
class AnimationObject : public Object {
  public:
    /// Plays the animation of id in its own playback mode once started; an unknown id throws
    /// std::out_of_range, an id of another kind of resource std::bad_cast.
    AnimationObject(Resources::Id id, const Position& position,
                    const std::optional<ObjectAttributes>& attributes,
                    const std::optional<int>& alpha, const ModifierList& modifiers);

    /// Starts the modifiers, then plays the animation again from its first frame.
    void Start() override;
    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                       const std::optional<Position>& offset) const override;
    void CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                          const std::optional<Position>& offset,
                          Colliders::ColliderSink& sink) const override;

    /// Plays the animation of id from now instead; a failed lookup leaves the object as it was.
    void SetAnimation(Resources::Id id);

    const Animators::AnimationController& GetPlayer() const { return player_; }
    const std::optional<int>& GetAlpha() const { return alpha_; }

  private:
    Animators::AnimationController player_;
    std::optional<int> alpha_;
};

}  // namespace Movra::Scenes
