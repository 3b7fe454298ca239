/*
 * Moves an object by a fixed offset over a set time. Start records the object's position as the
 * origin. Each Update, once the delay has passed, places the object at the origin plus the elapsed
 * fraction of the offset, and at the end places it at the full offset and stops.
 */
#include "engine/scenes/modifiers/translate_modifier.hpp"

#include <stdexcept>
#include <string>

#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

namespace {

// Refusing 0 keeps Update's elapsed / time from dividing by zero.
Uint64 CheckedTime(Uint64 time) {
    if (time == 0) {
        throw std::invalid_argument(
            "Movra::Scenes::TranslateModifier::TranslateModifier(const Movra::Direction&, Uint64, "
            "Uint64) invalid modification time (" +
            std::to_string(time) + "), required > 0");
    }
    return time;
}

}  // namespace

TranslateModifier::TranslateModifier(const Direction& direction, Uint64 time, Uint64 delay)
    : Modifier(delay), direction(direction), time(CheckedTime(time)) {}

void TranslateModifier::Start(Object& object) {
    Modifier::Start(object);
    origin = object.position;
}

void TranslateModifier::Update(Object& object) {
    CheckDelay();
    if (!started) {
        return;
    }
    const Uint64 elapsed = Now() - startTime;
    if (elapsed < time) {
        const double part = static_cast<double>(elapsed) / static_cast<double>(time);
        // The cast truncates toward zero: dx 10 with part 0.55 gives 5, and dx -10 gives -5.
        object.position = {origin.x + static_cast<int>(direction.dx * part),
                           origin.y + static_cast<int>(direction.dy * part)};
    } else {
        // The last step sets the exact end point, which truncation alone may never reach. Clearing
        // started ends the run.
        object.position = {origin.x + direction.dx, origin.y + direction.dy};
        started = false;
    }
}

}  // namespace Movra::Scenes
