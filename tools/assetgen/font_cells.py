"""Where the engine finds each character's glyph in a font description: the runs of cells a
description may give and the order in which the loader fills them. The font generator places its
glyphs by this, and the validator and the glyph checks read fonts through it."""

ASCII_RUNS = [("specialsA.offset", 32, 16), ("digits.offset", 48, 10), ("specialsB.offset", 58, 7),
              ("letters.offset", 65, 26), ("specialsC.offset", 91, 6), ("small.letters.offset", 97, 26),
              ("specialsD.offset", 123, 4)]

PAIR_RUNS = [("letters.pl.offset", "\u0104\u0106\u0118\u0141\u0143\u00d3\u015a\u0179\u017b"),
             ("small.letters.pl.offset", "\u0105\u0107\u0119\u0142\u0144\u00f3\u015b\u017a\u017c"),
             ("letters.de.offset", "\u00c4\u00cb\u00d6\u00dc\u00df"), ("small.letters.de.offset", "\u00e4\u00eb\u00f6\u00fc\u00df"),
             ("letters.it.offset", "\u00c0\u00c8\u00c9\u00cc\u00d2\u00d9"), ("small.letters.it.offset", "\u00e0\u00e8\u00e9\u00ec\u00f2\u00f9")]

BLOCK_RUNS = [("letters.utf8c3.offset", 0xC0, 32), ("letters.utf8c4.offset", 0x100, 64), ("letters.utf8c5.offset", 0x140, 64)]

# (small letter, capital whose cell it takes) after each block run has filled its cells.
BLOCK_SMALL_LETTERS = {
    "letters.utf8c3.offset": [(c, c - 0x20) for c in range(0xE0, 0x100)],
    "letters.utf8c4.offset": [(c, c - 1) for c in range(0x101, 0x138, 2)] + [(c, c - 1) for c in (0x13A, 0x13C, 0x13E)],
    "letters.utf8c5.offset": [(c, c - 1) for c in (0x142, 0x144, 0x146, 0x148)] + [(c, c - 1) for c in range(0x14B, 0x178, 2)]
    + [(c, c - 1) for c in (0x17A, 0x17C, 0x17E)],
}

def _place_run(cells, e, key, chars):
    """Gives chars their cells side by side from the run's offset, when the font has that run."""
    o = e.get(key)
    if isinstance(o, dict):
        for i, c in enumerate(chars):
            cells[c] = (o["x"] + i * e["char.size"]["width"], o["y"])
    return isinstance(o, dict)

def _share(cells, small, capital):
    """The small letter draws whatever its capital draws, also the blank corner cell."""
    if capital in cells:
        cells[small] = cells[capital]
    else:
        cells.pop(small, None)

def font_glyphs(e):
    """Maps every character the font defines to its cell origin, in the loader's fill order.

    Later runs overwrite earlier ones, and each block run hands most of its small letters the
    cell of their capital, so a lowercase accented letter draws its capital's cell. A character
    missing from the result draws the texture's corner cell (0, 0).
    """
    cells = {}
    _place_run(cells, e, "letters.offset", [chr(65 + i) for i in range(26)])
    if not _place_run(cells, e, "small.letters.offset", [chr(97 + i) for i in range(26)]) and "letters.offset" in e:
        for i in range(26):
            cells[chr(97 + i)] = cells[chr(65 + i)]
    for key, first, count in ASCII_RUNS:
        if key not in ("letters.offset", "small.letters.offset"):
            _place_run(cells, e, key, [chr(first + i) for i in range(count)])
    for capitals, small in zip(PAIR_RUNS[0::2], PAIR_RUNS[1::2]):
        if _place_run(cells, e, *capitals) and small[0] not in e:
            _place_run(cells, e, capitals[0], small[1])
        _place_run(cells, e, *small)
    for key, first, count in BLOCK_RUNS:
        if _place_run(cells, e, key, [chr(first + i) for i in range(count)]):
            for small, capital in BLOCK_SMALL_LETTERS[key]:
                _share(cells, chr(small), chr(capital))
    _share(cells, "\u0140", "\u013f")
    return cells

def engine_cell(cells, ch):
    """The cell the engine draws for one character, or None for a character it skips without a column."""
    code = ord(ch)
    if code < 0x80 or 0xC0 <= code <= 0x17F:
        return cells.get(ch, (0, 0))
    return None
