/*
 * Tests ReadGlyphTables, which turns a font's JSON entry into glyph positions in the texture, one
 * table for ASCII and others reached through At for code points from U+00C0 to U+017F. Each
 * ".offset" key places a run of consecutive characters, each cell one cellWidth to the right of
 * the last. Small letters fall back to their capital's cell when their own row is missing, and a
 * later Latin block key overwrites cells that an earlier language pair key set. Characters that no
 * key covers stay at (0, 0). Malformed keys fail with the JSON reader's own exceptions, and
 * offsets whose run would leave the int range are refused.
 */
#include "engine/resources/graphics/font_glyph_tables.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Movra::json;
using Movra::JsonBase;
using Movra::Position;
using Movra::Resources::GlyphTables;
using Movra::Resources::ReadGlyphTables;

// One expected glyph position: a label for the trace, the character code, and the texture position
// it should map to.
struct Cell {
    const char* what;
    int code;  // below 0x80: ASCII; else a code point from U+00C0 to U+017F
    Position at;
};

// Reads the tables from the JSON entry and checks each cell; codes below 0x80 index the ASCII
// table directly, all others go through At.
void ExpectCells(const json& entry, int cellWidth, const std::vector<Cell>& cells) {
    const JsonBase reader;
    GlyphTables tables = ReadGlyphTables(reader, entry, cellWidth);
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.what);
        const Position got = cell.code < 0x80 ? tables.ascii[cell.code] : tables.At(cell.code);
        EXPECT_EQ(got.x, cell.at.x);
        EXPECT_EQ(got.y, cell.at.y);
    }
}

TEST(FontGlyphTablesTest, CapitalsAloneServeTheSmallLetters) {
    // With only the capitals' row, 'Z' sits 25 cells along at 25 * 8 = 200, and the small letters
    // reuse the capitals' cells.
    ExpectCells(json::parse(R"({"letters.offset": {"x": 0, "y": 0}})"), 8,
                {{"A", 'A', {0, 0}},
                 {"a takes A", 'a', {0, 0}},
                 {"Z", 'Z', {200, 0}},
                 {"z takes Z", 'z', {200, 0}},
                 {"digit unset", '0', {0, 0}},
                 {"space unset", ' ', {0, 0}}});
}

TEST(FontGlyphTablesTest, EveryAsciiRunStartsAtItsKey) {
    ExpectCells(json::parse(R"({"char.size": {"width": 6, "height": 8},
        "specialsA.offset": {"x": 0, "y": 0}, "digits.offset": {"x": 96, "y": 0},
        "specialsB.offset": {"x": 156, "y": 0}, "letters.offset": {"x": 198, "y": 0},
        "specialsC.offset": {"x": 354, "y": 0}, "small.letters.offset": {"x": 390, "y": 0},
        "specialsD.offset": {"x": 546, "y": 8}})"),
                6,
                {{"space", ' ', {0, 0}},
                 {"slash", '/', {90, 0}},
                 {"0", '0', {96, 0}},
                 {"9", '9', {150, 0}},
                 {"colon", ':', {156, 0}},
                 {"at", '@', {192, 0}},
                 {"A", 'A', {198, 0}},
                 {"bracket", '[', {354, 0}},
                 {"grave", '`', {384, 0}},
                 {"a has its own row", 'a', {390, 0}},
                 {"z", 'z', {540, 0}},
                 {"brace", '{', {546, 8}},
                 {"tilde", '~', {564, 8}},
                 {"DEL unset", 127, {0, 0}}});
}

TEST(FontGlyphTablesTest, PolishPairThenBlockRunOverwrites) {
    ExpectCells(json::parse(R"({"letters.pl.offset": {"x": 0, "y": 10},
        "letters.utf8c4.offset": {"x": 0, "y": 20}})"),
                8,
                {{"A ogonek from the block", 0x104, {32, 20}},
                 {"a ogonek takes its capital's block cell", 0x105, {32, 20}},
                 {"C acute from the block", 0x106, {48, 20}},
                 {"c acute", 0x107, {48, 20}},
                 {"E ogonek", 0x118, {192, 20}},
                 {"e ogonek", 0x119, {192, 20}},
                 {"L stroke stays with the pair", 0x141, {24, 10}},
                 {"l stroke takes the capital's pair cell", 0x142, {24, 10}},
                 {"O acute from the pair", 0xD3, {40, 10}},
                 {"o acute", 0xF3, {40, 10}},
                 {"Z dot", 0x17B, {64, 10}},
                 {"z dot", 0x17C, {64, 10}},
                 {"kra keeps its own", 0x138, {448, 20}},
                 {"l acute takes L acute", 0x13A, {456, 20}},
                 {"L middle dot", 0x13F, {504, 20}},
                 {"l middle dot takes L middle dot", 0x140, {504, 20}}});
}

TEST(FontGlyphTablesTest, GermanSharpSFollowsTheRowThatIsThere) {
    ExpectCells(json::parse(R"({"letters.de.offset": {"x": 0, "y": 10}})"), 8,
                {{"A umlaut", 0xC4, {0, 10}},
                 {"a umlaut takes the capital", 0xE4, {0, 10}},
                 {"sharp s from the capitals' fifth cell", 0xDF, {32, 10}},
                 {"u umlaut", 0xFC, {24, 10}}});
    // Once the small letters have their own row, the sharp s moves to that row's fifth cell: 40 +
    // 32 = 72.
    ExpectCells(json::parse(R"({"letters.de.offset": {"x": 0, "y": 10},
        "small.letters.de.offset": {"x": 40, "y": 10}})"),
                8,
                {{"A umlaut", 0xC4, {0, 10}},
                 {"a umlaut has its own", 0xE4, {40, 10}},
                 {"sharp s from the small row's fifth cell", 0xDF, {72, 10}},
                 {"e umlaut", 0xEB, {48, 10}}});
}

TEST(FontGlyphTablesTest, ItalianPairAndTheLatinBlocks) {
    ExpectCells(json::parse(R"({"letters.it.offset": {"x": 0, "y": 0},
        "small.letters.it.offset": {"x": 0, "y": 8}})"),
                6,
                {{"A grave", 0xC0, {0, 0}},
                 {"U grave", 0xD9, {30, 0}},
                 {"a grave", 0xE0, {0, 8}},
                 {"e acute", 0xE9, {12, 8}}});
    ExpectCells(json::parse(R"({"small.letters.it.offset": {"x": 0, "y": 8},
        "letters.utf8c3.offset": {"x": 0, "y": 16}, "letters.utf8c5.offset": {"x": 0, "y": 24}})"),
                6,
                {{"a grave follows the block over the pair", 0xE0, {0, 16}},
                 {"division sign takes multiplication sign", 0xF7, {138, 16}},
                 {"y diaeresis takes sharp s", 0xFF, {186, 16}},
                 {"L stroke", 0x141, {6, 24}},
                 {"l stroke", 0x142, {6, 24}},
                 {"n apostrophe keeps its own", 0x149, {54, 24}},
                 {"eng", 0x14A, {60, 24}},
                 {"small eng", 0x14B, {60, 24}},
                 {"w circumflex pair", 0x175, {312, 24}},
                 {"Y diaeresis keeps its own", 0x178, {336, 24}},
                 {"z caron takes Z caron", 0x17E, {366, 24}},
                 {"long s keeps its own", 0x17F, {378, 24}},
                 {"U+0140 takes U+013F, unset here", 0x140, {0, 0}}});
}

TEST(FontGlyphTablesTest, WithoutUtf8KeysEveryAccentedLetterDrawsTheFirstCell) {
    const JsonBase reader;
    GlyphTables tables =
        ReadGlyphTables(reader, json::parse(R"({"letters.offset": {"x": 16, "y": 0}})"), 8);
    for (int codePoint = 0xC0; codePoint <= 0x17F; ++codePoint) {
        SCOPED_TRACE(codePoint);
        EXPECT_EQ(tables.At(codePoint).x, 0);
        EXPECT_EQ(tables.At(codePoint).y, 0);
    }
}

TEST(FontGlyphTablesTest, BadKeysFailWithTheReadersErrors) {
    const JsonBase reader;
    // A missing "y" surfaces as the JSON library's out_of_range, and a string "x" as its
    // type_error.
    EXPECT_THROW(ReadGlyphTables(reader, json::parse(R"({"digits.offset": {"x": 1}})"), 8),
                 json::out_of_range);
    EXPECT_THROW(
        ReadGlyphTables(reader, json::parse(R"({"digits.offset": {"x": "1", "y": 0}})"), 8),
        json::type_error);
    // The last cell of a run would lie beyond the 32-bit range.
    EXPECT_THROW(
        ReadGlyphTables(reader, json::parse(R"({"letters.offset": {"x": 2147483600, "y": 0}})"), 8),
        std::invalid_argument);
}

}  // namespace
