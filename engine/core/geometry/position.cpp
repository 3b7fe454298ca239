/*
 * Writes a Position as decimal x and y text; operator<< streams that same text.
 */
#include "engine/core/geometry/position.hpp"

namespace Movra {

std::string Position::ToString() const {
    return "(x:" + std::to_string(x) + ", y:" + std::to_string(y) + ")";
}

std::ostream& operator<<(std::ostream& out, const Position& position) {
    return out << position.ToString();
}

}  // namespace Movra
