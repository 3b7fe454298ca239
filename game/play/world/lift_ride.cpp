/*
 * Moves the hero and the platform object together by a linear share of distance on each frame,
 * then restores the platform. Start records the start positions, and Update computes each frame
 * from elapsed game time. The final Update, or the destructor, puts the platform back, clears
 * "riding.lift" and stops the sound.
 */
#include "game/play/world/lift_ride.hpp"

#include <cmath>
#include <exception>
#include <iostream>
#include <string>

#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/scenes/variables/global_variables.hpp"
#include "game/play/world/scene_names.hpp"

using Movra::Resources::CatalogueEntry;

namespace {

using Movra::Precise::ToPixels;
using Movra::Precise::ToUnits;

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
    // Caught and logged, because an exception escaping a destructor would end the program.
    try {
        if (platform.has_value()) {
            MovePlatform({ToPixels(platformStart.x.value), ToPixels(platformStart.y.value)});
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
    // A directionY of 0 is accepted by every platform.
    return !(name == ColliderName::kLiftUp && directionY > 0) &&
           !(name == ColliderName::kLiftDown && directionY < 0);
}

void LiftRide::Start(const Movra::Precise::Position& hero, int directionY) {
    if (!platform.has_value()) {
        return;
    }
    heroStart = hero;
    const Movra::Position at = PlatformLayer().GetObjectPosition(platform->objectIndex);
    platformStart = {ToUnits(at.x), ToUnits(at.y)};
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
        // Example: distance 40, duration 1000 and elapsed 250 give t 0.25 and an offset of 10
        // pixels; the cast truncates toward zero.
        const double t = static_cast<double>(elapsed) / static_cast<double>(duration);
        const int offset = static_cast<int>(std::lerp(0.0, static_cast<double>(distance), t));
        const int shift = ToUnits(offset * direction);
        if (platform.has_value()) {
            MovePlatform(
                {ToPixels(platformStart.x.value), ToPixels(platformStart.y.value + shift)});
        }
        // Only y changes; the hero keeps the x he started the ride with.
        return Movra::Precise::Position(heroStart.x, heroStart.y.value + shift);
    }

    sound.Stop();
    riding = false;
    if (platform.has_value()) {
        // The platform goes back to its starting place, not to where the hero got off. platform is
        // then emptied, so the next ride needs the movement code to set it again.
        MovePlatform({ToPixels(platformStart.x.value), ToPixels(platformStart.y.value)});
        platform.reset();
    }
    PublishRiding(false);
    return Movra::Precise::Position(heroStart.x, heroStart.y.value + ToUnits(distance * direction));
}

Movra::Scenes::Layer& LiftRide::PlatformLayer() const {
    return scene.layers.at(platform->layerIndex);
}

void LiftRide::MovePlatform(const Movra::Position& position) const {
    PlatformLayer().SetObjectPosition(platform->objectIndex, position);
}
