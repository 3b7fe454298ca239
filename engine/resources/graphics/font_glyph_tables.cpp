/*
 * Reads a font description's glyph offsets into GlyphTables. Each offset key gives the pixel
 * position of the first cell of a row, and CellRun steps cellWidth pixels right for each following
 * character. ASCII runs are filled first, then the language letter pairs, then the whole two-byte
 * blocks. A later key therefore overwrites any cell an earlier key set for the same code point.
 * GlyphTables::At maps code points from U+00C0 to U+017F onto the table of their UTF-8 lead byte,
 * indexed by the second byte.
 */
#include "engine/resources/graphics/font_glyph_tables.hpp"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json/json_int.hpp"

namespace Movra::Resources {

namespace {

/// One row of cells that a glyph key starts.
class CellRun {
  public:
    CellRun(const Position& first, int cellWidth) : first_(first), cellWidth_(cellWidth) {}

    /// Cell k of the run; a position beyond the 32-bit range is refused.
    Position operator[](int k) const {
        // Computed in 64 bits so that a far first x plus k times cellWidth cannot overflow before
        // it is narrowed.
        const std::int64_t x = static_cast<std::int64_t>(first_.x) +
                               static_cast<std::int64_t>(k) * static_cast<std::int64_t>(cellWidth_);
        return Position{NarrowJsonInt(x), first_.y};
    }

  private:
    Position first_;
    int cellWidth_;
};

struct AsciiRun {
    const char* key;
    int firstCode;
    int cells;
};

struct LanguagePair {
    const char* capitalsKey;
    const char* smallKey;
    std::initializer_list<int> capitals;
    std::initializer_list<int> small;
};

// Capitals and small letters are listed in matching order, so cell k of a small row belongs to the
// letter matching capital k. 0xDF appears in both lists of the second pair.
const LanguagePair kLanguagePairs[] = {
    {"letters.pl.offset",
     "small.letters.pl.offset",
     {0x104, 0x106, 0x118, 0x141, 0x143, 0xD3, 0x15A, 0x179, 0x17B},
     {0x105, 0x107, 0x119, 0x142, 0x144, 0xF3, 0x15B, 0x17A, 0x17C}},
    {"letters.de.offset",
     "small.letters.de.offset",
     {0xC4, 0xCB, 0xD6, 0xDC, 0xDF},
     {0xE4, 0xEB, 0xF6, 0xFC, 0xDF}},
    {"letters.it.offset",
     "small.letters.it.offset",
     {0xC0, 0xC8, 0xC9, 0xCC, 0xD2, 0xD9},
     {0xE0, 0xE8, 0xE9, 0xEC, 0xF2, 0xF9}},
};

// Returns null for an entry that is not an object or lacks the key, which lets every key be
// optional.
const json* Key(const json& entry, const char* key) {
    if (!entry.is_object()) {
        return nullptr;
    }
    const auto found = entry.find(key);
    return found == entry.end() ? nullptr : &*found;
}

void FillAscii(const JsonBase& reader, const json& entry, int cellWidth, GlyphTables& tables,
               const AsciiRun& run) {
    if (const json* key = Key(entry, run.key)) {
        const CellRun cells(reader.ParsePixelPosition(*key), cellWidth);
        for (int k = 0; k < run.cells; ++k) {
            // "digits.offset" at (0, 16) with 8-pixel cells puts '0' at (0, 16) and '9' at (72,
            // 16).
            tables.ascii[run.firstCode + k] = cells[k];
        }
    }
}

void FillLetters(GlyphTables& tables, const CellRun& cells, std::initializer_list<int> letters) {
    int k = 0;
    for (int codePoint : letters) {
        tables.At(codePoint) = cells[k++];
    }
}

void FillPair(const JsonBase& reader, const json& entry, int cellWidth, GlyphTables& tables,
              const LanguagePair& pair) {
    const json* capitals = Key(entry, pair.capitalsKey);
    const json* small = Key(entry, pair.smallKey);
    if (capitals != nullptr) {
        const CellRun cells(reader.ParsePixelPosition(*capitals), cellWidth);
        FillLetters(tables, cells, pair.capitals);
        if (small == nullptr) {
            // Without a small-letters key, the small letters reuse the capitals' cells.
            FillLetters(tables, cells, pair.small);
        }
    }
    if (small != nullptr) {
        FillLetters(tables, CellRun(reader.ParsePixelPosition(*small), cellWidth), pair.small);
    }
}

/// Fills cells code points from first on; true when the key is present.
bool FillBlock(const JsonBase& reader, const json& entry, int cellWidth, GlyphTables& tables,
               const char* key, int first, int cells) {
    const json* offset = Key(entry, key);
    if (offset == nullptr) {
        return false;
    }
    const CellRun run(reader.ParsePixelPosition(*offset), cellWidth);
    for (int k = 0; k < cells; ++k) {
        tables.At(first + k) = run[k];
    }
    return true;
}

void CopyCell(GlyphTables& tables, int to, int from) {
    tables.At(to) = tables.At(from);
}

}  // namespace

Position& GlyphTables::At(int codePoint) {
    if (codePoint < 0x100) {
        // Each table's second bytes start at 0x80, so U+00C0 maps to utf8C3[0x80], U+0104 to
        // utf8C4[0x84] and U+0141 to utf8C5[0x81]. A code point below 0xC0 gives a negative index,
        // which at() refuses with std::out_of_range.
        return utf8C3.at(0x80 + codePoint - 0xC0);
    }
    if (codePoint < 0x140) {
        return utf8C4.at(0x80 + codePoint - 0x100);
    }
    return utf8C5.at(0x80 + codePoint - 0x140);
}

GlyphTables ReadGlyphTables(const JsonBase& reader, const json& entry, int cellWidth) {
    GlyphTables tables;
    FillAscii(reader, entry, cellWidth, tables, {"letters.offset", 'A', 26});
    // Small ASCII letters fall back to the capitals' cells when only the capitals key is given.
    if (Key(entry, "small.letters.offset") != nullptr) {
        FillAscii(reader, entry, cellWidth, tables, {"small.letters.offset", 'a', 26});
    } else if (Key(entry, "letters.offset") != nullptr) {
        for (int k = 0; k < 26; ++k) {
            tables.ascii['a' + k] = tables.ascii['A' + k];
        }
    }
    FillAscii(reader, entry, cellWidth, tables, {"digits.offset", '0', 10});
    FillAscii(reader, entry, cellWidth, tables, {"specialsA.offset", ' ', 16});
    FillAscii(reader, entry, cellWidth, tables, {"specialsB.offset", ':', 7});
    FillAscii(reader, entry, cellWidth, tables, {"specialsC.offset", '[', 6});
    FillAscii(reader, entry, cellWidth, tables, {"specialsD.offset", '{', 4});

    for (const LanguagePair& pair : kLanguagePairs) {
        FillPair(reader, entry, cellWidth, tables, pair);
    }

    // The block's 32 cells cover U+00C0 to U+00DF. U+00E0 to U+00FF then take the cell 0x20 below,
    // so each of them draws as that cell's character.
    if (FillBlock(reader, entry, cellWidth, tables, "letters.utf8c3.offset", 0xC0, 32)) {
        for (int codePoint = 0xE0; codePoint <= 0xFF; ++codePoint) {
            CopyCell(tables, codePoint, codePoint - 0x20);
        }
    }
    // The 64 cells cover U+0100 to U+013F. Odd code points up to 0x137, and 0x13A, 0x13C and
    // 0x13E, take the cell of the code point just before them.
    if (FillBlock(reader, entry, cellWidth, tables, "letters.utf8c4.offset", 0x100, 64)) {
        for (int codePoint = 0x101; codePoint <= 0x137; codePoint += 2) {
            CopyCell(tables, codePoint, codePoint - 1);
        }
        for (int codePoint : {0x13A, 0x13C, 0x13E}) {
            CopyCell(tables, codePoint, codePoint - 1);
        }
    }
    // The 64 cells cover U+0140 to U+017F, and the listed code points again take the cell just
    // before them.
    if (FillBlock(reader, entry, cellWidth, tables, "letters.utf8c5.offset", 0x140, 64)) {
        for (int codePoint : {0x142, 0x144, 0x146, 0x148}) {
            CopyCell(tables, codePoint, codePoint - 1);
        }
        for (int codePoint = 0x14B; codePoint <= 0x177; codePoint += 2) {
            CopyCell(tables, codePoint, codePoint - 1);
        }
        for (int codePoint : {0x17A, 0x17C, 0x17E}) {
            CopyCell(tables, codePoint, codePoint - 1);
        }
    }
    // Runs whichever keys are present and after every block, so U+0140 always ends with U+013F's
    // cell, even one the utf8c5 block set.
    CopyCell(tables, 0x140, 0x13F);
    return tables;
}

}  // namespace Movra::Resources
