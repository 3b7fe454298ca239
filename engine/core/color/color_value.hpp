#pragma once

#include <SDL_stdinc.h>

#include <ostream>
#include <string>

namespace Movra {

/// An opaque RGB colour of 8-bit channels.
struct Color {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;

    constexpr Color() = default;
    constexpr Color(Uint8 red, Uint8 green, Uint8 blue) : r(red), g(green), b(blue) {}
    /// The grey with all three channels at level.
    explicit constexpr Color(Uint8 level) : r(level), g(level), b(level) {}

    std::string ToString() const;
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

std::ostream& operator<<(std::ostream& out, const Color& color);

/// An RGB colour with an alpha channel; 255 is opaque.
struct ColorRGBA {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(const Color& color, Uint8 alpha)
        : r(color.r), g(color.g), b(color.b), a(alpha) {}

    std::string ToString() const;
    friend constexpr bool operator==(const ColorRGBA&, const ColorRGBA&) = default;
};

std::ostream& operator<<(std::ostream& out, const ColorRGBA& color);

}  // namespace Movra
