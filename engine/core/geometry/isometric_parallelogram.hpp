#pragma once

#include "engine/core/geometry/polygon.hpp"

namespace Movra {

/// A collider shape: a parallelogram given by its top-left corner, width and slant, with the
/// polygon of its four corners that every test uses.
struct IsometricParallelogram {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int dx = 0;
    int dy = 0;
    Polygon polygon;
};

}  // namespace Movra
