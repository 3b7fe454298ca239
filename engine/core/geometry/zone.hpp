#pragma once

#include <ostream>
#include <string>

#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/rectangle.hpp"
#include "engine/core/geometry/size.hpp"

namespace Movra {

/// A named area of a scene: a rectangle with the same edges that reports itself by its corners.
struct Zone : Rectangle {
    constexpr Zone() = default;
    Zone(const Position& position, const Size& size) : Rectangle(position, size) {}
    explicit constexpr Zone(const Rectangle& area) : Rectangle(area) {}

    std::string ToString() const;
    friend bool operator==(const Zone&, const Zone&) = default;
};

std::ostream& operator<<(std::ostream& out, const Zone& zone);

}  // namespace Movra
