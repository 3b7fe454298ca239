#pragma once

#include <SDL_rect.h>

#include <ostream>
#include <string>

#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/rectangle.hpp"
#include "engine/core/geometry/size.hpp"

namespace SDL2 {

/// SDL's own rectangle record, so a pointer to one is handed straight to SDL.
struct Rect : SDL_Rect {
    Rect() : SDL_Rect{0, 0, 0, 0} {}
    /// Copies without a check: the rectangle's size was checked when it was made.
    explicit Rect(const Movra::Rectangle& rectangle)
        : SDL_Rect{rectangle.x, rectangle.y, rectangle.width, rectangle.height} {}
    /// Copies without a check: the size was checked when it was made.
    Rect(const Movra::Position& position, const Movra::Size& size)
        : SDL_Rect{position.x, position.y, size.width, size.height} {}
    /// Checks w, then h; a negative one throws std::invalid_argument.
    Rect(int x, int y, int w, int h);

    std::string ToString() const;
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& rect);

/// The platform layer's integer point.
struct Point : SDL_Point {
    Point() : SDL_Point{0, 0} {}
    Point(int x, int y) : SDL_Point{x, y} {}

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const Point& point);

}  // namespace SDL2
