#pragma once

#include <cstdint>

#include "engine/core/collision/translation_result.hpp"
#include "engine/core/geometry/direction.hpp"
#include "engine/core/geometry/rectangle.hpp"

/// The two ways the rectangle form of the maximum translation is computed: with its products
/// in 128 bits, which always suffice, and in 64 bits, which are several times faster and give
/// the same answer whenever FitsInt64 holds. GeometryUtils::CalculateMaxTranslation picks one.
namespace Movra::RectangleTranslation {

/// Whether no product of the rules can overflow 64 bits for these rectangles and translation.
inline bool FitsInt64(const Rectangle& a, const Rectangle& b, const Translation& tr) {
    // Every product of the 64-bit rules is one movement times one coordinate or distance, and
    // none exceeds 3 * t * p, with t above every movement and p above every coordinate that a
    // corner, a corner's path end or a facing side can take. With every input in -2^29..2^29-1
    // (over half a million pixels even in thousandths), t <= 2^29 and p < 3 * 2^29, so
    // 3 * t * p < 2^63. An input is in range exactly when adding 2^29 leaves its top two bits
    // clear.
    constexpr std::uint32_t kOffset = std::uint32_t{1} << 29;
    const auto shifted = [](std::int32_t value) {
        return static_cast<std::uint32_t>(value) + kOffset;
    };
    const std::uint32_t all = shifted(a.x) | shifted(a.y) | shifted(a.width) | shifted(a.height) |
                              shifted(b.x) | shifted(b.y) | shifted(b.width) | shifted(b.height) |
                              shifted(tr.dx) | shifted(tr.dy);
    return all >> 30 == 0;
}

/// The answer for a moving translation in a valid direction other than None, in 64 bits; only
/// for inputs that FitsInt64 accepts.
TranslationResult WithInt64(const Rectangle& a, const Rectangle& b, DirectionType direction,
                            const Translation& tr);

/// The same in 128 bits, for any input.
TranslationResult WithInt128(const Rectangle& a, const Rectangle& b, DirectionType direction,
                             const Translation& tr);

}  // namespace Movra::RectangleTranslation
