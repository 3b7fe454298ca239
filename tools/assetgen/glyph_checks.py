"""Checks the fonts' drawings against the texts they draw, language by language.

An accented capital and its small letter draw one cell, and nearly all of them stand in running
text, so that cell must draw the small letter: the plain letter's body on its baseline, as tall as
the plain letter, with the mark above it. Inside an all-capital word such a letter must still keep
the word's top even: its mark stands within a row of the capitals' top. At the head of lower-case
text it would read as a small letter, so the game's texts are worded so that none stands there.
A mark below the baseline hangs beside the letter's stems, never under one: under a stem it reads
as the stem's own tail (a with its ogonek there is q).

And no two letters of one language may draw nearly alike. A single pixel is a serif or a stray,
while the source font's own letters that every language uses differ by one stroke of two pixels
(C and O, a and o, h and n): two letters must differ in at least two pixels. A mark is two to five
pixels, and two marks over one letter that differ in fewer than three read as one with a pixel
missing (an acute inside a dot, a tilde that is a double acute). The blackletter font's pen is two
pixels wide, so the end of one stroke is four pixels: its letters must differ in more than that.
"""
import os
import re
import unicodedata

from PIL import Image

from . import text_fit
from .font_cells import engine_cell, font_glyphs

# A capital word's accented letter may reach this many rows above or below the capitals' top.
CAPITAL_TOP_SLACK = 1
MIN_PIXEL_DIFFERENCE = 2
MIN_MARK_DIFFERENCE = 3
BLACKLETTER = "fraktur.font"
MIN_BLACKLETTER_DIFFERENCE = 5
# The blackletter font sets German: its whole alphabet is checked, not only today's dossier lines.
BLACKLETTER_ALPHABET = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                        "\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df")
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


def plain_letter(c):
    """(the plain small letter under c's marks, whether one of them stands above it), or None."""
    parts = unicodedata.normalize("NFD", c)
    base, marks = parts[0].lower(), parts[1:]
    if not marks or not ("a" <= base <= "z"):
        return None
    return base, any(unicodedata.combining(m) and m not in "\u0327\u0328" for m in marks)


def shared_cell_problems(cells, ink):
    """Every cell the engine hands a capital and its small letter that does not draw the small
    letter; cells is the font's {character: cell}. A letter with an ascender may give up the
    ascender's top row to a mark above it: the cell has no other room for it."""
    found = []
    baseline = max(y for _x, y in ink("x")[1])
    x_height = body_height(ink("x")[1], baseline)
    sharing = {}
    for c, cell in cells.items():
        sharing.setdefault(cell, set()).add(c)
    for chars in sharing.values():
        small = sorted(c for c in chars if c.islower() and c.upper() in chars and plain_letter(c))
        if not small:
            continue
        c = small[0]
        base, mark_above = plain_letter(c)
        pixels, plain = ink(c)[1], ink(base)[1]
        height, plain_height = body_height(pixels, baseline), body_height(plain, baseline)
        ascender = plain_height > x_height
        if height != plain_height and not (ascender and mark_above and x_height < height < plain_height):
            found.append("%r (U+%04X, shared with %r) stands %d rows tall on the baseline where %r stands %d"
                         % (c, ord(c), c.upper(), height, base, plain_height))
        elif mark_above and not ascender and not any(y < baseline - height for _x, y in pixels):
            found.append("%r (U+%04X) has no mark above its body" % (c, ord(c)))
    return found


def stem_columns(pixels, baseline):
    """The columns in which a stroke stands on the baseline: ink on it and on the row above."""
    return {x for x, y in pixels if y == baseline and (x, baseline - 1) in pixels}


def mark_below_problems(cells, ink):
    """Every letter whose mark below the baseline (an ogonek, a cedilla) stands under a stem of its
    plain letter; cells is the font's {character: cell}. Ink there carries the stem down into the
    descender row, which is what a tail does: an a with its ogonek under the right stem reads as q.
    A pixel count cannot tell, as such a pair may differ in several pixels and still read alike."""
    baseline = max(y for _x, y in ink("x")[1])
    found, seen = [], set()
    for c in sorted(cells, key=lambda c: (not c.islower(), c)):
        parts = unicodedata.normalize("NFD", c)
        cell, pixels = ink(c)
        if cell in seen or not ("\u0327" in parts or "\u0328" in parts):
            continue
        seen.add(cell)
        base = parts[0]
        plain = ink(base)[1]
        below = {x for x, y in pixels - plain if y > baseline}
        carried = sorted(below & stem_columns(plain, baseline))
        if carried:
            found.append("%r (U+%04X) has its mark below the baseline under the stem of %r (column %s): it reads as a tail"
                         % (c, ord(c), base, ", ".join(str(x) for x in carried)))
    return found


def _language_letters(texts, language):
    return sorted({c for by_language in texts.values() for c in by_language.get(language, "") if c.isalnum()})


def _close_pairs(letters, ink, least, label):
    found = []
    for i, a in enumerate(letters):
        for b in letters[i + 1:]:
            (cell_a, ink_a), (cell_b, ink_b) = ink(a), ink(b)
            if cell_a is None or cell_b is None or cell_a == cell_b:
                continue
            differ = len(ink_a ^ ink_b)
            need = least
            plain_a, plain_b = plain_letter(a), plain_letter(b)
            if plain_a and plain_b and plain_a[0] == plain_b[0]:
                need = max(least, MIN_MARK_DIFFERENCE)  # one letter under two marks
            if differ < need:
                found.append("%s: %r and %r differ in %d pixel(s), fewer than %d" % (label, a, b, differ, need))
    return found


def problems(texts, ink):
    """Every capital word whose accented letter breaks the capitals' top, and every pair of letters
    of one language drawn nearly alike, as 'key [language]: ...' lines; texts is
    {key: {language: text}}."""
    found = []
    _cell, capital = ink("X")
    cap_top = min(y for _x, y in capital)
    baseline = max(y for _x, y in capital)
    for key, by_language in texts.items():
        for language, text in by_language.items():
            for word in capital_words(text):
                for c in sorted({c for c in word if not c.isascii()}):
                    pixels = ink(c)[1]
                    top = min((y for _x, y in pixels), default=baseline + 1)
                    if abs(top - cap_top) > CAPITAL_TOP_SLACK or not body_height(pixels, baseline):
                        found.append("%s [%s]: %r in %r reaches row %d, the capitals' top is row %d"
                                     % (key, language, c, word, top, cap_top))
    for language in text_fit.LANGUAGES:
        found += _close_pairs(_language_letters(texts, language), ink, MIN_PIXEL_DIFFERENCE, "[%s]" % language)
    return found


def initial_capital_problems(texts, ink):
    """Every accented capital that draws its small letter's cell and leads lower-case text ("Édition",
    "À l'été"), where it reads as a small letter; an all-capital word keeps the small letter as the
    lesser cost. texts is {key: {language: text}}."""
    found = []
    for key, by_language in texts.items():
        for language, text in by_language.items():
            letters = [(i, c) for i, c in enumerate(text) if c.isalpha()]
            for (i, c), (_j, after) in zip(letters, letters[1:]):
                if not c.isascii() and c.isupper() and after.islower() and ink(c)[0] == ink(c.lower())[0]:
                    word = _LETTERS.match(text, i).group(0)
                    found.append("%s [%s]: %r in %r draws its small letter before lower-case letters"
                                 % (key, language, c, word))
    return found


def blackletter_problems(ink):
    """Every pair of the blackletter font's letters and digits drawn nearly alike."""
    return _close_pairs(sorted(BLACKLETTER_ALPHABET), ink, MIN_BLACKLETTER_DIFFERENCE, "[German]")


def all_texts(repo):
    """The game's texts and the engine's own, {key: {language: text}}."""
    texts = dict(text_fit.read_texts(os.path.join(repo, text_fit.TEXTS_SOURCE)))
    engine = os.path.join(repo, text_fit.ENGINE_TEXTS_SOURCE)
    if os.path.isfile(engine):
        texts.update({"engine " + k: v for k, v in text_fit.read_engine_texts(engine).items()})
    return texts


def _sheet_ink(cat, name):
    res = cat.resources.get(name)
    if not res or res[0] != "font" or cat.root is None:
        return None, None
    _kind, rel, entry, _size = res
    with Image.open(os.path.join(cat.root, rel[: -len(".json")] + ".png")) as sheet:
        return font_ink(sheet.copy(), entry), entry


def check(report, cat, repo):
    """Runs the checks on the catalogue's terminal and blackletter fonts with the game's texts."""
    ink, entry = _sheet_ink(cat, text_fit.FONT)
    game_texts = os.path.join(repo, text_fit.TEXTS_SOURCE)
    if ink is not None and os.path.isfile(game_texts):
        # The engine's own texts stay as written ("\u010ce\u0161tina"); the game's are worded around it.
        leading = initial_capital_problems(text_fit.read_texts(game_texts), ink)
        cells = font_glyphs(entry)
        shapes = shared_cell_problems(cells, ink) + mark_below_problems(cells, ink)
        for problem in shapes + problems(all_texts(repo), ink) + leading:
            report.error(text_fit.FONT, problem)
    ink, _entry = _sheet_ink(cat, BLACKLETTER)
    if ink is not None:
        for problem in blackletter_problems(ink):
            report.error(BLACKLETTER, problem)
