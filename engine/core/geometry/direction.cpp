/*
 * Turns direction values into text. The DirectionType stream operator writes each enumerator's
 * name, and Direction prints its two components as signed decimal integers. Streaming a Direction
 * writes its ToString text.
 */
#include "engine/core/geometry/direction.hpp"

namespace Movra {

std::ostream& operator<<(std::ostream& out, DirectionType type) {
    switch (type) {
        case DirectionType::Up:
            return out << "Up";
        case DirectionType::Down:
            return out << "Down";
        case DirectionType::Left:
            return out << "Left";
        case DirectionType::Right:
            return out << "Right";
        case DirectionType::UpLeft:
            return out << "UpLeft";
        case DirectionType::UpRight:
            return out << "UpRight";
        case DirectionType::DownLeft:
            return out << "DownLeft";
        case DirectionType::DownRight:
            return out << "DownRight";
        // Catches None and any value cast in from outside the named range, so every input prints a
        // name.
        default:
            return out << "None";
    }
}

std::string Direction::ToString() const {
    // std::to_string gives signed decimal, so a step to the left reads (dx:-1, dy:0).
    return "(dx:" + std::to_string(dx) + ", dy:" + std::to_string(dy) + ")";
}

std::ostream& operator<<(std::ostream& out, const Direction& direction) {
    return out << direction.ToString();
}

}  // namespace Movra
