/*
 * Multiplies a rectangle's position and size, or a size alone, by an integer factor. Each product
 * goes through Multiply, and the new Size throws when a width or height comes out negative.
 */
#include "engine/core/geometry/scale.hpp"

#include <cstdint>

namespace Movra {

namespace {

// 32-bit multiplication that wraps instead of overflowing into undefined behaviour.
int Multiply(int factor, int value) {
    // The product is formed in 64 bits, and only its low 32 bits are kept.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(factor) *
                                                       static_cast<std::int64_t>(value)));
}

}  // namespace

Rectangle Scale(int factor, const Rectangle& rectangle) {
    return Rectangle(Position(Multiply(factor, rectangle.x), Multiply(factor, rectangle.y)),
                     Size(Multiply(factor, rectangle.width), Multiply(factor, rectangle.height)));
}

Size Scale(int factor, const Size& size) {
    return Size(Multiply(factor, size.width), Multiply(factor, size.height));
}

}  // namespace Movra
