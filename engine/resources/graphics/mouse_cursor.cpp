/*
 * Stores the cursor surface by pointer along with its hot spot; no collider is attached.
 */
#include "engine/resources/graphics/mouse_cursor.hpp"

namespace Movra::Resources {

MouseCursor::MouseCursor(Id id, const SDL2::SurfaceScope& surface, const Position& anchor)
    : Object(id, Type::MouseCursor, std::nullopt), surface_(&surface), anchor_(anchor) {}

}  // namespace Movra::Resources
