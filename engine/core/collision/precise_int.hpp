#pragma once

#include <compare>
#include <cstdint>
#include <ostream>
#include <string>

namespace Movra::Precise {

/// Thousandths of a pixel in one pixel: the precise unit.
inline constexpr std::int32_t kUnitsPerPixel = 1000;

/// Whole pixels in thousandths.
constexpr std::int32_t ToUnits(std::int32_t pixels) {
    return pixels * kUnitsPerPixel;
}

/// The whole pixels of a count of thousandths, truncated toward zero.
constexpr std::int32_t ToPixels(std::int32_t units) {
    return units / kUnitsPerPixel;
}

/// The pixels of a count of thousandths, fraction included.
constexpr double ExactPixels(std::int32_t units) {
    return units / static_cast<double>(kUnitsPerPixel);
}

/// A count of thousandths of a pixel: 1000 is one pixel. Converts from its raw count so that
/// callers compute with plain integers.
struct PreciseInt {
    std::int32_t value = 0;

    constexpr PreciseInt() = default;
    constexpr PreciseInt(std::int32_t thousandths) : value(thousandths) {}

    /// Whole pixels, a point and three digits of thousandths: -500 reads -0.500.
    std::string ToString() const;

    friend constexpr auto operator<=>(const PreciseInt&, const PreciseInt&) = default;
    friend constexpr bool operator==(const PreciseInt&, const PreciseInt&) = default;
    friend constexpr PreciseInt operator+(PreciseInt a, PreciseInt b) { return a.value + b.value; }
    friend constexpr PreciseInt operator-(PreciseInt a, PreciseInt b) { return a.value - b.value; }
    constexpr PreciseInt operator-() const { return -value; }
    constexpr PreciseInt& operator+=(PreciseInt other) {
        value += other.value;
        return *this;
    }
    constexpr PreciseInt& operator-=(PreciseInt other) {
        value -= other.value;
        return *this;
    }
};

std::ostream& operator<<(std::ostream& out, const PreciseInt& number);

/// The text form, as the size and circle templates ask for it.
std::string ValueText(const PreciseInt& number);

/// The absolute value.
PreciseInt Abs(const PreciseInt& number);

/// The interpolation of the two raw counts at t, truncated toward zero.
PreciseInt Lerp(const PreciseInt& a, const PreciseInt& b, double t);

}  // namespace Movra::Precise
