#pragma once

#include "engine/core/collision/translation_result.hpp"
#include "engine/core/geometry/direction.hpp"
#include "engine/core/geometry/rectangle.hpp"

/// The two ways the rectangle form of the maximum translation is computed: with its products
/// in 128 bits, which always suffice, and in 64 bits, which are several times faster and give
/// the same answer whenever FitsInt64 holds. GeometryUtils::CalculateMaxTranslation picks one.
namespace Movra::RectangleTranslation {

/// Whether no product of the rules can overflow 64 bits for these rectangles and translation.
bool FitsInt64(const Rectangle& a, const Rectangle& b, const Translation& tr);

/// The answer for a moving translation in a valid direction other than None, in 64 bits; only
/// for inputs that FitsInt64 accepts.
TranslationResult WithInt64(const Rectangle& a, const Rectangle& b, DirectionType direction,
                            const Translation& tr);

/// The same in 128 bits, for any input.
TranslationResult WithInt128(const Rectangle& a, const Rectangle& b, DirectionType direction,
                             const Translation& tr);

}  // namespace Movra::RectangleTranslation
