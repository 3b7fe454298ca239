#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/size.hpp"

namespace Movra {

/// An area in pixels: (x, y) is its top-left pixel. Built from a checked size.
struct Rectangle {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    constexpr Rectangle() = default;
    Rectangle(const Position& position, const Size& size)
        : x(position.x), y(position.y), width(size.width), height(size.height) {}

    /// The last covered column; an empty rectangle reports x itself.
    constexpr std::int32_t GetRight() const { return width > 0 ? x + width - 1 : x; }
    /// The last covered row; an empty rectangle reports y itself.
    constexpr std::int32_t GetBottom() const { return height > 0 ? y + height - 1 : y; }

    std::string ToString() const;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rectangle& rectangle);

}  // namespace Movra
