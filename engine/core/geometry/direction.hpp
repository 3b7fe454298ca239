#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace Movra {

/// Classification of a step by the signs of its components alone.
enum class DirectionType : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
    None = 8,
};

/// Writes the enumerator's name; values outside Up..DownRight read "None".
std::ostream& operator<<(std::ostream& out, DirectionType type);

/// A step or offset: as a direction each component is -1, 0 or 1, as an offset a length.
struct Direction {
    std::int32_t dx = 0;
    std::int32_t dy = 0;

    constexpr Direction() = default;
    constexpr Direction(std::int32_t stepX, std::int32_t stepY) : dx(stepX), dy(stepY) {}

    std::string ToString() const;
    friend bool operator==(const Direction&, const Direction&) = default;
};

/// The movement offset the collision mathematics takes: the same record as a direction.
using Translation = Direction;

std::ostream& operator<<(std::ostream& out, const Direction& direction);

/// Direction type from the signs of two components (-1, 0 or 1 each).
constexpr DirectionType DirectionTypeFromSigns(int signX, int signY) {
    if (signX == 0) {
        return signY == 0 ? DirectionType::None
                          : (signY < 0 ? DirectionType::Up : DirectionType::Down);
    }
    if (signY == 0) {
        return signX < 0 ? DirectionType::Left : DirectionType::Right;
    }
    if (signY < 0) {
        return signX < 0 ? DirectionType::UpLeft : DirectionType::UpRight;
    }
    return signX < 0 ? DirectionType::DownLeft : DirectionType::DownRight;
}

/// The direction type of a step; only the signs of dx and dy matter.
constexpr DirectionType GetDirectionType(const Direction& step) {
    return DirectionTypeFromSigns((step.dx > 0) - (step.dx < 0), (step.dy > 0) - (step.dy < 0));
}

}  // namespace Movra
