"""The text-fit check wraps as the engine does and names every text that overflows its place."""
import ast
import json
import os
import re
import shutil
import tempfile
import unittest

from assetgen import catalogue, text_fit

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
ENGINE_WRAP_TESTS = os.path.join(REPO, "tests", "engine", "core", "text", "text_utils_test.cpp")


def engine_wrap_cases():
    """The engine's own wrapping cases, read from its C++ test table as bytes."""
    with open(ENGINE_WRAP_TESTS, encoding="utf-8") as f:
        source = f.read()
    constants = dict(re.findall(r'^const std::string (\w+) = ("[^"]*");$', source, re.M))
    table = re.search(r"const WrapCase kWrapCases\[\] = \{\n(.*?)\n\};", source, re.S).group(1)
    table = re.sub(r"//[^\n]*", "", table)
    for name, literal in constants.items():
        table = re.sub(r"\b%s\b" % name, lambda _m, lit=literal: lit, table)
    table = re.sub(r'"((?:[^"\\]|\\.)*)"', r'b"\1"', table)
    table = re.sub(r"\s*\+\s*", " ", table)
    table = table.replace("{", "[").replace("}", "]").replace("true", "True").replace("false", "False")
    return ast.literal_eval("[" + table + "]")


def terminal_glyph():
    with open(os.path.join(REPO, "assets", "gfx", "font", "terminal.json"), encoding="utf-8") as f:
        size = json.load(f)["gfx"]["fonts"][0]["char.size"]
    return size["width"], size["height"]


class EngineWrap(unittest.TestCase):
    def test_the_engine_wrapping_cases(self):
        cases = engine_wrap_cases()
        self.assertGreaterEqual(len(cases), 10)
        for name, text, max_chars, lines in cases:
            with self.subTest(name=name.decode()):
                got = [[line, words, end] for line, words, end in text_fit.wrap_text(text, max_chars)]
                self.assertEqual(got, lines)

    def test_a_zero_width_fails_on_the_first_word_only(self):
        self.assertEqual(len(text_fit.wrap_text(b"\n  ", 0)), 2)
        with self.assertRaises(ValueError):
            text_fit.wrap_text(b"\nword", 0)


class GameTexts(unittest.TestCase):
    def setUp(self):
        self.source = os.path.join(REPO, text_fit.TEXTS_SOURCE)
        self.texts = text_fit.read_texts(self.source)

    def test_the_source_holds_every_key_in_nine_languages(self):
        self.assertEqual(len(self.texts), 34)
        for key, by_language in self.texts.items():
            self.assertEqual(sorted(by_language), sorted(text_fit.LANGUAGES), key)
        self.assertEqual(self.texts["INTRODUCTION_PLANS"]["English"][72:87], " \"Wolf's Lair\" ")
        self.assertEqual(self.texts["DISCLAIMER"]["English"].count("\n\n"), 2)

    def test_the_real_texts_fit(self):
        self.assertEqual(text_fit.check_texts(self.texts, *terminal_glyph()), [])

    def test_an_overlong_translation_is_named_with_its_overflow(self):
        german_disclaimer = self.texts["DISCLAIMER"]["German"]
        cases = [
            ("NewGame", "Polish", "ROZPOCZNIJ NOWA GRE", "NewGame [Polish] is 114 px wide, 4 px over 110"),
            ("GAME_OVER_VARNEK", "Czech", "x" * 54, "GAME_OVER_VARNEK [Czech] is 324 px wide, 4 px over 320"),
            ("DISCLAIMER", "German", german_disclaimer + "\n\n\n\nEnde.",
             "DISCLAIMER [German] ends at y 185, 5 px below 180"),
            ("INTRODUCTION_PLANS", "French", "a\n" * 9 + "a",
             "INTRODUCTION_PLANS [French] ends at y 197, 8 px below 189"),
            ("FINAL_COPYRIGHTS_INFO", "Spanish", "a\n" * 9 + "a",
             "FINAL_COPYRIGHTS_INFO [Spanish] ends at y 127, 2 px below 125"),
            ("gfx", "Slovak", "grafika a animacie", "gfx, testing [Slovak] is 30 characters, 11 over 19"),
            ("presents", "Hungarian", "be-\nmutatja", "presents [Hungarian] must be one line"),
        ]
        for key, language, text, message in cases:
            with self.subTest(key=key, language=language):
                texts = {k: dict(v) for k, v in self.texts.items()}
                texts[key][language] = text
                self.assertEqual(text_fit.check_texts(texts, 6, 8), [message])

    def test_a_taller_glyph_leaves_fewer_lines_above_the_prompt(self):
        texts = {"INTRODUCTION_PLANS": {"French": "a\n" * 8 + "a"}}
        self.assertEqual(text_fit.check_texts(texts, 6, 8), [])
        self.assertEqual(text_fit.check_texts(texts, 6, 9),
                         ["INTRODUCTION_PLANS [French] ends at y 196, 7 px below 189"])

    def test_two_byte_letters_count_as_one(self):
        texts = {"NewGame": {"Czech": "\u010c" * 18}}
        self.assertEqual(text_fit.check_texts(texts, 6, 8), [])
        texts = {"NewGame": {"Czech": "\u010c" * 19}}
        self.assertEqual(text_fit.check_texts(texts, 6, 8), ["NewGame [Czech] is 114 px wide, 4 px over 110"])


class Validator(unittest.TestCase):
    """The check runs inside the validator, with the glyph size of the font's description."""

    def setUp(self):
        self.repo = tempfile.mkdtemp(prefix="text-fit-test-")
        os.makedirs(os.path.join(self.repo, "game", "screens"))
        with open(os.path.join(REPO, text_fit.TEXTS_SOURCE), encoding="utf-8") as f:
            self.source = f.read()

    def tearDown(self):
        shutil.rmtree(self.repo)

    def errors(self, source, glyph):
        with open(os.path.join(self.repo, text_fit.TEXTS_SOURCE), "w", encoding="utf-8") as f:
            f.write(source)
        cat = catalogue.Catalogue()
        cat.resources["terminal.font"] = ("font", "gfx/font/terminal.json",
                                          {"char.size": {"width": glyph[0], "height": glyph[1]}}, (96, 8))
        report = catalogue.Report()
        text_fit.check_game_texts(report, cat, self.repo)
        return report.errors

    def test_the_real_source_passes(self):
        self.assertEqual(self.errors(self.source, terminal_glyph()), [])

    def test_one_overlong_line_in_the_source_is_reported(self):
        broken = self.source.replace('{German, "BEENDEN"}', '{German, "SPIEL JETZT BEENDEN"}')
        self.assertNotEqual(broken, self.source)
        self.assertEqual(self.errors(broken, terminal_glyph()),
                         ["game/screens/game_texts.cpp: Quit [German] is 114 px wide, 4 px over 110"])

    def test_wider_glyphs_push_texts_out(self):
        errors = self.errors(self.source, (8, 8))
        self.assertTrue(any("DISCLAIMER_CONFIRM [English]" in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
