#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/animators/animation_controller.hpp"

namespace Movra::Animators {

/// One entry of an animator file: a controller's name and the animation it plays.
struct ControllerDefinition {
    std::string name;
    Resources::Id resource;
};

/// Named animation players of which at most one is current: the poses of a character, switched
/// by name. A copy plays on its own.
class Animator {
  public:
    /// One controller per definition, the first of a name winning; none is current.
    explicit Animator(const std::vector<ControllerDefinition>& definitions);
    /// Copies every controller with its state; the copy's current controller is its own one of
    /// the same name.
    Animator(const Animator& other);
    /// As the copy constructor; moving copies too, so no iterator ever outlives its map.
    Animator& operator=(const Animator& other);
    ~Animator() = default;

    /// Makes the named controller current and starts it; naming the current one only changes
    /// its mode. An unknown name leaves none current and throws std::invalid_argument.
    void Switch(const std::string& id, Uint64 delay, Resources::AnimationPlaybackMode mode);
    /// Starts the named controller from its first frame, also when it is the current one.
    void Restart(const std::string& id, Uint64 delay, Resources::AnimationPlaybackMode mode);

    /// Draws the current controller; nothing when none is current.
    void Draw(const SDL2::RendererScope& renderer, const Position& position, const Flip& flip,
              std::optional<int> alpha, std::optional<Color> colour);
    void DrawCollider(const SDL2::RendererScope& renderer, const Position& position,
                      const Flip& flip) const;
    std::optional<Colliders::Collider> GetCollider() const;
    std::optional<Colliders::PositionedCollider> GetPlacedCollider(
        const Position& position, const Rectangle& area, const Flip& flip,
        std::optional<Position> previous) const;

    /// The current controller; null when none is current.
    const AnimationController* Current() const;
    /// The name of the current controller; empty when none is current.
    std::string CurrentName() const;
    const std::map<std::string, AnimationController>& Controllers() const { return controllers; }

  private:
    using Map = std::map<std::string, AnimationController>;

    /// Stops the current controller and makes the named one current and plays it.
    void StartNamed(const std::string& id, Uint64 delay, Resources::AnimationPlaybackMode mode);
    /// The iterator of this animator's own map for the name other's current has.
    Map::iterator SameCurrentAs(const Animator& other);

    Map controllers;
    Map::iterator current;
};

}  // namespace Movra::Animators
