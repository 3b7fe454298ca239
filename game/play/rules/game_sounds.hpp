#pragma once

#include "engine/resources/audio/sound.hpp"

/// The sound effects of play, by meaning. The sounds belong to the resource catalogue.
class GameSounds {
  public:
    /// Looks up the seven sounds in the catalogue, in the order of the fields; a missing or
    /// mistyped one throws the catalogue's exception.
    GameSounds();

    void PlayDoorOpening() const;
    void PlayKeyCollecting() const;
    void PlayDrinking() const;
    void PlayEating() const;
    void PlayRifleFiring() const;
    void PlayDeath() const;
    void PlayFinish() const;
    /// Stops the rifle with its fade-out.
    void StopRifleFiring() const;

    const Movra::Resources::Sound& doorOpening;
    const Movra::Resources::Sound& keyCollecting;
    const Movra::Resources::Sound& drinking;
    const Movra::Resources::Sound& eating;
    const Movra::Resources::Sound& rifleFiring;
    const Movra::Resources::Sound& death;
    const Movra::Resources::Sound& finish;
};
