"""The terminal font's accented cells: capitals five rows tall under compact marks.

The engine draws a lowercase accented letter from its capital's cell, so one drawing serves both
an all-capital menu item and running text. A body as short as the x-height reads as a small
letter inside a capital word ("KILéPéS"), and a mark that touches its letter turns shapes into
others (U with an acute into an O). So the cell is nine rows: the ASCII cells stand on rows 1..8
(capitals 2..7, x-height 4..7, descenders 8), a mark above takes rows 0..1, row 2 stays empty,
and the body takes rows 3..7, one row under the capitals and one over the x-height: among
capitals it reads as a capital, among small letters as the same letter set a little large. A
hook below takes row 8; a letter with only a hook keeps the same body, so all the accented letters
of a word stand alike. Column 0 stays empty as the gap to the previous character.
"""
import unicodedata

ROWS = 9
ASCII_TOP = 1  # the row where the source font's 8-row cells start
BODY_TOP = 3  # first row of a body under a mark
BELOW = 8  # the row of a hook below

# Capitals five rows tall; '#' is ink. Widths 3 to 5, drawn from column 1 (width 3 from column 2,
# like the ASCII I and T, so a narrow letter keeps its place in the row). C stays open on the
# right, so that C and O with the same mark do not differ by a single pixel.
CAPITALS = {
    "A": [".##.", "#..#", "####", "#..#", "#..#"],
    "C": [".###", "#...", "#...", "#...", ".###"],
    "D": ["###.", "#..#", "#..#", "#..#", "###."],
    "E": ["####", "#...", "###.", "#...", "####"],
    "G": [".###", "#...", "#.##", "#..#", ".###"],
    "H": ["#..#", "#..#", "####", "#..#", "#..#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "J": ["..##", "...#", "...#", "#..#", ".##."],
    "K": ["#..#", "#.#.", "##..", "#.#.", "#..#"],
    "L": ["#...", "#...", "#...", "#...", "####"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "O": [".##.", "#..#", "#..#", "#..#", ".##."],
    "R": ["###.", "#..#", "###.", "#.#.", "#..#"],
    "S": [".###", "#...", ".##.", "...#", "###."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#..#", "#..#", "#..#", "#..#", ".##."],
    "W": ["#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "Y": ["#...#", ".#.#.", "..#..", "..#..", "..#.."],
    "Z": ["####", "..#.", ".#..", "#...", "####"],
}

# Marks above, (dx, row) pixels in rows 0..1 over a body four wide; for odd widths dx counts from
# the middle column minus one. A dot and a ring are both a 2x2 blot: no letter carries both.
MARKS_EVEN = {
    "grave": [(1, 0), (2, 1)],
    "acute": [(2, 0), (1, 1)],
    "circumflex": [(1, 0), (2, 0), (0, 1), (3, 1)],
    "tilde": [(1, 0), (3, 0), (0, 1), (2, 1)],
    "macron": [(0, 1), (1, 1), (2, 1), (3, 1)],
    "breve": [(0, 0), (3, 0), (1, 1), (2, 1)],
    "dot": [(1, 0), (2, 0), (1, 1), (2, 1)],
    "diaeresis": [(0, 1), (3, 1)],
    "ring": [(1, 0), (2, 0), (1, 1), (2, 1)],
    "double acute": [(1, 0), (3, 0), (0, 1), (2, 1)],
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
    "ring": [(1, 0), (0, 1), (2, 1)],
    "double acute": [(1, 0), (3, 0), (0, 1), (2, 1)],
    "caron": [(0, 0), (2, 0), (1, 1)],
}
COMBINING = {
    "0300": "grave", "0301": "acute", "0302": "circumflex", "0303": "tilde", "0304": "macron",
    "0306": "breve", "0307": "dot", "0308": "diaeresis", "030A": "ring", "030B": "double acute",
    "030C": "caron", "0327": "cedilla", "0328": "ogonek",
}
MARKS_BELOW = ("cedilla", "ogonek")
# Hooks in the row below, as dx from the letter's left column.
HOOKS = {"ogonek": [2, 3], "cedilla": [1, 2]}
# Letters whose cedilla is written as a comma below the baseline.
COMMA_BELOW = {"G", "K", "L", "N", "R"}

# Cells that no base letter and mark can build, drawn whole (9 rows, columns 0..5).
WHOLE = {
    "\u00c6": [".", ".", "..####", ".#.#..", "#..###", "####..", "#..#..", "#..###", "."],  # Æ
    "\u00d0": [".", ".", ".###..", ".#..#.", "###.#.", ".#..#.", ".#..#.", ".###..", "."],  # Ð
    "\u00d7": [".", ".", ".", ".#..#.", "..##..", "..##..", ".#..#.", ".", "."],  # ×
    "\u00d8": [".", ".", "..##.#", ".#..#.", ".#.##.", ".##.#.", ".#..#.", "#.##..", "."],  # Ø
    "\u00de": [".", ".", ".#....", ".###..", ".#..#.", ".#..#.", ".###..", ".#....", "."],  # Þ
    "\u00df": [".", ".", "..##..", ".#..#.", ".#.#..", ".#..#.", ".#..#.", ".#.#..", "."],  # ß
    "\u0110": [".", ".", ".###..", ".#..#.", "###.#.", ".#..#.", ".#..#.", ".###..", "."],  # Đ
    "\u0126": [".", ".", ".#..#.", "######", ".#..#.", ".####.", ".#..#.", ".#..#.", "."],  # Ħ
    "\u0132": [".", ".", "#...#.", "#...#.", "#...#.", "#...#.", "#.#.#.", "#..#..", "."],  # Ĳ
    "\u0138": [".", ".", ".", ".", ".#..#.", ".#.#..", ".###..", ".#..#.", "."],  # ĸ
    "\u013f": [".", ".", ".#....", ".#....", ".#.#..", ".#....", ".#....", ".####.", "."],  # Ŀ
    # Ł and ł: a stem as tall as both L and l, crossed by a stroke rising to the right and
    # standing on a foot; a t has a level bar and turns right at its foot.
    "\u0141": [".", ".", ".#....", ".#....", ".#.#..", ".##...", "##....", ".####.", "."],  # Ł
    "\u0149": [".", ".", "#.....", "#.....", ".###..", ".#..#.", ".#..#.", ".#..#.", "."],  # ŉ
    "\u014a": [".", ".", ".#..#.", ".##.#.", ".#.##.", ".#..#.", ".#..#.", ".#..#.", "...#.."],  # Ŋ
    "\u0152": [".", ".", "..####", ".#.#..", ".#.###", ".#.#..", ".#.#..", "..####", "."],  # Œ
    "\u0166": [".", ".", "..###.", "...#..", "..###.", "...#..", "...#..", "...#..", "."],  # Ŧ
    "\u017f": [".", ".", "...##.", "..#...", "..#...", "..#...", "..#...", "..#...", "."],  # ſ
    # Slovak L with caron keeps its caron as an apostrophe beside the stem.
    "\u013d": [".", ".", ".#..#.", ".#..#.", ".#....", ".#....", ".#....", ".####.", "."],  # Ľ
}


def _blank():
    return [["."] * 6 for _ in range(ROWS)]


def _ink(cell, x, y):
    if 0 <= x < 6 and 0 <= y < ROWS:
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
    """The rows of 6 columns that draw ch, or None for a character this table does not draw."""
    if ch in WHOLE:
        return [r.ljust(6, ".") for r in WHOLE[ch]]
    found = decompose(ch)
    if not found or found[0] not in CAPITALS:
        return None
    base, marks = found
    letter = CAPITALS[base]
    width = len(letter[0])
    left = 2 if width == 3 else 1
    cell = _blank()
    for y, row in enumerate(letter):
        for x, c in enumerate(row):
            if c == "#":
                _ink(cell, left + x, BODY_TOP + y)
    for mark in marks:
        if mark == "cedilla" and base in COMMA_BELOW:
            _ink(cell, left + 1, BELOW)
        elif mark in MARKS_BELOW:
            for dx in HOOKS[mark]:
                _ink(cell, left + dx, BELOW)
        elif width == 4:
            for dx, y in MARKS_EVEN[mark]:
                _ink(cell, left + dx, y)
        else:
            for dx, y in MARKS_ODD[mark]:
                _ink(cell, left + (width - 3) // 2 + dx, y)
    return ["".join(r) for r in cell]
