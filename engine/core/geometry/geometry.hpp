#pragma once

// The geometry value types in one include.
#include "engine/core/geometry/circle.hpp"
#include "engine/core/geometry/direction.hpp"
#include "engine/core/geometry/line_segment.hpp"
#include "engine/core/geometry/margins.hpp"
#include "engine/core/geometry/point_f.hpp"
#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/rectangle.hpp"
#include "engine/core/geometry/scale.hpp"
#include "engine/core/geometry/sdl_rect.hpp"
#include "engine/core/geometry/size.hpp"
#include "engine/core/geometry/zone.hpp"
