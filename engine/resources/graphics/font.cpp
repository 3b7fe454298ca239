/*
 * Draws text with a bitmap font whose characters map to equal cells of one texture. GetGlyph walks
 * the text byte by byte and turns it into glyph positions. AnchorForTextAlign turns a character
 * count and an alignment into the offset to the text's top-left corner, and drawing, collider and
 * outline methods subtract that offset first. The layout methods wrap text with
 * TextUtils::WrapText into lines of at most CharsPerLine characters and stack them with LineY.
 * DrawTextLines then draws the resulting TextLine views. The glyph tables and the cell size are
 * fixed at construction.
 */
#include "engine/resources/graphics/font.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Movra::Resources {

namespace {

// Prefixes for the exception messages, naming the function that threw.
constexpr const char* kConstructorSignature =
    "Movra::Resources::Font::Font(Movra::Resources::Id, const SDL2::TextureScope&, const "
    "SDL2::Rect&, const std::vector<Movra::Position>&, const std::vector<Movra::Position>&, "
    "const std::vector<Movra::Position>&, const std::vector<Movra::Position>&, const "
    "std::optional<Movra::Colliders::Collider>&)";
constexpr const char* kAnchorSignature =
    "Movra::Position Movra::Resources::Font::AnchorForTextAlign(int, Movra::TextAlign) const";

/// The glyph lookup indexes the tables directly, so their sizes are checked once, here.
void CheckTableSize(const std::vector<Position>& table, const char* name, std::size_t required) {
    if (table.size() != required) {
        throw std::invalid_argument(std::string(kConstructorSignature) + " invalid " + name +
                                    " size (" + std::to_string(table.size()) + "), required " +
                                    std::to_string(required));
    }
}

// The character count used for every width, anchor and collider box, whether or not each character
// has a glyph.
int Length(std::string_view text) {
    return static_cast<int>(TextUtils::Utf8Length(text));
}

Position Minus(const Position& a, const Position& b) {
    return {a.x - b.x, a.y - b.y};
}

}  // namespace

// Only the texture's address is kept, so the TextureScope must outlive this font and every copy of
// it.
Font::Font(Id id, const SDL2::TextureScope& texture, const SDL2::Rect& cellRect,
           const std::vector<Position>& asciiGlyphs, const std::vector<Position>& utf8C3Glyphs,
           const std::vector<Position>& utf8C4Glyphs, const std::vector<Position>& utf8C5Glyphs,
           const std::optional<Colliders::Collider>& collider)
    : Object(id, Type::Font, collider),
      texture_(&texture),
      cellRect_(cellRect),
      asciiGlyphs_(asciiGlyphs),
      utf8C3Glyphs_(utf8C3Glyphs),
      utf8C4Glyphs_(utf8C4Glyphs),
      utf8C5Glyphs_(utf8C5Glyphs) {
    // The ASCII table needs one entry per byte below 0x80, and each two-byte table needs one entry
    // per possible second byte.
    CheckTableSize(asciiGlyphs_, "asciiGlyphs", kAsciiGlyphCount);
    CheckTableSize(utf8C3Glyphs_, "utf8C3Glyphs", kTwoByteGlyphCount);
    CheckTableSize(utf8C4Glyphs_, "utf8C4Glyphs", kTwoByteGlyphCount);
    CheckTableSize(utf8C5Glyphs_, "utf8C5Glyphs", kTwoByteGlyphCount);
}

Position Font::AnchorForTextAlign(int textLength, TextAlign align) const {
    if (textLength < 0) {
        throw std::invalid_argument(std::string(kAnchorSignature) + " required textLength >= 0");
    }
    // With 5 characters in 8x12 cells, width is 40 and height 12, so Center gives (20, 6) and
    // Right gives (40, 6). A text centred at (100, 50) therefore starts at (80, 44). Default and
    // Justify make the point the top-left corner.
    const int width = textLength * cellRect_.w;
    const int height = cellRect_.h;
    switch (align) {
        case TextAlign::Default:
        case TextAlign::Justify:
            return {0, 0};
        case TextAlign::Center:
            return {width / 2, height / 2};
        case TextAlign::Left:
            return {0, height / 2};
        case TextAlign::Right:
            return {width, height / 2};
    }
    // Reached only for a TextAlign value that none of the cases name.
    throw std::invalid_argument(std::string(kAnchorSignature) + " unimplemented TextAlign value (" +
                                ToString(align) + " )!");
}

std::optional<Position> Font::GetGlyph(std::string_view text, std::size_t& pos) const {
    // Requires pos < text.size(); the callers' loops keep this true.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return asciiGlyphs_[lead];
    }
    // Every byte of 0x80 or more is taken as the lead of a two-byte character. A lead other than
    // 0xC3, 0xC4 or 0xC5 therefore skips itself and the next byte and gives no glyph.
    if (pos + 1 >= text.size()) {
        // A lead byte with nothing after it.
        ++pos;
        return std::nullopt;
    }
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    pos += 2;
    switch (lead) {
        case 0xC3:
            // The second byte indexes the 256-entry table directly: for 0xC3 0xA9 the entry is
            // utf8C3Glyphs_[0xA9].
            return utf8C3Glyphs_[second];
        case 0xC4:
            return utf8C4Glyphs_[second];
        case 0xC5:
            return utf8C5Glyphs_[second];
        default:
            return std::nullopt;
    }
}

Size Font::TextSize(const std::string& text) const {
    return Size(Length(text) * cellRect_.w, cellRect_.h);
}

void Font::DrawGlyph(const SDL2::RendererScope& renderer, const Position& origin, int column,
                     const Position& glyph, const Flip& flip) const {
    // Column k lies k cell widths right of origin: with 8-pixel cells, column 3 starts at origin.x
    // + 24. Source and destination have the same size, so glyphs are copied unscaled.
    const SDL2::Rect destination(origin.x + column * cellRect_.w, origin.y, cellRect_.w,
                                 cellRect_.h);
    const SDL2::Rect source(glyph.x, glyph.y, cellRect_.w, cellRect_.h);
    texture_->CopyTo(renderer, source, destination, flip);
}

void Font::DrawText(const SDL2::RendererScope& renderer, const Position& point, const Flip& flip,
                    std::string_view text, TextAlign align) const {
    const Position origin = Minus(point, AnchorForTextAlign(Length(text), align));
    int column = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // A character without a glyph is counted in the anchor but takes no column.
        if (const std::optional<Position> glyph = GetGlyph(text, pos)) {
            DrawGlyph(renderer, origin, column, *glyph, flip);
            ++column;
        }
    }
}

int Font::CharsPerLine(const Rectangle& box) const {
    if (cellRect_.w <= 0) {
        return 0;
    }
    // A 50-pixel box with 8-pixel cells holds 6 characters; a negative box width is clamped to 0.
    return std::max(box.width / cellRect_.w, 0);
}

int Font::LineY(const Rectangle& box, std::size_t line, int lineSpacing) const {
    return box.y + static_cast<int>(line) * (cellRect_.h + lineSpacing);
}

std::vector<TextLine> Font::LayoutText(const Rectangle& box, const std::string& text,
                                       int lineSpacing) const {
    if (cellRect_.w <= 0) {
        // Glyphs without width: the box holds no character, and nothing is laid out.
        return {};
    }
    const auto wrapped = TextUtils::WrapText(text, static_cast<unsigned>(CharsPerLine(box)));
    std::vector<TextLine> lines;
    lines.reserve(wrapped.size());
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        // Every line starts at the box's left edge.
        lines.push_back({{box.x, LineY(box, i, lineSpacing)}, wrapped[i].text});
    }
    return lines;
}

std::vector<TextLine> Font::LayoutTextJustified(const Rectangle& box, const std::string& text,
                                                int lineSpacing) const {
    if (cellRect_.w <= 0) {
        return {};
    }
    const auto wrapped = TextUtils::WrapText(text, static_cast<unsigned>(CharsPerLine(box)));
    std::vector<TextLine> lines;
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        const TextUtils::WrappedLine& line = wrapped[i];
        const int y = LineY(box, i, lineSpacing);
        const auto& words = line.words;
        // A paragraph's last line and a one-word line stay as one left-aligned entry; every other
        // line becomes one entry per word.
        if (line.paragraphEnd || words.size() < 2) {
            lines.push_back({{box.x, y}, line.text});
            continue;
        }
        const int gaps = static_cast<int>(words.size()) - 1;
        // The words' own characters; the same as the line's length less one space per gap.
        int wordChars = 0;
        for (std::string_view word : words) {
            wordChars += Length(word);
        }
        // With box width 101, 8-pixel cells and the words "ab", "cde" and "f", wordChars is 6,
        // free is 53, per is 26 and rest is 1. The first rest gaps get one extra pixel, so the
        // words start at 0, 43 and 93, and the last word ends at 101, flush with the box.
        const int free = box.width - wordChars * cellRect_.w;
        const int per = free / gaps;
        const int rest = free - per * gaps;
        int x = box.x;
        for (int j = 0; j <= gaps; ++j) {
            lines.push_back({{x, y}, words[j]});
            x += Length(words[j]) * cellRect_.w + per + (j < rest ? 1 : 0);
        }
    }
    return lines;
}

void Font::DrawTextLines(const SDL2::RendererScope& renderer, const Flip& flip,
                         const std::vector<TextLine>& lines, TextAlign align) const {
    for (const TextLine& line : lines) {
        // Layout positions are top-left corners, so Default or Justify draws each line where it
        // was laid out, while any other align offsets it from that corner.
        DrawText(renderer, line.position, flip, line.text, align);
    }
}

void Font::DrawTextInBox(const SDL2::RendererScope& renderer, const Rectangle& box,
                         const Flip& flip, const std::string& text, int lineSpacing,
                         TextAlign align) const {
    const int maxChars = CharsPerLine(box);
    if (maxChars <= 0) {
        return;
    }
    const auto wrapped = TextUtils::WrapText(text, static_cast<unsigned>(maxChars));
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        // align is applied around each line's point on the box's left edge, just as DrawText
        // applies it to a single line.
        DrawText(renderer, {box.x, LineY(box, i, lineSpacing)}, flip, wrapped[i].text, align);
    }
}

void Font::DrawChar(const SDL2::RendererScope& renderer, const Position& point, const Flip& flip,
                    unsigned char character, TextAlign align) const {
    // Aligned as a one-character text, so Center offsets the glyph by half a cell in each
    // direction.
    const Position origin = Minus(point, AnchorForTextAlign(1, align));
    if (character < 0x80) {
        DrawGlyph(renderer, origin, 0, asciiGlyphs_[character], flip);
    }
}

std::optional<Colliders::PositionedCollider> Font::GetTextPlacedCollider(
    const Position& point, const Rectangle& area, const Flip& flip, const std::string& text,
    TextAlign align, std::optional<Position> previous) const {
    // Collects through a list sink and returns the first collider. The result is empty when the
    // font has no collider or the box does not meet area.
    std::vector<Colliders::PositionedCollider> placed;
    Colliders::ColliderListSink sink(placed);
    GetTextPlacedCollider(point, area, flip, text, align, previous, sink);
    if (placed.empty()) {
        return std::nullopt;
    }
    return std::move(placed.front());
}

void Font::GetTextPlacedCollider(const Position& point, const Rectangle& area, const Flip& flip,
                                 const std::string& text, TextAlign align,
                                 const std::optional<Position>& previous,
                                 Colliders::ColliderSink& sink) const {
    if (!GetCollider()) {
        return;
    }
    const int length = Length(text);
    // Only the name comes from the font's collider. The shape is a rectangle of length cells by
    // one cell, placed at the aligned top-left corner.
    const Colliders::ColliderDefinition box =
        Rectangle({0, 0}, Size(length * cellRect_.w, cellRect_.h));
    GetPlacedShape(Minus(point, AnchorForTextAlign(length, align)), area, flip, previous,
                   GetCollider()->GetName(), box, sink);
}

std::optional<Colliders::PositionedCollider> Font::GetBoxPlacedCollider(
    const Rectangle& box, const Rectangle& area, const Flip& flip,
    std::optional<Position> previous) const {
    if (!GetCollider()) {
        return std::nullopt;
    }
    // Placed at the box's corner with the box's own size; neither alignment nor the cell size
    // enters.
    const Colliders::Collider shape(GetCollider()->GetName(),
                                    Rectangle({0, 0}, Size(box.width, box.height)));
    return GetPlacedCollider({box.x, box.y}, area, flip, previous, shape);
}

std::optional<Colliders::PositionedCollider> Font::GetCharPlacedCollider(
    const Position& point, const Rectangle& area, const Flip& flip, unsigned char /*character*/,
    TextAlign align, std::optional<Position> previous) const {
    // Uses the font's own collider shape; the character is ignored, so every character gets the
    // same placement.
    return GetPlacedCollider(Minus(point, AnchorForTextAlign(1, align)), area, flip, previous);
}

void Font::DrawTextCollider(const SDL2::RendererScope& renderer, const Position& point,
                            const Flip& flip, const std::string& text, TextAlign align) const {
    const int length = Length(text);
    // The outlined box is the same one GetTextPlacedCollider builds for the same text and
    // alignment.
    const Rectangle box(Minus(point, AnchorForTextAlign(length, align)),
                        Size(length * cellRect_.w, cellRect_.h));
    DrawColliderRect(renderer, box, flip);
}

void Font::DrawCharCollider(const SDL2::RendererScope& renderer, const Position& point,
                            const Flip& flip, unsigned char /*character*/, TextAlign align) const {
    DrawCollider(renderer, Minus(point, AnchorForTextAlign(1, align)), flip);
}

}  // namespace Movra::Resources
