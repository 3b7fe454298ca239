#include "game/play/world/lift_ride.hpp"

#include <cmath>
#include <exception>
#include <iostream>
#include <string>

#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/scenes/variables/global_variables.hpp"

using Movra::Resources::CatalogueEntry;

namespace {

void PublishRiding(bool riding) {
    Movra::GlobalVariables::Instance().variables["riding.lift"] = riding;
}

}  // namespace

LiftRide::LiftRide(int rideDistance, Uint64 rideDuration, Movra::Scenes::Scene& rideScene,
                   SDL2::GameClockCore& clock)
    : distance(rideDistance),
      duration(rideDuration),
      scene(rideScene),
      sound(CatalogueEntry("lift.sound").sound()),
      clock_(clock) {}

LiftRide::~LiftRide() {
    if (!riding) {
        return;
    }
    try {
        if (platform.has_value()) {
            MovePlatform({platformStart.x.value / 1000, platformStart.y.value / 1000});
        }
        PublishRiding(false);
        sound.Stop();
    } catch (const std::exception& e) {
        std::cerr << "LiftRide::~LiftRide() " << e.what() << std::endl;
    }
}

bool LiftRide::Accepts(int directionY) const {
    if (!platform.has_value()) {
        return false;
    }
    const std::string& name = platform->placed.collider.GetName();
    return !(name == "lift.platform.up" && directionY > 0) &&
           !(name == "lift.platform.down" && directionY < 0);
}

void LiftRide::Start(const Movra::Precise::Position& hero, int directionY) {
    if (!platform.has_value()) {
        return;
    }
    heroStart = hero;
    const Movra::Position at = PlatformLayer().GetObjectPosition(platform->objectIndex);
    platformStart = {at.x * 1000, at.y * 1000};
    if (!Accepts(directionY)) {
        return;
    }
    PublishRiding(true);
    direction = directionY;
    riding = true;
    startTime = clock_.GetTicks();
    sound.Play();
}

std::optional<Movra::Precise::Position> LiftRide::Update() {
    if (!riding) {
        return std::nullopt;
    }
    const Uint64 elapsed = clock_.GetTicks() - startTime;
    if (elapsed < duration) {
        const double t = static_cast<double>(elapsed) / static_cast<double>(duration);
        const int offset = static_cast<int>(std::lerp(0.0, static_cast<double>(distance), t));
        const int shift = offset * direction * 1000;
        if (platform.has_value()) {
            MovePlatform({platformStart.x.value / 1000, (platformStart.y.value + shift) / 1000});
        }
        return Movra::Precise::Position(heroStart.x, heroStart.y.value + shift);
    }

    sound.Stop();
    riding = false;
    if (platform.has_value()) {
        MovePlatform({platformStart.x.value / 1000, platformStart.y.value / 1000});
        platform.reset();
    }
    PublishRiding(false);
    return Movra::Precise::Position(heroStart.x, heroStart.y.value + distance * direction * 1000);
}

Movra::Scenes::Layer& LiftRide::PlatformLayer() const {
    return scene.layers.at(platform->layerIndex);
}

void LiftRide::MovePlatform(const Movra::Position& position) const {
    PlatformLayer().SetObjectPosition(platform->objectIndex, position);
}
