/*
 * Builds a single-rectangle graphics resource and draws it through the base class with its stored
 * rectangle and anchor.
 */
#include "engine/resources/graphics/image.hpp"

namespace Movra::Resources {

// The rectangle goes to the base as a one-element list, so a bad rectangle throws without a frame
// index.
Image::Image(Id id, const SDL2::TextureScope& texture, const SDL2::Rect& rect,
             const Position& anchor, const std::optional<Colliders::Collider>& collider)
    : GraphicsMediaBase(id, Type::Image, texture, {rect}, collider), rect_(rect), anchor_(anchor) {}

void Image::Draw(const SDL2::RendererScope& renderer, const Position& position, const Flip& flip,
                 std::optional<int> alpha, std::optional<Color> colour) const {
    DrawSource(renderer, rect_, anchor_, position, flip, alpha, colour);
}

}  // namespace Movra::Resources
