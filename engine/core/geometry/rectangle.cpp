#include "engine/core/geometry/rectangle.hpp"

namespace Movra {

std::string Rectangle::ToString() const {
    // Fields are written directly: the size was checked when the rectangle was made.
    return Position(x, y).ToString() + "[w:" + std::to_string(width) +
           ", h:" + std::to_string(height) + "]";
}

std::ostream& operator<<(std::ostream& out, const Rectangle& rectangle) {
    return out << rectangle.ToString();
}

}  // namespace Movra
