#pragma once

#include <cstdint>

namespace Movra {

/// 128-bit integer for products of coordinate differences: thousandths of a pixel overflow
/// 32 bits in squares and cross products, and some crossings overflow even 64 bits.
__extension__ typedef __int128 WideInt;

/// The widened value, so that every following product is taken in 128 bits.
constexpr WideInt Wide(std::int64_t value) {
    return static_cast<WideInt>(value);
}

}  // namespace Movra
