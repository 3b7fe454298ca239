#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/color/color_value.hpp"
#include "engine/core/geometry/position.hpp"
#include "engine/core/text/text_utils.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/image.hpp"

/// A picture of a screen: a copy of the image, which draws the catalogue's texture.
struct ScreenImageEntity {
    Movra::Resources::Image image;
};

/// A text of a screen: one line placed by align, or lines laid out by the font, each at its own
/// position. Laid-out lines view the text they were cut from, which the screen keeps alive for
/// as long as the entity.
struct ScreenTextEntity {
    std::variant<std::string, std::vector<Movra::Resources::TextLine>> text;
    /// Never null; the catalogue owns the font.
    const Movra::Resources::Font* font;
    /// The colour at full strength; a fade darkens it towards black.
    Movra::Color colour;
    /// Where a single line stands at the entity's position; laid-out lines ignore it.
    Movra::TextAlign align;
};

/// One thing a screen draws, at a position in logical pixels; lists of them are what the
/// screen base draws at a strength and fades in and out.
struct ScreenEntity {
    /// The image with its anchor on position.
    ScreenEntity(const Movra::Position& position, const Movra::Resources::Image& image);
    /// One line of text standing at position as align says.
    ScreenEntity(const Movra::Position& position, std::string text,
                 const Movra::Resources::Font& font, const Movra::Color& colour,
                 Movra::TextAlign align);
    /// Lines laid out by the font (Font::LayoutText); position is not used for them.
    ScreenEntity(const Movra::Position& position, std::vector<Movra::Resources::TextLine> lines,
                 const Movra::Resources::Font& font, const Movra::Color& colour);

    Movra::Position position;
    /// A variant left without a value by a failed assignment is neither kind, and drawing it
    /// throws.
    std::variant<ScreenImageEntity, ScreenTextEntity> content;
};

namespace Movra::Screens {

/// Recolours the text entity at index; an index past the end or an image changes nothing.
void SetEntityColor(std::vector<ScreenEntity>& entities, unsigned int index,
                    const Movra::Color& colour);

}  // namespace Movra::Screens
