#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/core/text/text_utils.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/resources/colliders/collider.hpp"
#include "engine/resources/colliders/collider_sink.hpp"
#include "engine/resources/object.hpp"

namespace Movra::Resources {

/// One laid-out line, or one word of a justified line: where it is drawn and its text, a view
/// into the laid-out string.
struct TextLine {
    Position position;
    std::string_view text;
};

/// A bitmap font of equal glyph cells cut from one texture. It draws the ASCII characters and
/// the two-byte characters led by 0xC3, 0xC4 and 0xC5 (U+00C0 to U+017F); any other character
/// takes its place in every width but draws nothing. A copy shares the texture.
class Font : public Object {
  public:
    /// Number of entries of the ASCII table and of each two-byte table.
    static constexpr std::size_t kAsciiGlyphCount = 128;
    static constexpr std::size_t kTwoByteGlyphCount = 256;

    /// Copies the glyph tables (the cell corner of every character in the texture); a table of
    /// another size throws std::invalid_argument. Only the width and height of cellRect count.
    Font(Id id, const SDL2::TextureScope& texture, const SDL2::Rect& cellRect,
         const std::vector<Position>& asciiGlyphs, const std::vector<Position>& utf8C3Glyphs,
         const std::vector<Position>& utf8C4Glyphs, const std::vector<Position>& utf8C5Glyphs,
         const std::optional<Colliders::Collider>& collider);
    Font(const Font&) = default;

    /// The glyph width.
    int GetWidth() const override { return cellRect_.w; }
    /// The glyph height.
    int GetHeight() const override { return cellRect_.h; }
    Position GetAnchor() const override { return {0, 0}; }

    /// The texture, whose colour callers modulate around drawing to draw in many colours.
    const SDL2::TextureScope& GetTexture() const { return *texture_; }

    /// The offset from the drawing point to the top-left corner of a text of textLength
    /// characters aligned by align.
    Position AnchorForTextAlign(int textLength, TextAlign align) const;
    /// The size of text drawn on one line.
    Size TextSize(const std::string& text) const;
    /// Draws text on one line at point; a flip mirrors every glyph in its own cell.
    void DrawText(const SDL2::RendererScope& renderer, const Position& point, const Flip& flip,
                  std::string_view text, TextAlign align) const;

    /// The text broken into lines that fit the box's width, from its top-left corner down. The
    /// lines view text, so a temporary string is refused.
    std::vector<TextLine> LayoutText(const Rectangle& box, const std::string& text,
                                     int lineSpacing) const;
    std::vector<TextLine> LayoutText(const Rectangle& box, std::string&& text,
                                     int lineSpacing) const = delete;
    /// As LayoutText, with every line but a paragraph's last spread word by word over the
    /// box's width.
    std::vector<TextLine> LayoutTextJustified(const Rectangle& box, const std::string& text,
                                              int lineSpacing) const;
    std::vector<TextLine> LayoutTextJustified(const Rectangle& box, std::string&& text,
                                              int lineSpacing) const = delete;
    /// Draws every line at its position.
    void DrawTextLines(const SDL2::RendererScope& renderer, const Flip& flip,
                       const std::vector<TextLine>& lines, TextAlign align) const;
    /// Wraps text as LayoutText does and draws every line aligned by align; a box narrower
    /// than one glyph draws nothing.
    void DrawTextInBox(const SDL2::RendererScope& renderer, const Rectangle& box, const Flip& flip,
                       const std::string& text, int lineSpacing, TextAlign align) const;
    /// Draws one ASCII character aligned as a text of one character; other bytes draw nothing.
    void DrawChar(const SDL2::RendererScope& renderer, const Position& point, const Flip& flip,
                  unsigned char character, TextAlign align) const;

    /// The box of text drawn at point, as a rectangle collider named as the font's collider,
    /// when the font has one and the box meets area.
    std::optional<Colliders::PositionedCollider> GetTextPlacedCollider(
        const Position& point, const Rectangle& area, const Flip& flip, const std::string& text,
        TextAlign align, std::optional<Position> previous) const;
    /// The same collider handed to sink, built only when it meets area.
    void GetTextPlacedCollider(const Position& point, const Rectangle& area, const Flip& flip,
                               const std::string& text, TextAlign align,
                               const std::optional<Position>& previous,
                               Colliders::ColliderSink& sink) const;
    /// The same for a given box.
    std::optional<Colliders::PositionedCollider> GetBoxPlacedCollider(
        const Rectangle& box, const Rectangle& area, const Flip& flip,
        std::optional<Position> previous) const;
    /// The font's own collider placed at the box of one character.
    std::optional<Colliders::PositionedCollider> GetCharPlacedCollider(
        const Position& point, const Rectangle& area, const Flip& flip, unsigned char character,
        TextAlign align, std::optional<Position> previous) const;
    /// Outlines the box of text when the font has a collider.
    void DrawTextCollider(const SDL2::RendererScope& renderer, const Position& point,
                          const Flip& flip, const std::string& text, TextAlign align) const;
    /// Outlines the font's own collider at the box of one character.
    void DrawCharCollider(const SDL2::RendererScope& renderer, const Position& point,
                          const Flip& flip, unsigned char character, TextAlign align) const;

  private:
    /// The glyph of the character at pos, which moves past it; empty for a character without
    /// one.
    std::optional<Position> GetGlyph(std::string_view text, std::size_t& pos) const;
    /// Copies one glyph cell to its column of a text whose top-left corner is origin.
    void DrawGlyph(const SDL2::RendererScope& renderer, const Position& origin, int column,
                   const Position& glyph, const Flip& flip) const;
    /// How many characters fit on a line of the box; 0 when none does, or when the glyphs have
    /// no width.
    int CharsPerLine(const Rectangle& box) const;
    /// The y of line i of a layout in box.
    int LineY(const Rectangle& box, std::size_t line, int lineSpacing) const;

    const SDL2::TextureScope* texture_;
    SDL2::Rect cellRect_;
    std::vector<Position> asciiGlyphs_;
    std::vector<Position> utf8C3Glyphs_;
    std::vector<Position> utf8C4Glyphs_;
    std::vector<Position> utf8C5Glyphs_;
};

}  // namespace Movra::Resources
