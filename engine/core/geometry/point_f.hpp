#pragma once

#include <ostream>
#include <string>

namespace Movra {

/// A point with floating-point coordinates.
struct PointF {
    double x = 0.0;
    double y = 0.0;

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const PointF& point);

}  // namespace Movra
