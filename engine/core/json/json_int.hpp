#pragma once

#include <cstdint>

// The declarations are all a signature needs; the sources that read or build values include the
// whole library, which would otherwise be parsed again by every source that reaches this header.
#include <nlohmann/json_fwd.hpp>

namespace Movra {

/// The JSON value type of every description, scene, layout and settings file.
using json = nlohmann::json;

/// Reads a JSON number as a 32-bit signed integer the way the library does (a float is truncated
/// toward zero, a boolean reads as 0 or 1, any other type fails with the library's type error),
/// but rejects a value outside the 32-bit range with std::invalid_argument instead of letting the
/// conversion overflow.
int JsonToInt(const json& value);

/// A length read in grid cells, value × factor, as a 32-bit integer; rejected like JsonToInt when
/// the product leaves the range.
int ScaledJsonInt(int value, int factor);

/// A sum or difference of values read from a file, rejected like JsonToInt outside the range.
int NarrowJsonInt(std::int64_t value);

}  // namespace Movra
