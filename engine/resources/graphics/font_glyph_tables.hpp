#pragma once

#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/core/json/json_base.hpp"

namespace Movra::Resources {

/// The cell positions of a font's glyphs in its texture: 128 ASCII cells by character code and
/// three tables of 256 cells for the two-byte UTF-8 characters led by 0xC3, 0xC4 and 0xC5,
/// indexed by the second byte. A cell that no key fills stays at (0, 0).
struct GlyphTables {
    std::vector<Position> ascii = std::vector<Position>(128);
    std::vector<Position> utf8C3 = std::vector<Position>(256);
    std::vector<Position> utf8C4 = std::vector<Position>(256);
    std::vector<Position> utf8C5 = std::vector<Position>(256);

    /// The cell of a code point from U+00C0 to U+017F.
    Position& At(int codePoint);
};

/// Fills the tables from a font entry's glyph keys, each the first cell of a row of cells of
/// the given cell width: the ASCII runs, then the language pairs, then the Unicode block runs
/// (later keys overwrite earlier ones), and last U+0140 takes the cell of U+013F.
GlyphTables ReadGlyphTables(const JsonBase& reader, const json& entry, int cellWidth);

}  // namespace Movra::Resources
