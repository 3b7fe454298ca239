#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace Movra {

/// A point in pixels of the logical screen; y grows downwards.
struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Position() = default;
    constexpr Position(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    std::string ToString() const;
    friend bool operator==(const Position&, const Position&) = default;
};

std::ostream& operator<<(std::ostream& out, const Position& position);

}  // namespace Movra
