/*
 * Builds the two kinds of screen entity: a copy of an image, or a text holding its font's address,
 * colour and alignment. It also recolours a text entity inside a list. Lines laid out by the font
 * always store the default alignment.
 */
#include "engine/screens/screen_entity.hpp"

#include <utility>

ScreenEntity::ScreenEntity(const Movra::Position& position, const Movra::Resources::Image& image)
    : position(position), content(ScreenImageEntity{image}) {}

ScreenEntity::ScreenEntity(const Movra::Position& position, std::string text,
                           const Movra::Resources::Font& font, const Movra::Color& colour,
                           Movra::TextAlign align)
    : position(position), content(ScreenTextEntity{std::move(text), &font, colour, align}) {}

ScreenEntity::ScreenEntity(const Movra::Position& position,
                           std::vector<Movra::Resources::TextLine> lines,
                           const Movra::Resources::Font& font, const Movra::Color& colour)
    : position(position),
      content(ScreenTextEntity{std::move(lines), &font, colour, Movra::TextAlign::Default}) {}

namespace Movra::Screens {

void SetEntityColor(std::vector<ScreenEntity>& entities, unsigned int index,
                    const Movra::Color& colour) {
    if (index >= entities.size()) {
        return;
    }
    // Only the full-strength colour changes. A fade reads it at every frame, so the new colour
    // shows at the next drawing of the list.
    if (auto* text = std::get_if<ScreenTextEntity>(&entities[index].content)) {
        text->colour = colour;
    }
}

}  // namespace Movra::Screens
