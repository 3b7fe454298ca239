#pragma once

#include <string>

namespace Movra {

/// Decimal text of a plain coordinate, the way every integer text form writes numbers.
/// Other coordinate types provide their own ValueText overload beside their type.
inline std::string ValueText(int value) {
    return std::to_string(value);
}

}  // namespace Movra
