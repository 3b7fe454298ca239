#pragma once

// The geometry value types in one include.
#include "engine/core/circle.hpp"
#include "engine/core/direction.hpp"
#include "engine/core/line_segment.hpp"
#include "engine/core/margins.hpp"
#include "engine/core/point_f.hpp"
#include "engine/core/position.hpp"
#include "engine/core/rectangle.hpp"
#include "engine/core/scale.hpp"
#include "engine/core/sdl_rect.hpp"
#include "engine/core/size.hpp"
#include "engine/core/zone.hpp"
