#pragma once

#include <SDL_render.h>

#include "engine/core/geometry/circle.hpp"
#include "engine/core/geometry/line_segment.hpp"
#include "engine/core/geometry/polygon.hpp"
#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/rectangle.hpp"

/// Drawing of the engine's shapes on a renderer's current target, in logical coordinates,
/// with the renderer's current draw colour and blend mode. SDL's results are not examined:
/// a failed draw simply leaves nothing on the target.
namespace SDL2::Primitives {

/// A line from a to b, both end points included.
void DrawLine(SDL_Renderer* renderer, const Movra::Position& a, const Movra::Position& b);
/// The segment from p1 to p2.
void DrawLine(SDL_Renderer* renderer, const Movra::LineSegment& segment);
/// The one-pixel outline of the rectangle.
void DrawRect(SDL_Renderer* renderer, const Movra::Rectangle& rect);
/// The filled rectangle; one without width or height fills nothing.
void FillRect(SDL_Renderer* renderer, const Movra::Rectangle& rect);
/// A frame of four filled strips of the given thickness along the rectangle's inner edges.
void DrawFrame(SDL_Renderer* renderer, const Movra::Rectangle& rect, int thickness);
/// The circle's outline in the current draw colour (centre and radius as 16-bit numbers).
void DrawCircle(SDL_Renderer* renderer, const Movra::Circle& circle);
/// One line per edge of the polygon, in edge order.
void DrawPolygon(SDL_Renderer* renderer, const Movra::Polygon& polygon);
/// A single point.
void DrawPoint(SDL_Renderer* renderer, const Movra::Position& point);

}  // namespace SDL2::Primitives
