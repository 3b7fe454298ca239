/*
 * Blends RGB colours channel by channel, either by a fractional t or by an integer percent, and
 * moves from one colour to another and back for ping-pong effects.
 */
#include "engine/core/color/color_blend.hpp"

#include <algorithm>

namespace Movra {

namespace {

// One channel at fraction s from first towards second, truncated toward zero.
Uint8 BlendChannel(Uint8 first, Uint8 second, double s) {
    const int difference = static_cast<int>(second) - static_cast<int>(first);
    // Adds the scaled difference to first and then truncates, so 10 to 20 at s 0.55 gives 15.5,
    // stored as 15.
    return static_cast<Uint8>(static_cast<int>(difference * s + first));
}

Color Blend(const Color& first, const Color& second, double s) {
    return Color(BlendChannel(first.r, second.r, s), BlendChannel(first.g, second.g, s),
                 BlendChannel(first.b, second.b, s));
}

Uint8 PercentChannel(int from, int to, int percent) {
    // Scaled by 100 so the arithmetic stays in integers; 0 to 255 at 50 percent gives 12750 / 100
    // = 127.
    return static_cast<Uint8>(((to * 100 - from * 100) * percent / 100 + from * 100) / 100);
}

}  // namespace

Color LerpColor(const Color& from, const Color& to, double t) {
    return Blend(from, to, std::clamp(t, 0.0, 1.0));
}

Color LerpColor(const Color& from, const Color& to, int percent) {
    const int p = std::clamp(percent, 0, 100);
    return Color(PercentChannel(from.r, to.r, p), PercentChannel(from.g, to.g, p),
                 PercentChannel(from.b, to.b, p));
}

Color PingPongColor(const Color& a, const Color& b, double t) {
    if (t < 0.0 || t > 1.0) {
        return a;
    }
    // A t of exactly 0.5 takes the second branch, which blends from b at fraction 0 and so returns
    // b.
    if (t < 0.5) {
        return Blend(a, b, 2.0 * t);
    }
    return Blend(b, a, 2.0 * (t - 0.5));
}

}  // namespace Movra
