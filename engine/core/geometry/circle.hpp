#pragma once

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/value_text.hpp"

namespace Movra {

/// A circle with a radius that is never negative. Derived provides kConstructorSignature,
/// the signature its message begins with.
template <typename Derived, typename T, typename Position>
struct CircleT {
    Position centre{};
    T radius{};

    CircleT() = default;
    /// A negative radius throws std::invalid_argument.
    CircleT(const Position& c, T r) : centre(c), radius(r) {
        if (radius < T{}) {
            throw std::invalid_argument(std::string(Derived::kConstructorSignature) +
                                        " invalid radius (" + ValueText(radius) +
                                        "), required >= 0");
        }
    }

    std::string ToString() const { return centre.ToString() + "{r:" + ValueText(radius) + "}"; }

    friend bool operator==(const CircleT&, const CircleT&) = default;
};

template <typename Derived, typename T, typename Position>
std::ostream& operator<<(std::ostream& out, const CircleT<Derived, T, Position>& circle) {
    return out << circle.ToString();
}

/// A circle in pixels.
struct Circle : CircleT<Circle, int, Position> {
    static constexpr const char* kConstructorSignature =
        "Movra::CircleT<Derived, T, Position>::CircleT(const Position&, T) [with Derived = "
        "Movra::Circle; T = int; Position = Movra::Position]";

    using CircleT::CircleT;
};

}  // namespace Movra
