#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/position.hpp"
#include "engine/core/rectangle.hpp"
#include "engine/core/size.hpp"

namespace Movra {

/// A named area of a scene; a rectangle that reports itself by its corners.
struct Zone {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    constexpr Zone() = default;
    Zone(const Position& position, const Size& size)
        : x(position.x), y(position.y), width(size.width), height(size.height) {}
    explicit constexpr Zone(const Rectangle& area)
        : x(area.x), y(area.y), width(area.width), height(area.height) {}

    /// The last covered column; an empty zone reports x itself.
    constexpr std::int32_t GetRight() const { return width > 0 ? x + width - 1 : x; }
    /// The last covered row; an empty zone reports y itself.
    constexpr std::int32_t GetBottom() const { return height > 0 ? y + height - 1 : y; }

    std::string ToString() const;
    friend bool operator==(const Zone&, const Zone&) = default;
};

std::ostream& operator<<(std::ostream& out, const Zone& zone);

}  // namespace Movra
