/*
 * Gives the SDL2 wrappers a checked constructor and text forms. Rect refuses a negative width or
 * height, and Rect and Point each write their fields as text, which operator<< streams unchanged.
 */
#include "engine/core/geometry/sdl_rect.hpp"

#include <stdexcept>

namespace SDL2 {

Rect::Rect(int x, int y, int w, int h) : SDL_Rect{x, y, w, h} {
    // Width is checked before height, so a rect with both negative reports only the width.
    if (w < 0) {
        throw std::invalid_argument("SDL2::Rect::Rect(int, int, int, int) invalid width (" +
                                    std::to_string(w) + "), required >= 0");
    }
    if (h < 0) {
        throw std::invalid_argument("SDL2::Rect::Rect(int, int, int, int) invalid height (" +
                                    std::to_string(h) + "), required >= 0");
    }
}

std::string Rect::ToString() const {
    return "(x:" + std::to_string(x) + ",y:" + std::to_string(y) + ")[w:" + std::to_string(w) +
           ",h:" + std::to_string(h) + "]";
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.ToString();
}

std::string Point::ToString() const {
    return "(x:" + std::to_string(x) + ",y:" + std::to_string(y) + ")";
}

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << point.ToString();
}

}  // namespace SDL2
