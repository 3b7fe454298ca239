#pragma once

// Colours, their blends, the named colours and the engine banner in one include.
#include "engine/core/color/color_blend.hpp"
#include "engine/core/color/color_value.hpp"
#include "engine/core/color/named_colors.hpp"
#include "engine/core/engine_version.hpp"
