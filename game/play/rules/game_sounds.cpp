/*
 * Looks up the seven play sounds in the catalogue once, when the object is built, and keeps
 * references to them. Each Play or Stop method is then a single call on a stored sound, with no
 * lookup at play time. The rifle is the only sound that also has a stop.
 */
#include "game/play/rules/game_sounds.hpp"

#include <string>

#include "engine/resources/catalogue/catalogue_entry.hpp"

using Movra::Resources::CatalogueEntry;

namespace {

const Movra::Resources::Sound& CatalogueSound(const std::string& nameId) {
    return CatalogueEntry(nameId).sound();
}

}  // namespace

GameSounds::GameSounds()
    : doorOpening(CatalogueSound("door.opening.sound")),
      keyCollecting(CatalogueSound("key.collecting.sound")),
      drinking(CatalogueSound("drinking.sound")),
      eating(CatalogueSound("eating.sound")),
      rifleFiring(CatalogueSound("rifle.firing.sound")),
      death(CatalogueSound("death.sound")),
      finish(CatalogueSound("finish.sound")) {}

void GameSounds::PlayDoorOpening() const {
    doorOpening.Play();
}

void GameSounds::PlayKeyCollecting() const {
    keyCollecting.Play();
}

void GameSounds::PlayDrinking() const {
    drinking.Play();
}

void GameSounds::PlayEating() const {
    eating.Play();
}

void GameSounds::PlayRifleFiring() const {
    rifleFiring.Play();
}

void GameSounds::PlayDeath() const {
    death.Play();
}

void GameSounds::PlayFinish() const {
    finish.Play();
}

// Stops the same sound object that PlayRifleFiring started.
void GameSounds::StopRifleFiring() const {
    rifleFiring.Stop();
}
