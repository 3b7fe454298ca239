/*
 * Builds a position modifier whose one-way duration is checked, or derived from a speed, and moves
 * its object on each Update once the delay has passed. Update splits the elapsed time into whole
 * ways and a fraction, then lets the mode choose the leg and the moment to stop. In the ping-pong
 * modes, even ways run from `from` to `to` and odd ways run back. Optional flip attributes are
 * applied per leg and written back to the object. stringToEnum turns a scene file's mode text into
 * the mode.
 */
#include "engine/scenes/modifiers/position_modifier.hpp"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/core/collision/geometry_utils.hpp"

namespace Movra::Scenes {

namespace {

// The prefix for every error text that the constructor throws.
constexpr const char* kSignature =
    "Movra::Scenes::PositionModifier::PositionModifier(const Movra::Position&, const "
    "Movra::Position&, const std::optional<Movra::Scenes::ObjectAttributes>&, const "
    "std::optional<Movra::Scenes::ObjectAttributes>&, Movra::Scenes::PositionModifierMode, "
    "Uint64, std::optional<int>, Uint64)";

// Refusing 0 keeps Update's elapsed / time and elapsed % time from dividing by zero.
Uint64 CheckedTime(Uint64 time) {
    if (time == 0) {
        throw std::invalid_argument(std::string(kSignature) + " invalid modification time (" +
                                    std::to_string(time) + "), required > 0");
    }
    return time;
}

/// The duration of a path when time is given per distance pixels. A negative distance, taken
/// as a huge unsigned one, always gives 1 ms; 0 would divide by zero and is refused.
Uint64 TimeForDistance(const Position& from, const Position& to, Uint64 time, int distance) {
    if (distance == 0) {
        throw std::invalid_argument(std::string(kSignature) +
                                    " invalid distance (0), required != 0");
    }
    // The path length is truncated to whole pixels. Example: from (0,0) to (300,400) gives 500;
    // with time 20 per distance 10, the result is 500 * 20 / 10 = 1000 ms.
    const auto length = static_cast<Uint64>(GeometryUtils::Distance(from, to));
    const Uint64 perDistance = length * time;
    const auto divisor = static_cast<Uint64>(static_cast<std::int64_t>(distance));
    // A quotient of 0 becomes 1 so that time stays above zero. For instance, from equal to to
    // gives a length of 0 and therefore 1 ms.
    return divisor > perDistance ? 1 : perDistance / divisor;
}

}  // namespace

PositionModifier::PositionModifier(const Position& from, const Position& to,
                                   const std::optional<ObjectAttributes>& fromAttributes,
                                   const std::optional<ObjectAttributes>& toAttributes,
                                   PositionModifierMode mode, Uint64 time,
                                   std::optional<int> distance, Uint64 delay)
    : Modifier(delay),
      from(from),
      to(to),
      fromAttributes(fromAttributes),
      toAttributes(toAttributes),
      mode(mode),
      time(CheckedTime(time)) {
    if (distance.has_value()) {
        // In this body, time names the parameter, which hides the member, so the member is written
        // through this. The duration is replaced by the one derived for this path.
        this->time = TimeForDistance(from, to, time, *distance);
    }
}

void PositionModifier::Update(Object& object) {
    CheckDelay();
    // started is false before the run begins and after Once or PingPong has finished, so the
    // object then stays where the last step put it.
    if (!started) {
        return;
    }
    const Uint64 elapsed = Now() - startTime;
    // Counting whole ways instead of comparing with 2T keeps a huge time from overflowing.
    const Uint64 ways = elapsed / time;
    const double part = static_cast<double>(elapsed % time) / static_cast<double>(time);
    // Starting from the object's current flips means that a leg with no attributes leaves them as
    // they are.
    ObjectAttributes flips = object.GetAttributes();
    auto useFlips = [&flips](const std::optional<ObjectAttributes>& attributes) {
        if (attributes.has_value()) {
            flips = *attributes;
        }
    };
    // Even ways go out and odd ways come back. With ways 1 and part 0.25, the object is a quarter
    // of the way back from `to`.
    auto pingPong = [&] {
        if (ways % 2 == 0) {
            object.position = Lerp(from, to, part);
            useFlips(fromAttributes);
        } else {
            object.position = Lerp(to, from, part);
            useFlips(toAttributes);
        }
    };

    switch (mode) {
        case PositionModifierMode::Once:
            // During the way out, Once applies no fromAttributes. After it, the object is snapped
            // exactly to `to`, because part would otherwise restart at 0.
            if (ways == 0) {
                object.position = Lerp(from, to, part);
            } else {
                object.position = to;
                useFlips(toAttributes);
                started = false;
            }
            break;
        case PositionModifierMode::Loop:
            // Each new way jumps back to `from`, because part restarts at 0.
            object.position = Lerp(from, to, part);
            break;
        case PositionModifierMode::PingPong:
            // Ways 0 and 1 run the two legs. From way 2 on, the object rests at `from` and the run
            // ends.
            if (ways < 2) {
                pingPong();
            } else {
                object.position = from;
                useFlips(fromAttributes);
                started = false;
            }
            break;
        case PositionModifierMode::PingPongLoop:
            pingPong();
            break;
    }
    // Writing the flips back, even unchanged, hands them on to the members of a prefab object.
    if (fromAttributes.has_value() || toAttributes.has_value()) {
        // The flips are written back only when at least one leg has attributes.
        object.SetAttributes(flips);
    }
}

PositionModifierMode PositionModifier::stringToEnum(const std::string& text) {
    // Built once, on the first call. The keys must match exactly, including case.
    static const std::map<std::string, PositionModifierMode> names = {
        {"once", PositionModifierMode::Once},
        {"loop", PositionModifierMode::Loop},
        {"pingpong", PositionModifierMode::PingPong},
        {"pingpong.loop", PositionModifierMode::PingPongLoop},
    };
    const auto found = names.find(text);
    if (found == names.end()) {
        throw std::invalid_argument(
            "static Movra::Scenes::PositionModifierMode "
            "Movra::Scenes::PositionModifier::stringToEnum(const string&) invalid position "
            "modifier mode '" +
            text + "'");
    }
    return found->second;
}

}  // namespace Movra::Scenes
