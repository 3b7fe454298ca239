#pragma once

#include <optional>

#include "engine/resources/animators/animation_controller.hpp"
#include "engine/ui/object.hpp"

namespace Movra::UI {

/// An animation of a layout with a player of its own, timed from its last Start.
class AnimationObject : public Object {
  public:
    /// Plays the animation of the id in its own mode; an unknown id throws std::out_of_range, a
    /// resource that is no animation std::bad_cast.
    AnimationObject(Resources::Id resourceId, const Position& position,
                    const std::optional<int>& alpha);

    const Animators::AnimationController& GetPlayer() const { return player_; }

    /// Plays the animation again from its first frame.
    void Start() override;
    void Stop() override;
    void Draw(const SDL2::RendererScope& renderer) override;

  private:
    Animators::AnimationController player_;
};

}  // namespace Movra::UI
