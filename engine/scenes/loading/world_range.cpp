/*
 * Implements the range checks declared in the header. Each check compares its values with kLimit
 * or kMultiplierLimit through Within and, on failure, passes the values as text (Pair, or the
 * rectangle's own text) and the bounds as text to OutOfRange, which throws.
 */
#include "engine/scenes/loading/world_range.hpp"

#include <stdexcept>
#include <string>

namespace Movra::Scenes::WorldRange {

namespace {

// A closed range that is the same on both sides: with a limit of 1000000, -1000000 and 1000000
// pass and 1000001 fails. The values are 64-bit, so negating the int limit cannot overflow.
bool Within(std::int64_t value, std::int64_t limit) {
    return value >= -limit && value <= limit;
}

[[noreturn]] void OutOfRange(const char* signature, const char* what, const std::string& values,
                             const std::string& bounds) {
    throw std::runtime_error(std::string(signature) + " " + what + " " + values +
                             " out of range, required " + bounds);
}

std::string Pair(std::int64_t a, std::int64_t b) {
    return "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

// Built once, at static initialization, and shared by every message that names the place limit.
const std::string kLimitText = std::to_string(kLimit);

}  // namespace

void CheckPosition(const char* signature, const char* what, std::int64_t x, std::int64_t y) {
    if (!Within(x, kLimit) || !Within(y, kLimit)) {
        OutOfRange(signature, what, Pair(x, y), "-" + kLimitText + " <= x, y <= " + kLimitText);
    }
}

void CheckRectangle(const char* signature, const char* what, const Rectangle& rectangle) {
    // The corner is checked in both directions, but width and height are checked only against the
    // upper bound.
    if (!Within(rectangle.x, kLimit) || !Within(rectangle.y, kLimit) || rectangle.width > kLimit ||
        rectangle.height > kLimit) {
        OutOfRange(
            signature, what, rectangle.ToString(),
            "-" + kLimitText + " <= x, y <= " + kLimitText + " and width, height <= " + kLimitText);
    }
}

void CheckMultiplier(const char* signature, const Position& multiplier) {
    if (!Within(multiplier.x, kMultiplierLimit) || !Within(multiplier.y, kMultiplierLimit)) {
        const std::string limit = std::to_string(kMultiplierLimit);
        OutOfRange(signature, "direction.multiplier", Pair(multiplier.x, multiplier.y),
                   "-" + limit + " <= x, y <= " + limit);
    }
}

void CheckSpan(const char* signature, const char* what, std::size_t count, int cell) {
    // Dividing the limit by cell avoids multiplying count by cell, which could overflow. With a
    // cell of 16, 62500 cells pass and 62501 throw. A cell of 0 or less skips the check, which
    // also keeps the division from dividing by zero.
    if (cell > 0 && count > static_cast<std::size_t>(kLimit / cell)) {
        OutOfRange(signature, what,
                   "(" + std::to_string(count) + " of " + std::to_string(cell) + " pixels)",
                   "<= " + kLimitText + " pixels");
    }
}

}  // namespace Movra::Scenes::WorldRange
