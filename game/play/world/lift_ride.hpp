#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/collision/precise_geometry.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/resources/audio/sound.hpp"
#include "engine/scenes/scene/scene.hpp"
#include "engine/scenes/scene/scene_collider.hpp"
#include "game/play/world/scene_names.hpp"

/// The scene layer that holds the lift platforms.
inline constexpr const char* kLiftLayerName = LayerName::kLifts;

/// One ride of the hero on a lift platform: both travel distance pixels up or down in duration
/// ms of game time, then the platform goes back to where it started. The platform under the
/// hero is written into `platform` by the movement code. While a ride runs the global variable
/// "riding.lift" is true, for the scene's modifiers.
class LiftRide {
  public:
    /// Looks up "lift.sound" in the catalogue; a missing or mistyped one throws the catalogue's
    /// exception. Time is read from clock (the single game clock by default).
    LiftRide(int distance, Uint64 duration, Movra::Scenes::Scene& scene,
             SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance());
    /// Ends a ride that is still under way: scene objects are shared by every copy of the
    /// scene, so a platform left halfway would start the next game displaced.
    ~LiftRide();
    // Holds the scene by reference.
    LiftRide(const LiftRide&) = delete;
    LiftRide& operator=(const LiftRide&) = delete;
    LiftRide(LiftRide&&) = delete;
    LiftRide& operator=(LiftRide&&) = delete;

    /// Whether Start would begin a ride in directionY (negative up, positive down): a platform
    /// is there and it goes that way. "lift.platform.up" goes only up, "lift.platform.down"
    /// only down, any other platform both ways.
    bool Accepts(int directionY) const;
    /// Begins a ride from the hero's position when the platform accepts directionY; otherwise
    /// nothing changes but the remembered start positions.
    void Start(const Movra::Precise::Position& hero, int directionY);
    /// The hero's position for this frame of the ride and the platform moved along with him;
    /// empty when no ride runs. The call at or after duration ends the ride exactly distance
    /// pixels from the start and puts the platform back.
    std::optional<Movra::Precise::Position> Update();

    bool riding = false;
    int distance;
    Uint64 duration;
    Movra::Scenes::Scene& scene;
    Uint64 startTime = 0;
    Movra::Precise::Position heroStart;
    /// The platform object's position when the ride began, in thousandths of a pixel.
    Movra::Precise::Position platformStart;
    int direction = 0;
    std::optional<Movra::Scenes::SceneCollider> platform;
    const Movra::Resources::Sound& sound;

  private:
    /// The layer that holds the platform; a stale index throws std::out_of_range.
    Movra::Scenes::Layer& PlatformLayer() const;
    /// Moves the platform object to a pixel position through the layer's checked access.
    void MovePlatform(const Movra::Position& position) const;

    SDL2::GameClockCore& clock_;
};
