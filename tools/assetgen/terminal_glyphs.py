"""The accented cells of the terminal font, composed as small capitals with their marks.

The engine draws a lowercase accented letter from its capital's cell, so one drawing serves both
cases. A small capital sits on the lowercase x-height (rows 3..6 of the 6x8 cell), which keeps
mixed-case words even; marks above use rows 0..1 (a ring reaches row 2), marks below use row 7.
Every cell is drawn in the columns 1..4 (1..5 for the wide letters), leaving column 0 as the gap
to the previous character.
"""
import unicodedata

X_TOP = 3  # first row of a small capital

# Small capitals, four rows each; '#' is ink. Width 3, 4 or 5.
SMALL_CAPS = {
    "A": [".##.", "#..#", "####", "#..#"],
    "C": [".###", "#...", "#...", ".###"],
    "D": ["###.", "#..#", "#..#", "###."],
    "E": ["####", "###.", "#...", "####"],
    "G": [".###", "#...", "#.##", ".###"],
    "H": ["#..#", "####", "#..#", "#..#"],
    "I": ["###", ".#.", ".#.", "###"],
    "J": ["...#", "...#", "#..#", ".##."],
    "K": ["#..#", "#.#.", "###.", "#..#"],
    "L": ["#...", "#...", "#...", "####"],
    "N": ["#..#", "##.#", "#.##", "#..#"],
    "O": [".##.", "#..#", "#..#", ".##."],
    "R": ["###.", "#..#", "###.", "#..#"],
    "S": [".###", "##..", "..##", "###."],
    "T": ["###", ".#.", ".#.", ".#."],
    "U": ["#..#", "#..#", "#..#", ".##."],
    "W": ["#...#", "#...#", "#.#.#", ".#.#."],
    "Y": ["#.#", "#.#", ".#.", ".#."],
    "Z": ["####", "..#.", ".#..", "####"],
}

# Marks above as (dx, row) pixels, for letters four wide and for letters of odd width (3 or 5,
# where dx counts from the letter's middle column minus one).
MARKS_EVEN = {
    "grave": [(1, 0), (2, 1)],
    "acute": [(2, 0), (1, 1)],
    "circumflex": [(2, 0), (1, 1), (3, 1)],
    "tilde": [(1, 0), (3, 0), (0, 1), (2, 1)],
    "macron": [(0, 1), (1, 1), (2, 1), (3, 1)],
    "breve": [(0, 0), (3, 0), (1, 1), (2, 1)],
    "dot": [(1, 0), (2, 0), (1, 1), (2, 1)],
    "diaeresis": [(0, 1), (3, 1)],
    "ring": [(2, 0), (1, 1), (3, 1), (2, 2)],
    "double acute": [(2, 0), (4, 0), (1, 1), (3, 1)],
    "caron": [(1, 0), (3, 0), (2, 1)],
}
MARKS_ODD = {
    "grave": [(0, 0), (1, 1)],
    "acute": [(2, 0), (1, 1)],
    "circumflex": [(1, 0), (0, 1), (2, 1)],
    "tilde": [(0, 1), (1, 0), (2, 1), (3, 0)],
    "macron": [(0, 1), (1, 1), (2, 1)],
    "breve": [(0, 0), (2, 0), (1, 1)],
    "dot": [(1, 0), (1, 1)],
    "diaeresis": [(0, 1), (2, 1)],
    "ring": [(1, 0), (0, 1), (2, 1), (1, 2)],
    "double acute": [(1, 0), (3, 0), (0, 1), (2, 1)],
    "caron": [(0, 0), (2, 0), (1, 1)],
}
COMBINING = {
    "0300": "grave", "0301": "acute", "0302": "circumflex", "0303": "tilde", "0304": "macron",
    "0306": "breve", "0307": "dot", "0308": "diaeresis", "030A": "ring", "030B": "double acute",
    "030C": "caron", "0327": "cedilla", "0328": "ogonek",
}
# Marks below, (dx from the letter's left column, row): a hook that leaves the last row and turns.
HOOKS = {
    "ogonek": [(3, 7), (4, 7)],
    "cedilla": [(0, 7), (1, 7)],
}
# Letters whose cedilla is written as a comma below the baseline.
COMMA_BELOW = {"G", "K", "L", "N", "R"}

# Cells that no base letter and mark can build, drawn whole (8 rows, columns 0..5).
WHOLE = {
    "\u00c6": ["......", "......", "......", "..####", ".#.#..", ".####.", ".#.###", "......"],  # Æ
    "\u00d0": ["......", "......", "......", ".###..", "###.#.", ".#..#.", ".###..", "......"],  # Ð
    "\u00d7": ["......", "......", "......", ".#.#..", "..#...", ".#.#..", "......", "......"],  # ×
    "\u00d8": ["......", "......", "......", "..##.#", ".#..#.", ".#.##.", "#.##..", "......"],  # Ø
    "\u00de": ["......", "......", "......", ".#....", ".###..", ".#..#.", ".###..", ".#...."],  # Þ
    "\u00df": ["......", "..##..", ".#..#.", ".#.#..", ".#..#.", ".#..#.", ".#.#..", "......"],  # ß
    "\u0110": ["......", "......", "......", ".###..", "###.#.", ".#..#.", ".###..", "......"],  # Đ
    "\u0126": ["......", "......", "......", ".#..#.", "######", ".#..#.", ".#..#.", "......"],  # Ħ
    "\u0132": ["......", "......", "......", ".#...#", ".#...#", ".#.#.#", ".#..#.", "......"],  # Ĳ
    "\u0138": ["......", "......", "......", ".#..#.", ".#.#..", ".###..", ".#..#.", "......"],  # ĸ
    "\u013f": ["......", "......", "......", ".#....", ".#.#..", ".#....", ".####.", "......"],  # Ŀ
    "\u0141": ["......", "......", "......", ".#....", ".##...", "##....", ".####.", "......"],  # Ł
    "\u0149": ["......", ".#....", ".#....", "..#..#", "..##.#", "..#.##", "..#..#", "......"],  # ŉ
    "\u014a": ["......", "......", "......", ".#..#.", ".##.#.", ".#.##.", ".#..#.", "...#.."],  # Ŋ
    "\u0152": ["......", "......", "......", "..####", ".#.#..", ".#.##.", "..####", "......"],  # Œ
    "\u0166": ["......", "......", "......", ".###..", "..#...", ".###..", "..#...", "......"],  # Ŧ
    "\u017f": ["......", "...##.", "..#...", "..#...", "..#...", "..#...", "..#...", "......"],  # ſ
}
# Slovak L with caron and Czech D and T keep their caron as an apostrophe beside the letter.
APOSTROPHE = {
    "\u013d": ["......", "......", "...#..", ".#.#..", ".#....", ".#....", ".####.", "......"],  # Ľ
}


def _blank():
    return [["."] * 6 for _ in range(8)]


def _ink(cell, x, y):
    if 0 <= x < 6 and 0 <= y < 8:
        cell[y][x] = "#"


def decompose(ch):
    """(base letter, [mark names]) of an accented capital, or None when it has no simple form."""
    parts = unicodedata.decomposition(ch).split()
    if len(parts) != 2 or parts[0].startswith("<"):
        return None
    inner = chr(int(parts[0], 16))
    marks = [COMBINING[parts[1]]]
    nested = decompose(inner)
    if nested:
        inner, more = nested
        marks = more + marks
    return inner, marks


def cell_rows(ch):
    """The 8 rows of 6 columns that draw ch, or None for a character this table does not draw."""
    if ch in WHOLE:
        return list(WHOLE[ch])
    if ch in APOSTROPHE:
        return list(APOSTROPHE[ch])
    found = decompose(ch)
    if not found or found[0] not in SMALL_CAPS:
        return None
    base, marks = found
    letter = SMALL_CAPS[base]
    width = len(letter[0])
    left = 1
    cell = _blank()
    for y, row in enumerate(letter):
        for x, c in enumerate(row):
            if c == "#":
                _ink(cell, left + x, X_TOP + y)
    for mark in marks:
        if mark in ("cedilla", "ogonek"):
            if mark == "cedilla" and base in COMMA_BELOW:
                _ink(cell, left + 1, 7)
                continue
            for dx, y in HOOKS[mark]:
                _ink(cell, left + dx, y)
            continue
        if width == 4:
            for dx, y in MARKS_EVEN[mark]:
                _ink(cell, left + dx, y)
        else:
            for dx, y in MARKS_ODD[mark]:
                _ink(cell, left + (width - 3) // 2 + dx, y)
    return ["".join(r) for r in cell]
