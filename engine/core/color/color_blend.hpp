#pragma once

#include "engine/core/color/color_value.hpp"

namespace Movra {

/// The colour at fraction t (clamped to [0, 1]) from `from` towards `to`, truncated.
Color LerpColor(const Color& from, const Color& to, double t);

/// The colour at percent (clamped to 0..100) from `from` towards `to`, in integers.
Color LerpColor(const Color& from, const Color& to, int percent);

/// a at t = 0, b at t = 0.5 and a again at t = 1; a outside [0, 1].
Color PingPongColor(const Color& a, const Color& b, double t);

}  // namespace Movra
