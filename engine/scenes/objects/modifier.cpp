/*
 * Keeps the timing that every modifier shares: Start stamps the game time, and CheckDelay turns a
 * run on once the delay has passed.
 */
#include "engine/scenes/objects/modifier.hpp"

#include <map>
#include <stdexcept>

#include "engine/platform/time/game_clock.hpp"

namespace Movra::Scenes {

void Modifier::Start(Object& /*object*/) {
    startTime = Now();
    if (delay == 0) {
        started = true;
    }
}

ModifierType Modifier::stringToEnum(const std::string& text) {
    static const std::map<std::string, ModifierType> names = {
        {"position", ModifierType::Position},
        {"resource", ModifierType::Resource},
        {"show.hide", ModifierType::ShowHide},
    };
    const auto found = names.find(text);
    if (found == names.end()) {
        throw std::invalid_argument(
            "static Movra::Scenes::ModifierType Movra::Scenes::Modifier::stringToEnum(const "
            "string&) invalid modifier type '" +
            text + "'");
    }
    return found->second;
}

void Modifier::CheckDelay() {
    if (!started && Now() - startTime >= delay) {
        // Advancing by the delay rather than to Now keeps any lateness: startTime 1000, delay 500,
        // checked at 1520 gives startTime 1500, with the run already 20 ms in.
        startTime += delay;
        started = true;
    }
}

Uint64 Modifier::Now() {
    return SDL2::GameClockCore::Instance().GetTicks();
}

}  // namespace Movra::Scenes
