/*
 * Formats counts of thousandths as pixel text, and gives their absolute value and their
 * interpolation on raw counts.
 */
#include "engine/core/collision/precise_int.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Movra::Precise {

std::string PreciseInt::ToString() const {
    // Widened to 64 bits so that the magnitude of the most negative 32-bit count can be
    // represented.
    const std::int64_t raw = value;
    const std::int64_t magnitude = raw < 0 ? -raw : raw;
    char text[32];
    // The sign is written apart from the whole part so that -0.500 keeps it.
    std::snprintf(text, sizeof text, "%s%lld.%03lld", raw < 0 ? "-" : "",
                  static_cast<long long>(magnitude / kUnitsPerPixel),
                  static_cast<long long>(magnitude % kUnitsPerPixel));
    return text;
}

std::ostream& operator<<(std::ostream& out, const PreciseInt& number) {
    return out << number.ToString();
}

std::string ValueText(const PreciseInt& number) {
    return number.ToString();
}

PreciseInt Abs(const PreciseInt& number) {
    return number.value < 0 ? -number.value : number.value;
}

PreciseInt Lerp(const PreciseInt& a, const PreciseInt& b, double t) {
    // std::lerp works on doubles and the cast truncates toward zero, so 0 to 1000 at t 0.3337
    // gives 333.
    return static_cast<std::int32_t>(
        std::lerp(static_cast<double>(a.value), static_cast<double>(b.value), t));
}

}  // namespace Movra::Precise
