"""The glyph checks pass the generated terminal font and name a drawing that fails a text."""
import os
import unittest

from assetgen import fonts, font_cells, glyph_checks, text_fit

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))

# An A with an acute whose body is only as tall as the x-height: a small capital.
SMALL_A_ACUTE = [".", "...#..", "..#...", ".", "..##..", ".#..#.", ".####.", ".#..#.", "."]


def redrawn(sheet, entry, ch, rows):
    """A copy of the font sheet with ch's cell drawn from rows."""
    copy = sheet.copy()
    x, y = font_cells.font_glyphs(entry)[ch]
    copy.paste(fonts._cell_from_map([r.ljust(6, ".") for r in rows]), (x, y))
    return copy


class GlyphChecks(unittest.TestCase):
    def setUp(self):
        self.sheet, self.entry = fonts.terminal_font()
        cells = font_cells.font_glyphs(self.entry)
        x, y = cells["\u00d3"]  # O acute
        self.o_acute = [
            "".join("#" if self.sheet.getpixel((x + dx, y + dy))[3] else "." for dx in range(6)) for dy in range(9)]

    def problems(self, texts, sheet=None):
        return glyph_checks.problems(texts, glyph_checks.font_ink(sheet or self.sheet, self.entry))

    def test_the_game_texts_pass(self):
        texts = text_fit.read_texts(os.path.join(REPO, text_fit.TEXTS_SOURCE))
        self.assertEqual(self.problems(texts), [])

    def test_faulty_drawings_are_named_where_a_text_shows_them(self):
        small_a = redrawn(self.sheet, self.entry, "\u00c1", SMALL_A_ACUTE)
        # O circumflex drawn as O acute with one more pixel: Slovak has both letters.
        near_o = ["...##."] + self.o_acute[1:]
        o_circumflex = redrawn(self.sheet, self.entry, "\u00d4", near_o)
        cases = [
            ("small capital in a capital word", small_a, {"NewGame": {"Czech": "NOV\u00c1 HRA"}},
             ["NewGame [Czech]: '\u00c1' in 'NOV\u00c1' stands 4 rows tall among capitals of 6"]),
            ("small capital in running text", small_a, {"DISCLAIMER": {"Czech": "Hra m\u00e1 slou\u017eit"}}, []),
            ("one pixel apart in one language", o_circumflex, {"DISCLAIMER": {"Slovak": "hr\u00f4zu, \u00f3dy"}},
             ["[Slovak]: '\u00f3' and '\u00f4' differ in 1 pixel(s)"]),
            ("one pixel apart in two languages", o_circumflex,
             {"DISCLAIMER": {"French": "h\u00f4tel", "Spanish": "acci\u00f3n"}}, []),
            ("the generated font", None, {"NewGame": {"Czech": "NOV\u00c1 HRA", "Slovak": "\u00f3 \u00f4"}}, []),
        ]
        for name, sheet, texts, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.problems(texts, sheet), expected)

    def test_a_mark_apart_from_its_letter_is_not_counted_in_its_height(self):
        baseline = 7
        e_acute = {(x, y) for x in range(4) for y in (3, 5, 7)} | {(0, 4), (0, 6), (2, 0), (1, 1)}
        self.assertEqual(glyph_checks.body_height(e_acute, baseline), 5)
        self.assertEqual(glyph_checks.body_height(e_acute | {(1, 2)}, baseline), 8)
        self.assertEqual(glyph_checks.body_height(set(), baseline), 0)


if __name__ == "__main__":
    unittest.main()
