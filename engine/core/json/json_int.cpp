/*
 * Converts JSON numbers and 64-bit intermediate results to int, and throws std::invalid_argument
 * when a value falls outside the 32-bit range. Each path compares in a wider type (int64, uint64
 * or double) before narrowing, so the range check itself cannot overflow. The message begins with
 * the checking function's signature and the offending text.
 */
#include "engine/core/json/json_int.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Movra {

namespace {

// The bounds are held as int64 so that they compare directly with int64 readings and widened
// products.
constexpr std::int64_t kMinInt = std::numeric_limits<int>::min();
constexpr std::int64_t kMaxInt = std::numeric_limits<int>::max();

// The message reads, for example, "int Movra::JsonToInt(const json&) value (3000000000) out of the
// 32-bit integer range".
[[noreturn]] void ThrowOutOfRange(const char* signature, const std::string& text) {
    throw std::invalid_argument(std::string(signature) + " value (" + text +
                                ") out of the 32-bit integer range");
}

constexpr const char* kJsonToInt = "int Movra::JsonToInt(const json&)";
constexpr const char* kScaledJsonInt = "int Movra::ScaledJsonInt(int, int)";
constexpr const char* kNarrowJsonInt = "int Movra::NarrowJsonInt(std::int64_t)";

}  // namespace

int JsonToInt(const json& value) {
    switch (value.type()) {
        case json::value_t::number_integer: {
            const auto number = value.get<std::int64_t>();
            if (number < kMinInt || number > kMaxInt) {
                ThrowOutOfRange(kJsonToInt, value.dump());
            }
            return static_cast<int>(number);
        }
        case json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            // An unsigned reading cannot be negative, so only the upper bound is tested.
            if (number > static_cast<std::uint64_t>(kMaxInt)) {
                ThrowOutOfRange(kJsonToInt, value.dump());
            }
            return static_cast<int>(number);
        }
        case json::value_t::number_float: {
            // Truncation toward zero keeps (-2^31 - 1, 2^31) inside the range; NaN fails both
            // tests.
            const auto number = value.get<double>();
            // For example, 2147483647.9 passes and truncates to 2147483647, while 2147483648.0 is
            // rejected.
            if (!(number > static_cast<double>(kMinInt) - 1.0 &&
                  number < static_cast<double>(kMaxInt) + 1.0)) {
                ThrowOutOfRange(kJsonToInt, value.dump());
            }
            return static_cast<int>(number);
        }
        default:
            return value.get<int>();
    }
}

int ScaledJsonInt(int value, int factor) {
    // The operands are widened before multiplying. For example, 70000 × 40000 = 2800000000 exceeds
    // 2147483647 and is reported as "70000 x 40000".
    const std::int64_t product = static_cast<std::int64_t>(value) * factor;
    if (product < kMinInt || product > kMaxInt) {
        ThrowOutOfRange(kScaledJsonInt, std::to_string(value) + " x " + std::to_string(factor));
    }
    return static_cast<int>(product);
}

int NarrowJsonInt(std::int64_t value) {
    if (value < kMinInt || value > kMaxInt) {
        ThrowOutOfRange(kNarrowJsonInt, std::to_string(value));
    }
    return static_cast<int>(value);
}

}  // namespace Movra
