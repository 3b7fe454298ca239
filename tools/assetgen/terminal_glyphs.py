"""The terminal font's accented cells: small letters built on the font's own ASCII letters.

The engine draws a lowercase accented letter from its capital's cell, so one drawing serves both.
Nearly all of them stand in running text, so the drawing is the small letter: the ASCII letter's
own body, on its baseline and x-height, with the mark above it (rows 1..2, row 3 empty between
mark and body) or a hook in the descender row. In the few all-capital words such a letter's mark
reaches the capitals' top row, or one row over it, so the word keeps an even top and only the
body is small. A cell that serves no small letter keeps its own character (Ÿ, ×).

Two marks that one language sets over one letter differ in at least three pixels (the glyph check
holds them to it): a mark is two to five pixels, and two marks that share all but a pixel or two
(an acute inside a dot, a tilde that is a double acute) read as one at the window's scale.
"""
import unicodedata

ROWS = 9
ASCII_TOP = 1  # the row where the source font's 8-row cells start
X_TOP = 4  # the x-height's top row
BASELINE = 7
MARK_TOP = 1  # the upper of a mark's two rows; the lower one is MARK_TOP + 1
BELOW = 8  # the descender row, where hooks go

# Marks above, as (dx, dy) from the body's left column and MARK_TOP. EVEN serves a body an even
# number of columns wide, ODD one an odd number, centred on its middle column minus one.
MARKS_EVEN = {
    "acute": [(2, 0), (3, 0), (1, 1)],
    "grave": [(0, 0), (1, 0), (2, 1)],
    "circumflex": [(1, 0), (2, 0), (0, 1), (3, 1)],
    "caron": [(0, 0), (3, 0), (1, 1), (2, 1)],
    "diaeresis": [(0, 1), (3, 1)],
    "dot": [(1, 0), (2, 0), (1, 1), (2, 1)],
    "ring": [(2, -1), (1, 0), (3, 0), (2, 1)],
    "double acute": [(1, 0), (3, 0), (0, 1), (2, 1)],
    "tilde": [(1, 0), (2, 0), (4, 0), (0, 1), (3, 1)],
    "macron": [(0, 1), (1, 1), (2, 1), (3, 1)],
    "breve": [(0, 0), (3, 0), (0, 1), (1, 1), (2, 1), (3, 1)],
}
MARKS_ODD = {
    "acute": [(1, 0), (2, 0), (0, 1)],
    "grave": [(0, 0), (1, 0), (2, 1)],
    "circumflex": [(1, 0), (0, 1), (2, 1)],
    "caron": [(0, 0), (2, 0), (1, 1)],
    "diaeresis": [(0, 1), (2, 1)],
    "dot": [(1, 0), (1, 1)],
    "ring": [(1, -1), (0, 0), (2, 0), (1, 1)],
    "double acute": [(1, 0), (3, 0), (0, 1), (2, 1)],
    "tilde": [(0, 0), (1, 0), (3, 0), (-1, 1), (2, 1)],
    "macron": [(0, 1), (1, 1), (2, 1)],
    "breve": [(0, 0), (2, 0), (0, 1), (1, 1), (2, 1)],
}
COMBINING = {
    "0300": "grave", "0301": "acute", "0302": "circumflex", "0303": "tilde", "0304": "macron",
    "0306": "breve", "0307": "dot", "0308": "diaeresis", "030A": "ring", "030B": "double acute",
    "030C": "caron", "0327": "cedilla", "0328": "ogonek",
}
MARKS_BELOW = ("cedilla", "ogonek")
# Letters whose cedilla is written as a comma below the baseline.
COMMA_BELOW = {"g", "k", "l", "n", "r"}

# Cells that no ASCII letter and mark can build, drawn whole (9 rows, columns 0..5). The ascender
# letters carry their caron as an apostrophe beside the stem, as they are printed.
WHOLE = {
    "\u00d7": [".", ".", ".", ".#..#.", "..##..", "..##..", ".#..#.", ".", "."],  # ×
    "\u0178": [".#...#", ".", ".#...#", ".#...#", "..#.#.", "...#..", "...#..", "...#..", "."],  # Ÿ
    "\u00df": [".", ".", "..##..", ".#..#.", ".#.#..", ".#..#.", ".#..#.", ".#.#..", "."],  # ß
    "\u00e6": [".", ".", ".", ".", ".##.#.", "...#.#", ".#.##.", "..#.##", "."],  # æ
    "\u00f0": [".", ".", "..#.#.", "...#..", "..###.", ".#..#.", ".#..#.", "..##..", "."],  # ð
    "\u00f8": [".", ".", ".", ".", "..###.", ".#.##.", ".##.#.", ".###..", "."],  # ø
    "\u00fe": [".", ".", ".#....", ".#....", ".###..", ".#..#.", ".#..#.", ".###..", ".#...."],  # þ
    "\u010f": [".", ".", "...#.#", "...#.#", "..##..", ".#.#..", ".#.#..", "..##..", "."],  # ď
    "\u0111": [".", ".", "....#.", "...###", "..###.", ".#..#.", ".#..#.", "..###.", "."],  # đ
    "\u0125": [".#....", "#.#...", ".", ".#....", ".###..", ".#..#.", ".#..#.", ".#..#.", "."],  # ĥ
    "\u0127": [".", ".", ".#....", "###...", ".###..", ".#..#.", ".#..#.", ".#..#.", "."],  # ħ
    "\u0131": [".", ".", ".", ".", "..##..", "...#..", "...#..", "..###.", "."],  # ı
    "\u0133": [".", ".", ".#..#.", ".", ".#..#.", ".#..#.", ".#..#.", ".##.#.", "...#.."],  # ĳ
    "\u0135": [".", "...#..", "..#.#.", ".", "...##.", "....#.", "....#.", "..#.#.", "...#.."],  # ĵ
    "\u0138": [".", ".", ".", ".", ".#..#.", ".###..", ".#..#.", ".#..#.", "."],  # ĸ
    "\u013a": ["....#.", "...#..", ".", "..##..", "...#..", "...#..", "...#..", "....##", "."],  # ĺ
    "\u013e": [".", ".", "..##.#", "...#.#", "...#..", "...#..", "...#..", "....##", "."],  # ľ
    "\u0140": [".", ".", "..##..", "...#..", "...#..", "...#.#", "...#..", "....##", "."],  # ŀ
    # ł: the stem of l, crossed by a stroke rising to the right; a t has a level bar.
    "\u0142": [".", ".", "..##..", "...#..", "...##.", "..##..", "...#..", "....##", "."],  # ł
    "\u0149": [".", ".", ".#....", ".#....", "..###.", "..#..#", "..#..#", "..#..#", "."],  # ŉ
    "\u014b": [".", ".", ".", ".", ".###..", ".#..#.", ".#..#.", ".#..#.", "...##."],  # ŋ
    "\u0153": [".", ".", ".", ".", "..#.#.", ".#.#.#", ".#.##.", "..#.##", "."],  # œ
    "\u0165": [".", ".", "..#.#.", "..#.#.", ".###..", "..#...", "..#.#.", "...#..", "."],  # ť
    "\u0167": [".", ".", "..#...", ".###..", "..#...", ".###..", "..#.#.", "...#..", "."],  # ŧ
    "\u017f": [".", ".", "...##.", "..#...", "..#...", "..#...", "..#...", "..#...", "."],  # ſ
}


def _blank():
    return [["."] * 6 for _ in range(ROWS)]


def _ink(cell, x, y):
    if 0 <= x < 6 and 0 <= y < ROWS:
        cell[y][x] = "#"


def _ink_ogonek(cell, corner):
    """The ogonek as a hook off the foot's right end (column corner), never under it: ink there
    would carry a right stem down into the descender row and turn a into q. It hangs a pixel
    down and to the right of the corner and runs on to the right where the cell has room (e),
    else it steps out along the baseline first (a, u, whose foot reaches the last column but one)."""
    if corner + 2 < 6:
        _ink(cell, corner + 1, BELOW)
        _ink(cell, corner + 2, BELOW)
    else:
        _ink(cell, corner + 1, BASELINE)
        _ink(cell, corner + 1, BELOW)


def decompose(ch):
    """(base letter, [mark names]) of an accented letter, or None when it has no simple form."""
    parts = unicodedata.decomposition(ch).split()
    if len(parts) != 2 or parts[0].startswith("<") or parts[1] not in COMBINING:
        return None
    inner = chr(int(parts[0], 16))
    marks = [COMBINING[parts[1]]]
    nested = decompose(inner)
    if nested:
        inner, more = nested
        marks = more + marks
    return inner, marks


def drawn_letter(chars):
    """Of the characters the engine draws from one cell, the one the cell shows: the small letter
    when there is one, else the character itself."""
    small = [c for c in chars if c.islower()]
    return (small or sorted(chars))[0]


def _body(ascii_rows, base):
    """The ASCII letter's pixels without what stands above its x-height (the dot of i and j)."""
    rows = ascii_rows(base)
    keep_top = X_TOP if base in "ij" else 0
    return {(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "#" and y >= keep_top}


def cell_rows(ch, ascii_rows):
    """The rows of 6 columns that draw ch, or None for a character this table does not draw.

    ascii_rows(c) gives the rows of the font's ASCII cell of c, so that an accented letter has the
    very body of its plain letter.
    """
    if ch in WHOLE:
        return [r.ljust(6, ".") for r in WHOLE[ch]]
    found = decompose(ch)
    if not found or not ("a" <= found[0] <= "z"):
        return None
    base, marks = found
    pixels = _body(ascii_rows, base)
    if any(y < X_TOP for _x, y in pixels) and any(m not in MARKS_BELOW for m in marks):
        return None  # an ascender under a mark: drawn whole
    cell = _blank()
    for x, y in pixels:
        _ink(cell, x, y)
    xs = [x for x, y in pixels if X_TOP <= y <= BASELINE]
    left, width = min(xs), max(xs) - min(xs) + 1
    foot = [x for x, y in pixels if y == BASELINE]
    for mark in marks:
        if mark == "cedilla" and base in COMMA_BELOW:
            _ink(cell, left + width // 2, BELOW)
        elif mark == "cedilla":
            _ink(cell, min(foot), BELOW)
            _ink(cell, min(foot) - 1, BELOW)
        elif mark == "ogonek":
            _ink_ogonek(cell, max(foot))
        elif width % 2 == 0:
            for dx, dy in MARKS_EVEN[mark]:
                _ink(cell, left + (width - 4) // 2 + dx, MARK_TOP + dy)
        else:
            for dx, dy in MARKS_ODD[mark]:
                _ink(cell, left + width // 2 - 1 + dx, MARK_TOP + dy)
    return ["".join(r) for r in cell]
