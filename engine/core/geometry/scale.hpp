#pragma once

#include "engine/core/geometry/rectangle.hpp"
#include "engine/core/geometry/size.hpp"

namespace Movra {

/// The rectangle with position and size multiplied by factor; the size is checked again.
Rectangle Scale(int factor, const Rectangle& rectangle);

/// The size multiplied by factor, checked like any new size.
Size Scale(int factor, const Size& size);

}  // namespace Movra
