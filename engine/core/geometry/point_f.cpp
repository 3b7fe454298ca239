#include "engine/core/geometry/point_f.hpp"

#include <cstdio>

namespace Movra {

std::string PointF::ToString() const {
    // "%f" of the largest double is over 300 characters; size the buffer by asking first.
    const int length = std::snprintf(nullptr, 0, "(x:%f, y:%f)", x, y);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "(x:%f, y:%f)", x, y);
    return text;
}

std::ostream& operator<<(std::ostream& out, const PointF& point) {
    return out << point.ToString();
}

}  // namespace Movra
