/*
 * Writes Margins as text in top, right, bottom, left order; operator<< streams that same text
 * unchanged.
 */
#include "engine/core/geometry/margins.hpp"

namespace Movra {

std::string Margins::ToString() const {
    return "(top:" + std::to_string(top) + ", right:" + std::to_string(right) +
           ", bottom:" + std::to_string(bottom) + ", left:" + std::to_string(left) + ")";
}

std::ostream& operator<<(std::ostream& out, const Margins& margins) {
    return out << margins.ToString();
}

}  // namespace Movra
