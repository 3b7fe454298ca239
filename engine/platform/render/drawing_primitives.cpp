/*
 * Thin wrappers that turn the engine's geometry types into SDL render calls, and circles into a
 * call to the SDL2_gfx library in the current draw colour.
 */
#include "engine/platform/render/drawing_primitives.hpp"

#include <SDL2_gfxPrimitives.h>

#include <cstdint>

#include "engine/core/geometry/sdl_rect.hpp"

namespace SDL2::Primitives {

void DrawLine(SDL_Renderer* renderer, const Movra::Position& a, const Movra::Position& b) {
    SDL_RenderDrawLine(renderer, a.x, a.y, b.x, b.y);
}

void DrawLine(SDL_Renderer* renderer, const Movra::LineSegment& segment) {
    DrawLine(renderer, segment.p1, segment.p2);
}

void DrawRect(SDL_Renderer* renderer, const Movra::Rectangle& rect) {
    const Rect area(rect);
    SDL_RenderDrawRect(renderer, &area);
}

void FillRect(SDL_Renderer* renderer, const Movra::Rectangle& rect) {
    // SDL fills a column or a row for a rectangle without width or height.
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const Rect area(rect);
    SDL_RenderFillRect(renderer, &area);
}

void DrawFrame(SDL_Renderer* renderer, const Movra::Rectangle& rect, int thickness) {
    // Strips are handed over unchecked: thick frames on small rectangles simply overlap.
    SDL_Rect strips[4];
    // Top, bottom, left, right: for rect 10, 20, 100 by 50 with thickness 2, the bottom strip
    // starts at y 68 and the right one at x 108. Corner pixels are filled twice, so a translucent
    // colour looks denser there.
    strips[0] = {rect.x, rect.y, rect.width, thickness};
    strips[1] = {rect.x, rect.y + rect.height - thickness, rect.width, thickness};
    strips[2] = {rect.x, rect.y, thickness, rect.height};
    strips[3] = {rect.x + rect.width - thickness, rect.y, thickness, rect.height};
    for (const SDL_Rect& strip : strips) {
        SDL_RenderFillRect(renderer, &strip);
    }
}

void DrawCircle(SDL_Renderer* renderer, const Movra::Circle& circle) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    // circleRGBA takes its colour as arguments, so the renderer's current colour is read to match
    // the other primitives.
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    // The drawing library takes 16-bit coordinates; larger values wrap.
    circleRGBA(renderer, static_cast<Sint16>(static_cast<std::uint16_t>(circle.centre.x)),
               static_cast<Sint16>(static_cast<std::uint16_t>(circle.centre.y)),
               static_cast<Sint16>(static_cast<std::uint16_t>(circle.radius)), r, g, b, a);
}

void DrawPolygon(SDL_Renderer* renderer, const Movra::Polygon& polygon) {
    // A polygon with no edges draws nothing.
    for (const Movra::LineSegment& edge : polygon.edges) {
        DrawLine(renderer, edge);
    }
}

void DrawPoint(SDL_Renderer* renderer, const Movra::Position& point) {
    SDL_RenderDrawPoint(renderer, point.x, point.y);
}

}  // namespace SDL2::Primitives
