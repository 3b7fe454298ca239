/*
 * Tests Font, which draws text from an 8 by 8 glyph grid in one texture. One-byte characters use
 * an ASCII table, and two-byte UTF-8 characters use one of three tables picked by the lead byte
 * 0xC3, 0xC4 or 0xC5 and indexed by the second byte. The fixture paints each cell in its own
 * colour, so CellAt can read back which glyph landed where. The tests cover table-size checks,
 * alignment anchors, text measuring, drawing with flips, line layout with word wrap and
 * justification, drawing inside a box, and placing and outlining colliders. They also check at
 * compile time that layout accepts only lvalue strings.
 */
#include "engine/resources/graphics/font.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/resources/catalogue/entry.hpp"
#include "tests/support/render_fixture.hpp"

namespace {

using Movra::Flip;
using Movra::Position;
using Movra::Rectangle;
using Movra::Size;
using Movra::TextAlign;
using Movra::Resources::Font;
using Movra::Resources::TextLine;

// A returned line views its string, so laying out a temporary must not compile.
template <typename Text>
concept LayoutAccepts = requires(const Font& font, Rectangle box, Text&& text) {
    font.LayoutText(box, std::forward<Text>(text), 0);
    font.LayoutTextJustified(box, std::forward<Text>(text), 0);
};
// Only named strings may be laid out; a temporary std::string or a char pointer would leave the
// returned line views pointing at a destroyed string.
static_assert(LayoutAccepts<const std::string&>);
static_assert(LayoutAccepts<std::string&>);
static_assert(!LayoutAccepts<std::string>);
static_assert(!LayoutAccepts<const char*>);

// Width and height of every glyph cell in the fixture texture.
constexpr int kCell = 8;
// Opaque white, which no cell colour can equal since their green and blue channels are fixed.
constexpr std::uint32_t kMarker = 0xFFFFFFFF;

/// Cells of the glyph texture that only the two-byte tables use.
constexpr int kCellEAcute = 200;
// Cells 200 to 202 lie past the 128 ASCII cells, so a hit on them can only come from a two-byte
// table.
constexpr int kCellLStroke = 201;
constexpr int kCellODoubleAcute = 202;

/// The colour of glyph cell k: its red channel is k.
std::uint32_t CellColour(int cell) {
    // Green 0x40 and blue 0x80 tag a pixel as glyph ink; red carries the cell index, so values 0
    // to 255 all fit in that one byte.
    return 0xFF000000u | (static_cast<std::uint32_t>(cell) << 16) | 0x4080u;
}

// Sixteen cells per row: cell 65 ('A') has its corner at (1 * 8, 4 * 8) = (8, 32).
Position CellCorner(int cell) {
    return {(cell % 16) * kCell, (cell / 16) * kCell};
}

/// Fonts over a 128 by 128 texture of 256 cells of 8 by 8, each a colour of its own with a
/// white marker pixel in its top-left corner. ASCII b uses cell b; a few two-byte characters
/// use cells 200 and up, every other one stays at (0, 0).
class FontTest : public ResourceTests::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Each cell's top-left pixel is the white marker and the rest carry the cell colour, so a
        // flipped glyph shows up as a moved marker.
        texture = &MakeTexture(128, 128, [](int x, int y) {
            if (x % kCell == 0 && y % kCell == 0) {
                return kMarker;
            }
            return CellColour((y / kCell) * 16 + x / kCell);
        });
        // ASCII byte b maps to cell b, so the cell read back equals the character code.
        for (int b = 0; b < 128; ++b) {
            ascii[b] = CellCorner(b);
        }
        // Only the second byte indexes the table: 0xA9 is the second byte of é, which the 0xC3
        // table handles.
        c3[0xA9] = CellCorner(kCellEAcute);
        c5[0x82] = CellCorner(kCellLStroke);
        c5[0x91] = CellCorner(kCellODoubleAcute);
    }

    // The glyph rectangle sets the size of every character, and its corner (0, 0) stands as the
    // font's anchor.
    Font MakeFont(int width = kCell, int height = kCell,
                  std::optional<Movra::Colliders::Collider> collider = std::nullopt) const {
        return Font(3, *texture, SDL2::Rect(0, 0, width, height), ascii, c3, c4, c5, collider);
    }

    /// The cell drawn with its top-left corner at (x, y), or -1 when nothing is there.
    int CellAt(int x, int y) const {
        // Sampling the middle of the cell avoids the marker in its corner and reads the flat cell
        // colour.
        const std::uint32_t pixel = PixelAt(x + 4, y + 4);
        // Pixels without the green and blue tag are background, so nothing was drawn there.
        if ((pixel & 0xFFFF) != 0x4080) {
            return -1;
        }
        return static_cast<int>((pixel >> 16) & 0xFF);
    }

    const SDL2::TextureScope* texture = nullptr;
    // Sizes the constructor requires: 128 ASCII entries and 256 for each two-byte table; entries
    // left alone stay at (0, 0).
    std::vector<Position> ascii = std::vector<Position>(128);
    std::vector<Position> c3 = std::vector<Position>(256);
    std::vector<Position> c4 = std::vector<Position>(256);
    std::vector<Position> c5 = std::vector<Position>(256);
};

TEST_F(FontTest, ChecksTheSizesOfItsGlyphTables) {
    const std::string signature =
        "Movra::Resources::Font::Font(Movra::Resources::Id, const SDL2::TextureScope&, const "
        "SDL2::Rect&, const std::vector<Movra::Position>&, const std::vector<Movra::Position>&, "
        "const std::vector<Movra::Position>&, const std::vector<Movra::Position>&, const "
        "std::optional<Movra::Colliders::Collider>&)";
    struct Case {
        std::vector<Position>* table;
        std::size_t size;
        std::string error;
    };
    const Case cases[] = {
        {&ascii, 127, " invalid asciiGlyphs size (127), required 128"},
        {&ascii, 256, " invalid asciiGlyphs size (256), required 128"},
        {&c3, 0, " invalid utf8C3Glyphs size (0), required 256"},
        {&c4, 255, " invalid utf8C4Glyphs size (255), required 256"},
        {&c5, 257, " invalid utf8C5Glyphs size (257), required 256"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.error);
        // Each case breaks one table, and the copy puts it back so the next case fails only on its
        // own table.
        const std::vector<Position> kept = *test.table;
        test.table->resize(test.size);
        try {
            MakeFont();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), signature + test.error);
        }
        *test.table = kept;
    }
    const Font font = MakeFont(7, 9);
    EXPECT_EQ(font.GetType(), Movra::Resources::Type::Font);
    EXPECT_EQ(font.GetWidth(), 7);
    EXPECT_EQ(font.GetHeight(), 9);
    EXPECT_EQ(font.GetAnchor(), Position(0, 0));
    EXPECT_EQ(&font.GetTexture(), texture);
    // An entry wrapping a font gives it back only as a font; the other typed accessors throw
    // std::bad_cast.
    const Movra::Resources::Entry entry(font);
    EXPECT_EQ(&entry.font(), &font);
    EXPECT_THROW(entry.sound(), std::bad_cast);
    EXPECT_THROW(entry.graphicsMediaBase(), std::bad_cast);
}

TEST_F(FontTest, AnchorsAlignedTextsAndRejectsBadArguments) {
    const Font font = MakeFont(7, 9);
    EXPECT_EQ(font.AnchorForTextAlign(3, TextAlign::Default), Position(0, 0));
    // Three glyphs 7 wide make a text 21 wide and 9 high; centring anchors at (21 / 2, 9 / 2) =
    // (10, 4) with integer division.
    EXPECT_EQ(font.AnchorForTextAlign(3, TextAlign::Center), Position(10, 4));
    EXPECT_EQ(font.AnchorForTextAlign(3, TextAlign::Left), Position(0, 4));
    // Right alignment anchors at the text's full width and mid-height; Default and Justify leave
    // the anchor at the top-left corner.
    EXPECT_EQ(font.AnchorForTextAlign(3, TextAlign::Right), Position(21, 4));
    EXPECT_EQ(font.AnchorForTextAlign(3, TextAlign::Justify), Position(0, 0));
    const std::string signature =
        "Movra::Position Movra::Resources::Font::AnchorForTextAlign(int, Movra::TextAlign) const";
    // The length is checked before the mode, so -1 with an unknown mode reports the length.
    try {
        font.AnchorForTextAlign(-1, static_cast<TextAlign>(9));
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), signature + " required textLength >= 0");
    }
    try {
        font.AnchorForTextAlign(2, static_cast<TextAlign>(9));
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), signature + " unimplemented TextAlign value (unknown )!");
    }
}

TEST_F(FontTest, DrawsTwoLettersAtEveryAlignment) {
    const Font font = MakeFont();
    struct Case {
        TextAlign align;
        Position first;
    };
    const Case cases[] = {
        {TextAlign::Default, {100, 50}}, {TextAlign::Left, {100, 46}},
        {TextAlign::Center, {92, 46}},   {TextAlign::Right, {84, 46}},
        {TextAlign::Justify, {100, 50}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Movra::ToString(test.align));
        Clear();
        font.DrawText(*renderer, {100, 50}, Flip{}, "AB", test.align);
        EXPECT_EQ(DrawnArea(), Rectangle(test.first, Size(16, 8)));
        EXPECT_EQ(CellAt(test.first.x, test.first.y), 'A');
        EXPECT_EQ(CellAt(test.first.x + 8, test.first.y), 'B');
    }
}

TEST_F(FontTest, TwoByteCharactersPickTheirTableCells) {
    const Font font = MakeFont();
    struct Case {
        const char* text;
        int cell;
    };
    const Case cases[] = {
        {"\xC3\xA9", kCellEAcute},        // é
        {"\xC5\x82", kCellLStroke},       // ł
        {"\xC5\x91", kCellODoubleAcute},  // ő
        {"\xC3\x80", 0},                  // À, left undefined: the texture's top-left cell
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.cell);
        Clear();
        font.DrawText(*renderer, {10, 10}, Flip{}, test.text, TextAlign::Default);
        EXPECT_EQ(DrawnArea(), Rectangle({10, 10}, Size(8, 8)));
        EXPECT_EQ(CellAt(10, 10), test.cell);
    }
}

TEST_F(FontTest, CharactersWithoutAGlyphCountButDrawNothing) {
    const Font font = MakeFont();
    // The inverted exclamation mark is led by 0xC2, which the font does not draw.
    const std::string text =
        "\xC2\xA1"
        "ABCD";
    // The 0xC2 pair counts as one character, so five characters measure 5 * 8 = 40.
    EXPECT_EQ(font.TextSize(text), Size(40, 8));
    font.DrawText(*renderer, {100, 50}, Flip{}, text, TextAlign::Center);
    // Centring uses the full width 40 (100 - 20 = 80), but the character without a glyph takes no
    // slot, so 'A' lands at 80 and only 32 pixels are drawn.
    EXPECT_EQ(DrawnArea(), Rectangle({80, 46}, Size(32, 8)));
    EXPECT_EQ(CellAt(80, 46), 'A');
    EXPECT_EQ(CellAt(104, 46), 'D');

    // A lead byte at the very end is one character without a glyph.
    Clear();
    const std::string cut = "AB\xC4";
    // The lone 0xC4 adds a width of 8 (24 in all); right alignment starts at 100 - 24 = 76, and
    // only 'A' and 'B' are drawn.
    EXPECT_EQ(font.TextSize(cut), Size(24, 8));
    font.DrawText(*renderer, {100, 50}, Flip{}, cut, TextAlign::Right);
    EXPECT_EQ(DrawnArea(), Rectangle({76, 46}, Size(16, 8)));

    Clear();
    // An empty text still has a glyph height, yet draws nothing.
    EXPECT_EQ(font.TextSize(""), Size(0, 8));
    font.DrawText(*renderer, {100, 50}, Flip{}, "", TextAlign::Center);
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
}

TEST_F(FontTest, AFlipMirrorsEachGlyphInItsCellAndKeepsTheOrder) {
    const Font font = MakeFont();
    font.DrawText(*renderer, {20, 30}, Flip{true, false}, "AB", TextAlign::Default);
    EXPECT_EQ(CellAt(20, 30), 'A');
    EXPECT_EQ(CellAt(28, 30), 'B');
    EXPECT_EQ(PixelAt(20, 30), CellColour('A'));
    // A horizontal flip mirrors each glyph inside its own cell: the marker moves from x 20 to 27,
    // while 'A' stays left of 'B'.
    EXPECT_EQ(PixelAt(27, 30), kMarker);
    Clear();
    font.DrawText(*renderer, {20, 30}, Flip{true, true}, "A", TextAlign::Default);
    // Flipping both ways moves the marker to the opposite corner of the cell.
    EXPECT_EQ(PixelAt(27, 37), kMarker);
}

TEST_F(FontTest, DrawCharDrawsOneAsciiCharacterAligned) {
    const Font font = MakeFont();
    font.DrawChar(*renderer, {50, 50}, Flip{}, 'Q', TextAlign::Center);
    // A single glyph centred on (50, 50) starts at (50 - 4, 50 - 4).
    EXPECT_EQ(DrawnArea(), Rectangle({46, 46}, Size(8, 8)));
    EXPECT_EQ(CellAt(46, 46), 'Q');
    Clear();
    // A lead byte passed as a lone character has no glyph, so nothing is drawn.
    font.DrawChar(*renderer, {50, 50}, Flip{}, 0xC3, TextAlign::Default);
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
}

// Copies each line's text out of its view, so the pairs hold strings of their own.
std::vector<std::pair<Position, std::string>> Placed(const std::vector<TextLine>& lines) {
    std::vector<std::pair<Position, std::string>> placed;
    for (const TextLine& line : lines) {
        placed.emplace_back(line.position, std::string(line.text));
    }
    return placed;
}

using PlacedLines = std::vector<std::pair<Position, std::string>>;

TEST_F(FontTest, LaysTextOutInLinesThatFitTheBoxWidth) {
    const Font font = MakeFont();
    const std::string text = "alpha beta gamma delta epsilon";
    // A 100 wide box holds at most 12 glyphs of 8; adding " gamma" to "alpha beta" would need 16,
    // so it wraps. Lines step down by 8 + 2 = 10.
    EXPECT_EQ(
        Placed(font.LayoutText(Rectangle({5, 7}, Size(100, 10)), text, 2)),
        (PlacedLines{{{5, 7}, "alpha beta"}, {{5, 17}, "gamma delta"}, {{5, 27}, "epsilon"}}));
}

TEST_F(FontTest, JustifiesEveryLineButAParagraphsLast) {
    const Font font = MakeFont();
    const std::string text = "ab cd ef ghijklmnopq\nxy z";
    // "ab cd ef" is three words of 16; the spare 100 - 48 = 52 splits into two gaps of 26, placing
    // "cd" at 42 and "ef" at 84.
    EXPECT_EQ(Placed(font.LayoutTextJustified(Rectangle({0, 0}, Size(100, 8)), text, 2)),
              (PlacedLines{{{0, 0}, "ab"},
                           {{42, 0}, "cd"},
                           {{84, 0}, "ef"},
                           {{0, 10}, "ghijklmnopq"},
                           {{0, 20}, "xy z"}}));
    // With 101 the spare 53 splits unevenly, and the first gap takes the extra pixel: 27 then 26.
    EXPECT_EQ(Placed(font.LayoutTextJustified(Rectangle({0, 0}, Size(101, 8)), text, 2)),
              (PlacedLines{{{0, 0}, "ab"},
                           {{43, 0}, "cd"},
                           {{85, 0}, "ef"},
                           {{0, 10}, "ghijklmnopq"},
                           {{0, 20}, "xy z"}}));

    // The spread words end at the box's right edge when drawn.
    const auto lines = font.LayoutTextJustified(Rectangle({0, 0}, Size(100, 8)), text, 2);
    font.DrawTextLines(*renderer, Flip{}, lines, TextAlign::Default);
    EXPECT_EQ(CellAt(84, 0), 'e');
    EXPECT_EQ(CellAt(92, 0), 'f');
    // The last glyph ends at x 99, so the pixel at the box's right edge (100) is still background.
    EXPECT_EQ(PixelAt(100, 0), 0xFF000000u);
}

TEST_F(FontTest, DrawsWrappedTextInABoxWithAnAlignment) {
    const Font font = MakeFont();
    // "abc defgh" is 72 wide, more than the 40 wide box, so it wraps after "abc"; lines step by 8
    // + 4 = 12.
    font.DrawTextInBox(*renderer, Rectangle({100, 20}, Size(40, 30)), Flip{}, "abc defgh", 4,
                       TextAlign::Right);
    // Right alignment ends each line at the box's x: "abc" (24 wide) starts at 100 - 24 = 76, and
    // the y is lifted half a glyph to 16.
    EXPECT_EQ(CellAt(76, 16), 'a');
    // "defgh" is 40 wide, so it starts at 100 - 40 = 60 on the next line, 16 + 12 = 28.
    EXPECT_EQ(CellAt(60, 28), 'd');
    EXPECT_EQ(DrawnArea(), Rectangle({60, 16}, Size(40, 20)));
}

TEST_F(FontTest, ABoxNarrowerThanOneGlyphHoldsNoCharacter) {
    const Font font = MakeFont();
    // Drawing into a box narrower than one 8 wide glyph silently draws nothing, while LayoutText
    // throws for the same box.
    font.DrawTextInBox(*renderer, Rectangle({10, 10}, Size(7, 40)), Flip{}, "abc", 0,
                       TextAlign::Default);
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
    const std::string word = "abc";
    EXPECT_THROW(font.LayoutText(Rectangle({10, 10}, Size(7, 40)), word, 0), std::invalid_argument);

    // Glyphs without width: nothing is laid out or drawn, and nothing divides by zero.
    const Font flat = MakeFont(0, 8);
    const std::string text = "abc def";
    // With zero-width glyphs, both layouts return no lines and drawing does nothing.
    EXPECT_TRUE(flat.LayoutText(Rectangle({0, 0}, Size(100, 40)), text, 0).empty());
    EXPECT_TRUE(flat.LayoutTextJustified(Rectangle({0, 0}, Size(100, 40)), text, 0).empty());
    flat.DrawTextInBox(*renderer, Rectangle({0, 0}, Size(100, 40)), Flip{}, text, 0,
                       TextAlign::Default);
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
}

TEST_F(FontTest, PlacesTheCollidersOfTextsBoxesAndCharacters) {
    const Font plain = MakeFont();
    const Rectangle everywhere({-1000, -1000}, Size(3000, 3000));
    // A font without its own collider gives no placed collider, even for an area that covers
    // everything.
    EXPECT_FALSE(plain.GetTextPlacedCollider({10, 20}, everywhere, Flip{}, "abc",
                                             TextAlign::Default, std::nullopt));
    EXPECT_FALSE(plain.GetBoxPlacedCollider(Rectangle({0, 0}, Size(5, 5)), everywhere, Flip{},
                                            std::nullopt));

    const Movra::Colliders::Collider own("sign", Rectangle({1, 2}, Size(4, 5)));
    const Font font = MakeFont(kCell, kCell, own);
    const auto text = font.GetTextPlacedCollider({10, 20}, Rectangle({12, 22}, Size(2, 2)), Flip{},
                                                 "abc", TextAlign::Default, std::nullopt);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->position, Position(10, 20));
    EXPECT_EQ(text->collider.GetName(), "sign");
    // The text collider keeps the font's name, but its shape is the whole text box (3 * 8 by 8) at
    // the text's position, not the font's own rectangle.
    EXPECT_EQ(std::get<Rectangle>(text->collider.GetShape()), Rectangle({0, 0}, Size(24, 8)));
    // Centred, the box starts half its size up and left; an area beside it misses.
    const auto centred = font.GetTextPlacedCollider({10, 20}, everywhere, Flip{}, "abc",
                                                    TextAlign::Center, std::nullopt);
    ASSERT_TRUE(centred);
    // Centring moves the box by half its size: (10 - 12, 20 - 4) = (-2, 16).
    EXPECT_EQ(centred->position, Position(-2, 16));
    // The text box spans x 10 to 34, so an area at x 40 misses it when there is no earlier
    // position.
    EXPECT_FALSE(font.GetTextPlacedCollider({10, 20}, Rectangle({40, 20}, Size(2, 2)), Flip{},
                                            "abc", TextAlign::Default, std::nullopt));
    // An area that swept across the box from the left meets it.
    EXPECT_TRUE(font.GetTextPlacedCollider({10, 20}, Rectangle({40, 20}, Size(2, 2)), Flip{}, "abc",
                                           TextAlign::Default, Position(0, 20)));

    const auto box = font.GetBoxPlacedCollider(Rectangle({5, 6}, Size(30, 10)), everywhere, Flip{},
                                               std::nullopt);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->position, Position(5, 6));
    // A box collider takes the size of the box it is given, placed at the box's corner.
    EXPECT_EQ(std::get<Rectangle>(box->collider.GetShape()), Rectangle({0, 0}, Size(30, 10)));

    const auto character = font.GetCharPlacedCollider({50, 50}, everywhere, Flip{}, 'x',
                                                      TextAlign::Center, std::nullopt);
    ASSERT_TRUE(character);
    // A single character uses the font's own collider rectangle, placed at the centred corner (50
    // - 4, 50 - 4).
    EXPECT_EQ(character->position, Position(46, 46));
    EXPECT_EQ(std::get<Rectangle>(character->collider.GetShape()), Rectangle({1, 2}, Size(4, 5)));
}

TEST_F(FontTest, OutlinesTheTextBoxOnlyWithACollider) {
    SDL_SetRenderDrawColor(renderer->renderer, 255, 0, 0, 255);
    MakeFont().DrawTextCollider(*renderer, {10, 20}, Flip{}, "abc", TextAlign::Default);
    // Without a collider there is no outline to draw.
    EXPECT_EQ(DrawnArea(), Rectangle({-1, -1}, Size(0, 0)));
    const Font font =
        MakeFont(kCell, kCell, Movra::Colliders::Collider("sign", Rectangle({1, 2}, Size(4, 5))));
    font.DrawTextCollider(*renderer, {10, 20}, Flip{}, "abc", TextAlign::Default);
    EXPECT_EQ(DrawnArea(), Rectangle({10, 20}, Size(24, 8)));
    // Only the border is drawn in the renderer's colour: the corner pixel is red and the pixel
    // inside stays black.
    EXPECT_EQ(PixelAt(10, 20), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(11, 21), 0xFF000000u);
    Clear();
    font.DrawCharCollider(*renderer, {50, 50}, Flip{}, 'x', TextAlign::Default);
    // The character outline is the font's own rectangle, offset from the draw point: (50 + 1, 50 +
    // 2), 4 by 5.
    EXPECT_EQ(DrawnArea(), Rectangle({51, 52}, Size(4, 5)));
}

}  // namespace
