#pragma once

// Colours, their blends, the named colours and the engine banner in one include.
#include "engine/core/color_blend.hpp"
#include "engine/core/color_value.hpp"
#include "engine/core/engine_version.hpp"
#include "engine/core/named_colors.hpp"
