"""The glyph checks pass the generated fonts and name a drawing that fails a text."""
import os
import tempfile
import unittest

from assetgen import fonts, font_cells, glyph_checks, text_fit

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))

# Drawings of the terminal font's 6x9 cells: capitals stand on rows 2..7, the x-height on 4..7.
A_ACUTE_AS_CAPITAL = ["...#..", "..#...", ".", "..##..", ".#..#.", ".####.", ".#..#.", ".#..#.", "."]
U_WITHOUT_MARK = [".", ".", ".", ".", ".#..#.", ".#..#.", ".#..#.", "..###.", "."]
E_ACUTE_OFF_THE_BASELINE = [".", "...##.", "..#...", "..##..", ".#.##.", ".##...", "..##..", ".", "."]
E_ACUTE_MARK_TOO_HIGH = ["...##.", "..#...", ".", ".", "..##..", ".#.##.", ".##...", "..##..", "."]
L_ONE_PIXEL_FROM_I = [".", ".", "..##..", "...#..", "...#..", "...#..", "...#..", "..###.", "."]
# The ogonek drawn on under a's right stem, as q's tail is: "wojną" read as "wojnq".
A_OGONEK_UNDER_THE_STEM = [".", ".", ".", ".", "..###.", ".#..#.", ".#..#.", "..###.", "....##"]
# The cedilla of n as a comma under its right stem: an n with a tail.
N_CEDILLA_UNDER_THE_STEM = [".", ".", ".", ".", ".###..", ".#..#.", ".#..#.", ".#..#.", "....#."]
# z under a dot that holds the whole acute of the z beside it: the two marks differ in two pixels.
Z_DOT_OVER_ACUTE = [".", "..###.", "..##..", ".", ".####.", "...#..", "..#...", ".####.", "."]
# The blackletter R drawn as B with a kicked-out foot: the two differ in that foot alone.
R_LIKE_B = [".", "#.###..", ".##.##.", ".##.##.", ".####..", ".##..#.", ".##.##.", "##..###", ".", "."]


def redrawn(sheet, entry, ch, rows):
    """A copy of the font sheet with ch's cell drawn from rows."""
    copy = sheet.copy()
    x, y = font_cells.font_glyphs(entry)[ch]
    cw = entry["char.size"]["width"]
    copy.paste(fonts._cell_from_map([r.ljust(cw, ".") for r in rows]), (x, y))
    return copy


class GlyphChecks(unittest.TestCase):
    def setUp(self):
        self.sheet, self.entry = fonts.terminal_font()
        self.cells = font_cells.font_glyphs(self.entry)

    def ink(self, sheet=None):
        return glyph_checks.font_ink(sheet or self.sheet, self.entry)

    def problems(self, texts, sheet=None):
        return glyph_checks.problems(texts, self.ink(sheet))

    def test_the_generated_fonts_pass_every_text(self):
        self.assertEqual(glyph_checks.shared_cell_problems(self.cells, self.ink()), [])
        self.assertEqual(self.problems(glyph_checks.all_texts(REPO)), [])
        sheet, entry = fonts.fraktur_font()
        self.assertEqual(glyph_checks.blackletter_problems(glyph_checks.font_ink(sheet, entry)), [])

    def test_a_shared_cell_must_draw_the_small_letter(self):
        cases = [
            ("a capital under its acute", "\u00c1", A_ACUTE_AS_CAPITAL,
             ["'\u00e1' (U+00E1, shared with '\u00c1') stands 5 rows tall on the baseline where 'a' stands 4"]),
            ("a small letter without its mark", "\u00dc", U_WITHOUT_MARK, ["'\u00fc' (U+00FC) has no mark above its body"]),
            ("a small letter above the baseline", "\u00c9", E_ACUTE_OFF_THE_BASELINE,
             ["'\u00e9' (U+00E9, shared with '\u00c9') stands 0 rows tall on the baseline where 'e' stands 4"]),
            ("the generated cell", "\u00c9", None, []),
        ]
        for name, ch, rows, expected in cases:
            with self.subTest(name):
                sheet = redrawn(self.sheet, self.entry, ch, rows) if rows else self.sheet
                self.assertEqual(glyph_checks.shared_cell_problems(self.cells, self.ink(sheet)), expected)

    def test_a_mark_below_the_baseline_does_not_carry_a_stem_down(self):
        cases = [
            ("the ogonek under a's stem", "\u0104", A_OGONEK_UNDER_THE_STEM,
             ["'\u0105' (U+0105) has its mark below the baseline under the stem of 'a' (column 4): it reads as a tail"]),
            ("a cedilla under n's stem", "\u0145", N_CEDILLA_UNDER_THE_STEM,
             ["'\u0146' (U+0146) has its mark below the baseline under the stem of 'n' (column 4): it reads as a tail"]),
            ("the generated cells, the ogonek of a, e, u and the cedilla of c among them", None, None, []),
        ]
        for name, ch, rows, expected in cases:
            with self.subTest(name):
                sheet = redrawn(self.sheet, self.entry, ch, rows) if rows else self.sheet
                self.assertEqual(glyph_checks.mark_below_problems(self.cells, self.ink(sheet)), expected)

    def test_an_ogonek_hangs_beside_the_stem_and_leaves_the_letter_readable(self):
        ink = self.ink()
        baseline = max(y for _x, y in ink("x")[1])
        for letter, plain in (("\u0105", "a"), ("\u0119", "e")):
            with self.subTest(letter):
                pixels, body = ink(letter)[1], ink(plain)[1]
                # Above the baseline's descender row the letter is its plain letter, but for the
                # hook's first pixel beside the foot, so it reads as a and e.
                self.assertLessEqual(len({p for p in pixels ^ body if p[1] <= baseline}), 1)
                hook = {x for x, y in pixels if y > baseline}
                foot = {x for x, y in body if y == baseline}
                self.assertTrue(hook and min(hook) > max(foot), (letter, hook, foot))

    def test_an_accented_letter_keeps_a_capital_word_even(self):
        no_mark = redrawn(self.sheet, self.entry, "\u00c9", [".", ".", ".", "."] + U_WITHOUT_MARK[4:])
        too_high = redrawn(self.sheet, self.entry, "\u00c9", E_ACUTE_MARK_TOO_HIGH)
        quit_item = {"Quit": {"Hungarian": "KIL\u00c9P\u00c9S"}}
        cases = [
            ("no mark to reach the capitals' top", no_mark, quit_item,
             ["Quit [Hungarian]: '\u00c9' in 'KIL\u00c9P\u00c9S' reaches row 4, the capitals' top is row 2"]),
            ("a mark two rows over the capitals", too_high, quit_item,
             ["Quit [Hungarian]: '\u00c9' in 'KIL\u00c9P\u00c9S' reaches row 0, the capitals' top is row 2"]),
            ("the same letter in running text", too_high, {"DISCLAIMER": {"Hungarian": "kil\u00e9p\u00e9s"}}, []),
            ("the generated font", None, quit_item, []),
        ]
        for name, sheet, texts, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.problems(texts, sheet), expected)

    def test_a_capital_that_draws_its_small_letter_does_not_lead_lower_case_text(self):
        cases = [
            ("a sentence's first word", {"INTRO": {"French": "\u00c0 l'\u00e9t\u00e9 1944"}},
             ["INTRO [French]: '\u00c0' in '\u00c0' draws its small letter before lower-case letters"]),
            ("a label", {"INFO": {"French": "\u00c9diteur: Perkoz"}},
             ["INFO [French]: '\u00c9' in '\u00c9diteur' draws its small letter before lower-case letters"]),
            ("an all-capital item", {"About": {"French": "\u00c0 PROPOS"}, "Quit": {"Hungarian": "KIL\u00c9P\u00c9S"}}, []),
            ("a capital with a cell of its own", {"INFO": {"English": "\u0178es, Agent"}}, []),
            ("the game's texts", text_fit.read_texts(os.path.join(REPO, text_fit.TEXTS_SOURCE)), []),
        ]
        for name, texts, expected in cases:
            with self.subTest(name):
                self.assertEqual(glyph_checks.initial_capital_problems(texts, self.ink()), expected)

    def test_letters_of_one_language_that_draw_nearly_alike_are_named(self):
        close_l = redrawn(self.sheet, self.entry, "l", L_ONE_PIXEL_FROM_I)
        close_z = redrawn(self.sheet, self.entry, "\u017b", Z_DOT_OVER_ACUTE)
        cases = [
            ("a plain letter one pixel from another", close_l, {"INTRO": {"English": "World War II"}},
             ["[English]: 'I' and 'l' differ in 1 pixel(s), fewer than 2"]),
            ("the same letters in two languages", close_l, {"INTRO": {"English": "II", "German": "Welt"}}, []),
            ("two marks over one letter two pixels apart", close_z,
             {"INTRO": {"Polish": "\u017ar\u00f3d\u0142o \u017cony"}},
             ["[Polish]: '\u017a' and '\u017c' differ in 2 pixel(s), fewer than 3"]),
            ("a letter and its own marked form", close_z, {"INTRO": {"Polish": "z \u017cony"}}, []),
            ("the generated font", None, {"INTRO": {"English": "World War II, V1", "Polish": "\u017a\u017c"}}, []),
        ]
        for name, sheet, texts, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.problems(texts, sheet), expected)

    def test_blackletter_letters_differ_by_more_than_a_pen_stroke(self):
        sheet, entry = fonts.fraktur_font()
        close = glyph_checks.font_ink(redrawn(sheet, entry, "R", R_LIKE_B), entry)
        self.assertEqual(glyph_checks.blackletter_problems(close), ["[German]: 'B' and 'R' differ in 4 pixel(s), fewer than 5"])

    def test_a_mark_apart_from_its_letter_is_not_counted_in_its_height(self):
        baseline = 7
        e_acute = {(x, y) for x in range(4) for y in (3, 5, 7)} | {(0, 4), (0, 6), (2, 0), (1, 1)}
        self.assertEqual(glyph_checks.body_height(e_acute, baseline), 5)
        self.assertEqual(glyph_checks.body_height(e_acute | {(1, 2)}, baseline), 8)
        self.assertEqual(glyph_checks.body_height(set(), baseline), 0)


class EngineTexts(unittest.TestCase):
    TABLE = '''constexpr std::array<std::string_view, 10> kNativeNames = {
    "English", "Polski",   "Ukr", "Deutsch", "Fran\u00e7ais",
    "Espa\u00f1ol", "Italiano", "\u010ce\u0161tina",    "Magyar",  "Sloven\u010dina",
};
constexpr std::array<EngineText, 2> kEngineTexts = {{
    {"back",
     {"back", "wstecz", "ukr", "zur\u00fcck", "retour", "atr\u00e1s", "indietro", "zp\u011bt", "vissza",
      "sp\u00e4\u0165"}},
    {"Short", {"a", "b"}},
}};
'''

    def test_each_text_goes_to_its_language_and_the_names_to_every_one(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "table.cpp")
            with open(path, "w", encoding="utf-8") as f:
                f.write(self.TABLE)
            texts = text_fit.read_engine_texts(path)
        self.assertEqual(sorted(texts), ["back", "native names"])
        self.assertEqual(texts["back"]["Czech"], "zp\u011bt")
        self.assertEqual(texts["back"]["Slovak"], "sp\u00e4\u0165")
        self.assertEqual(sorted(texts["back"]), sorted(text_fit.LANGUAGES))
        self.assertEqual(texts["native names"]["Polish"], texts["native names"]["Spanish"])
        self.assertNotIn("Ukr", texts["native names"]["German"])
        self.assertIn("Sloven\u010dina", texts["native names"]["German"])

    def test_the_engine_table_is_read(self):
        texts = text_fit.read_engine_texts(os.path.join(REPO, text_fit.ENGINE_TEXTS_SOURCE))
        self.assertEqual(texts["WindowScaling"]["Czech"], "M\u011b\u0159\u00edtko")
        self.assertGreater(len(texts), 10)


if __name__ == "__main__":
    unittest.main()
