"""Checks the terminal font's drawings against the game's texts, language by language.

An accented capital and its small letter draw one cell, so the drawing must serve an all-capital
word as well as running text: inside a capital word a letter whose body is no taller than the
x-height reads as a small letter ("KILéPéS"). And two letters of one language that differ in a
single pixel read as one another.
"""
import os
import re

from PIL import Image

from . import text_fit
from .font_cells import engine_cell, font_glyphs

# A capital word's accented letter may stand this many rows under the capitals, to leave its mark
# a row of its own; a small letter's body stands two rows under them.
CAPITAL_SHORTFALL = 1
MIN_PIXEL_DIFFERENCE = 2
_LETTERS = re.compile(r"[^\W\d_]+")


def font_ink(sheet, entry):
    """A lookup from a character to (its cell, the set of (x, y) pixels it draws in that cell)."""
    cells = font_glyphs(entry)
    cw, ch = entry["char.size"]["width"], entry["char.size"]["height"]
    alpha = sheet.convert("RGBA").getchannel("A")
    seen = {}

    def ink(c):
        cell = engine_cell(cells, c)
        if cell is None:
            return None, frozenset()  # drawn by no table; the character check reports it
        if cell not in seen:
            x0, y0 = cell
            seen[cell] = frozenset((x, y) for y in range(ch) for x in range(cw) if alpha.getpixel((x0 + x, y0 + y)))
        return cell, seen[cell]

    return ink


def body_height(pixels, baseline):
    """Rows of ink counted up from the baseline until the first empty row: a mark that keeps its
    distance from the letter is not counted."""
    rows = {y for _x, y in pixels}
    height = 0
    while baseline - height in rows:
        height += 1
    return height


def capital_words(text):
    return [w for w in _LETTERS.findall(text) if len(w) > 1 and w.isupper() and not w.isascii()]


def problems(texts, ink):
    """Every capital word with a letter drawn as a small one, and every pair of letters of one
    language drawn nearly alike, as 'key [language]: ...' lines; texts is {key: {language: text}}."""
    found = []
    _cell, capital = ink("X")
    baseline = max(y for _x, y in capital)
    cap_height = body_height(capital, baseline)
    for key, by_language in texts.items():
        for language, text in by_language.items():
            for word in capital_words(text):
                for c in sorted({c for c in word if not c.isascii()}):
                    height = body_height(ink(c)[1], baseline)
                    if height < cap_height - CAPITAL_SHORTFALL:
                        found.append("%s [%s]: %r in %r stands %d rows tall among capitals of %d"
                                     % (key, language, c, word, height, cap_height))
    for language in text_fit.LANGUAGES:
        used = sorted({c for by_language in texts.values() for c in by_language.get(language, "") if not c.isspace()})
        for i, a in enumerate(used):
            for b in used[i + 1:]:
                if a.isascii() and b.isascii():
                    continue  # the source font's own cells
                (cell_a, ink_a), (cell_b, ink_b) = ink(a), ink(b)
                differ = len(ink_a ^ ink_b)
                if cell_a != cell_b and differ < MIN_PIXEL_DIFFERENCE:
                    found.append("[%s]: %r and %r differ in %d pixel(s)" % (language, a, b, differ))
    return found


def check(report, cat, repo):
    """Runs problems() on the game's texts with the catalogue's terminal font."""
    res = cat.resources.get(text_fit.FONT)
    path = os.path.join(repo, text_fit.TEXTS_SOURCE)
    if not res or res[0] != "font" or cat.root is None or not os.path.isfile(path):
        return
    _kind, rel, entry, _size = res
    with Image.open(os.path.join(cat.root, rel[: -len(".json")] + ".png")) as sheet:
        ink = font_ink(sheet, entry)
        for problem in problems(text_fit.read_texts(path), ink):
            report.error(text_fit.FONT, problem)
