/*
 * Writes a Zone by its top-left and bottom-right corners plus its size; an empty zone's right and
 * bottom equal its x and y.
 */
#include "engine/core/geometry/zone.hpp"

namespace Movra {

std::string Zone::ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")-(" + std::to_string(GetRight()) +
           "," + std::to_string(GetBottom()) + ")[w:" + std::to_string(width) +
           ", h:" + std::to_string(height) + "]";
}

std::ostream& operator<<(std::ostream& out, const Zone& zone) {
    return out << zone.ToString();
}

}  // namespace Movra
