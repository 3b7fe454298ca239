/*
 * Renders colours as text with hex channels; the RGBA form reuses the RGB text and appends its
 * alpha, and each stream operator writes the ToString text.
 */
#include "engine/core/color/color_value.hpp"

#include <cstdio>

namespace Movra {

std::string Color::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "(r:0x%02x,g:0x%x,b:0x%x)", r, g, b);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Color& color) {
    return out << color.ToString();
}

std::string ColorRGBA::ToString() const {
    char alpha[16];
    // The alpha follows the RGB text, so 255 reads (a:0xff).
    std::snprintf(alpha, sizeof alpha, "(a:0x%x)", a);
    return Color(r, g, b).ToString() + alpha;
}

std::ostream& operator<<(std::ostream& out, const ColorRGBA& color) {
    return out << color.ToString();
}

}  // namespace Movra
