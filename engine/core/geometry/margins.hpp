#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/geometry/direction.hpp"

namespace Movra {

/// Spacing around a box, the same on the left and right and on the top and bottom.
struct Margins {
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t left = 0;

    constexpr Margins() = default;
    constexpr Margins(std::int32_t horizontal, std::int32_t vertical)
        : top(vertical), right(horizontal), bottom(vertical), left(horizontal) {}

    /// The margin on the side the step points to horizontally; no horizontal step gives 0.
    constexpr std::int32_t GetHorizontal(const Direction& step) const {
        return step.dx > 0 ? right : (step.dx < 0 ? left : 0);
    }
    /// The margin on the side the step points to vertically; no vertical step gives 0.
    constexpr std::int32_t GetVertical(const Direction& step) const {
        return step.dy > 0 ? bottom : (step.dy < 0 ? top : 0);
    }

    std::string ToString() const;
    friend bool operator==(const Margins&, const Margins&) = default;
};

std::ostream& operator<<(std::ostream& out, const Margins& margins);

}  // namespace Movra
