"""The three bitmap fonts: terminal text, outlined status digits and the blackletter dossier font."""

from PIL import Image, ImageDraw, ImageFont

from . import fraktur_glyphs, pixel, terminal_glyphs
from .font_cells import engine_cell, font_glyphs
from .screen_facts import DOSSIER_LINES

MISC_FIXED = "/usr/share/fonts/X11/misc/5x8.pcf.gz"

# ASCII cells drawn here instead of taken from the source font: its period is a small cross,
# which reads as a plus sign once the window is scaled up; this one matches the colon's dots.
TERMINAL_ASCII = {
    ".": ["......", "......", "......", "......", "......", "......", "..##..", "..##..", "......"],
    # The source font's l is its I without one serif pixel: a tail turns it into a letter of its own,
    # apart from I and 1 in "World War II" or "V1".
    "l": ["......", "......", "..##..", "...#..", "...#..", "...#..", "...#..", "....##", "......"],
}

# Status digits: white body, dark 1-pixel outline added by the generator; 8x11 cells.
BIG_DIGITS = {
    "0": [" wwww ", "ww  ww", "ww  ww", "ww  ww", "ww  ww", "ww  ww", "ww  ww", "ww  ww", " wwww "],
    "1": ["  ww  ", " www  ", "wwww  ", "  ww  ", "  ww  ", "  ww  ", "  ww  ", "  ww  ", "wwwwww"],
    "2": [" wwww ", "ww  ww", "    ww", "   ww ", "  ww  ", " ww   ", "ww    ", "ww    ", "wwwwww"],
    "3": ["wwwww ", "    ww", "    ww", "  www ", "    ww", "    ww", "    ww", "    ww", "wwwww "],
    "4": ["   ww ", "  www ", " wwww ", "ww ww ", "ww ww ", "wwwwww", "   ww ", "   ww ", "   ww "],
    "5": ["wwwwww", "ww    ", "ww    ", "wwwww ", "    ww", "    ww", "    ww", "ww  ww", " wwww "],
    "6": [" wwww ", "ww    ", "ww    ", "wwwww ", "ww  ww", "ww  ww", "ww  ww", "ww  ww", " wwww "],
    "7": ["wwwwww", "    ww", "    ww", "   ww ", "   ww ", "  ww  ", "  ww  ", "  ww  ", "  ww  "],
    "8": [" wwww ", "ww  ww", "ww  ww", " wwww ", "ww  ww", "ww  ww", "ww  ww", "ww  ww", " wwww "],
    "9": [" wwww ", "ww  ww", "ww  ww", "ww  ww", " wwwww", "    ww", "    ww", "    ww", " wwww "],
}

ASCII_RUNS = [  # (description key, first code, last code)
    ("specialsA.offset", 32, 47),
    ("digits.offset", 48, 57),
    ("specialsB.offset", 58, 64),
    ("letters.offset", 65, 90),
    ("specialsC.offset", 91, 96),
    ("small.letters.offset", 97, 122),
    ("specialsD.offset", 123, 126),
]
BLOCK_RUNS = [("letters.utf8c3.offset", 0xC0, 32), ("letters.utf8c4.offset", 0x100, 64), ("letters.utf8c5.offset", 0x140, 64)]
GERMAN_CAPITALS = "\u00c4\u00cb\u00d6\u00dc\u00df"
GERMAN_SMALL = "\u00e4\u00eb\u00f6\u00fc\u00df"


def _glyph(font, ch, w, h, dx, dy):
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    d.text((dx, dy), ch, font=font, fill=255)
    return img


def _white(mask):
    out = Image.new("RGBA", mask.size, (0, 0, 0, 0))
    out.putdata([(255, 255, 255, 255) if v >= 128 else (0, 0, 0, 0) for v in mask.getdata()])
    return out


def _cell_from_map(rows):
    """A glyph cell from '#'-and-'.' rows, in the pure white that every tint multiplies."""
    img = Image.new("RGBA", (len(rows[0]), len(rows)), (0, 0, 0, 0))
    px = img.load()
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                px[x, y] = (255, 255, 255, 255)
    return img


def terminal_font():
    """Returns (image, description entry) of the 6x9 terminal font.

    Row 0 holds ASCII 32..126, one pixel row under the cell's top (terminal_glyphs tells why);
    rows 1..3 the three accented blocks. Only the block cells the engine draws from are filled: a
    lowercase letter of a block shares its capital's cell, so the cells at the lowercase
    positions stay empty.
    """
    font = ImageFont.truetype(MISC_FIXED, 8)
    cw, ch = 6, terminal_glyphs.ROWS
    sheet = Image.new("RGBA", (95 * cw, 4 * ch), (0, 0, 0, 0))
    entry = {"name.id": "terminal.font", "char.size": {"width": cw, "height": ch}}
    for key, first, _last in ASCII_RUNS:
        entry[key] = {"x": (first - 32) * cw, "y": 0}
    for row, (key, _first, _count) in enumerate(BLOCK_RUNS, start=1):
        entry[key] = {"x": 0, "y": row * ch}
    for code in range(32, 127):
        c = chr(code)
        if c in TERMINAL_ASCII:
            g = _cell_from_map(TERMINAL_ASCII[c])
        else:
            g = _white(_glyph(font, c, cw, ch, 1, terminal_glyphs.ASCII_TOP))
        sheet.paste(g, ((code - 32) * cw, 0))
    cells = font_glyphs(entry)

    def ascii_rows(c):
        x0 = (ord(c) - 32) * cw
        return ["".join("#" if sheet.getpixel((x0 + x, y))[3] else "." for x in range(cw)) for y in range(ch)]

    for _key, first, count in BLOCK_RUNS:
        for c in (chr(first + i) for i in range(count)):
            if cells[c] != _own_cell(entry, c):
                continue  # a lowercase letter drawn from its capital's cell
            shown = terminal_glyphs.drawn_letter([d for d, cell in cells.items() if cell == cells[c]])
            rows = terminal_glyphs.cell_rows(shown, ascii_rows)
            if rows is None:
                raise ValueError("no drawing for the terminal font's cell of U+%04X" % ord(shown))
            sheet.paste(_cell_from_map(rows), cells[c])
    return sheet, entry


def _own_cell(entry, c):
    """Where the block run puts c before any small letter is handed its capital's cell."""
    for key, first, count in BLOCK_RUNS:
        if first <= ord(c) < first + count:
            o = entry[key]
            return (o["x"] + (ord(c) - first) * entry["char.size"]["width"], o["y"])
    return None


def big_outline_font():
    cw, ch = 8, 11
    sheet = pixel.canvas(11 * cw, ch)  # cell 0 stays blank for undefined characters
    for i in range(10):
        body = pixel.canvas(cw, ch)
        pixel.paste(body, pixel.parse([r.replace(" ", ".") for r in BIG_DIGITS[str(i)]]), 1, 1)
        sheet.paste(pixel.outline(body), ((i + 1) * cw, 0))
    entry = {"name.id": "big.outline.font", "char.size": {"width": cw, "height": ch}, "digits.offset": {"x": cw, "y": 0}}
    return sheet, entry


def _fraktur_cell(ch, cw, chh):
    """A blackletter glyph centred in its cell, so narrow letters do not open gaps in a word."""
    rows = fraktur_glyphs.GLYPHS[ch]
    cell = Image.new("RGBA", (cw, chh), (0, 0, 0, 0))
    cell.paste(_cell_from_map(rows), ((cw - len(rows[0])) // 2, 0))
    return cell


def fraktur_font():
    """Row 0 holds ASCII 32..126, row 1 the German capitals and then the German small letters.

    The font draws only the dossier's fixed German lines, so it carries the German pair and no
    block runs: with blocks, the engine would draw the small umlauts from the capitals' cells.
    """
    cw, ch = 7, 10
    sheet = Image.new("RGBA", (95 * cw, 2 * ch), (0, 0, 0, 0))
    for code in range(33, 127):
        sheet.paste(_fraktur_cell(chr(code), cw, ch), ((code - 32) * cw, 0))
    for i, c in enumerate(GERMAN_CAPITALS + GERMAN_SMALL):
        sheet.paste(_fraktur_cell(c, cw, ch), (i * cw, ch))
    entry = {"name.id": "fraktur.font", "char.size": {"width": cw, "height": ch}}
    for key, first, _last in ASCII_RUNS:
        entry[key] = {"x": (first - 32) * cw, "y": 0}
    entry["letters.de.offset"] = {"x": 0, "y": ch}
    entry["small.letters.de.offset"] = {"x": 5 * cw, "y": ch}
    return sheet, entry


def build(tree):
    img, entry = terminal_font()
    terminal = (img, entry)
    tree.png("gfx/font/terminal.png", img)
    tree.json("gfx/font/terminal.json", {"group": "ui", "gfx": {"fonts": [entry]}})
    tree.review("terminal.font", img)
    img, entry = big_outline_font()
    big = (img, entry)
    tree.png("gfx/font/big.outline.png", img)
    tree.json("gfx/font/big.outline.json", {"group": "game", "gfx": {"fonts": [entry]}})
    tree.review("big.outline.font", img)
    img, entry = fraktur_font()
    review_samples(tree, terminal, big, (img, entry))
    tree.png("gfx/font/fraktur.png", img)
    tree.json("gfx/font/fraktur.json", {"group": "game", "gfx": {"fonts": [entry]}})
    tree.review("fraktur.font", img)


def sample(sheet, entry, line, tint=None):
    """Draws a line the way the engine does: each character's cell through the loader's glyph table;
    a character the engine has no table for draws nothing and takes no column."""
    cells = font_glyphs(entry)
    cw, chh = entry["char.size"]["width"], entry["char.size"]["height"]
    drawn = [cell for cell in (engine_cell(cells, c) for c in line) if cell is not None]
    out = Image.new("RGBA", (cw * len(drawn), chh), (0, 0, 0, 0))
    for i, (x, y) in enumerate(drawn):
        out.paste(sheet.crop((x, y, x + cw, y + chh)), (i * cw, 0))
    if tint:
        px = out.load()
        for yy in range(out.height):
            for xx in range(out.width):
                if px[xx, yy][3]:
                    r, g, b, a = px[xx, yy]
                    px[xx, yy] = (r * tint[0] // 255, g * tint[1] // 255, b * tint[2] // 255, a)
    return out


# One line per language of the game, in mixed case, with that language's accented letters.
LANGUAGE_SAMPLES = [
    "English: Keyboard Controls. Good luck, Agent Q-81!",
    "Polski: Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144. \u0141\u00f3d\u017a, \u015aroda, \u017bona, \u0179r\u00f3d\u0142o, \u0106ma, \u0104\u0118\u0143",
    "\u010ce\u0161tina: P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 \u00fap\u011bl \u010f\u00e1belsk\u00e9 \u00f3dy. \u0158\u00edjen, \u0160umava, \u00dater\u00fd",
    "Sloven\u010dina: K\u0155de\u013e \u010fat\u013eov u\u010d\u00ed ko\u0148a \u017era\u0165 k\u00f4ru. \u013dudia, \u00c4no, \u0139",
    "Magyar: \u00c1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p. Bevezet\u0151 kihagy\u00e1sa, \u0150r, \u00dcgy",
    "Italiano: Perch\u00e9 per\u00f2 cos\u00ec citt\u00e0? Pi\u00f9 caff\u00e8. \u00c8 gi\u00e0 l'ora",
    "Deutsch: Gr\u00f6\u00dfe, Stra\u00dfe, \u00c4rger, \u00d6l, \u00dcbung. Intro \u00fcberspringen",
    "Fran\u00e7ais: Gar\u00e7on, \u00e7a o\u00f9? \u00catre na\u00eff, l'\u00eele, c\u0153ur, No\u00ebl, \u00c0 bient\u00f4t, s\u00fbr",
    "Espa\u00f1ol: Espa\u00f1a, ni\u00f1o, acci\u00f3n, ping\u00fcino. \u00c1rbol, \u00c9xito, \u00d1and\u00fa",
]


def review_samples(tree, terminal, big, fraktur):
    """Text set in each font through its description, for the contact sheet."""
    img, entry = terminal
    lines = [sample(img, entry, s) for s in LANGUAGE_SAMPLES]
    block = Image.new("RGBA", (max(l.width for l in lines), 10 * len(lines)), (0, 0, 0, 0))
    for i, l in enumerate(lines):
        block.paste(l, (0, i * 10))
    tree.review("terminal.font, one line per language, drawn through the engine's glyph lookup", block)
    img, entry = big
    row = Image.new("RGBA", (200, 11), (0, 0, 0, 0))
    for i, (s, tint) in enumerate((("99", (255, 64, 64)), ("50", (255, 230, 80)), ("7", (90, 230, 90)), ("12", None), ("0", None))):
        row.alpha_composite(sample(img, entry, s, tint), (i * 40, 0))
    tree.review("big.outline.font sample", row)
    img, entry = fraktur
    page = Image.new("RGBA", (320, 84), (238, 236, 226, 255))
    for i, line in enumerate(DOSSIER_LINES):
        s = sample(img, entry, line, (20, 16, 24))
        page.alpha_composite(s, (160 - s.width // 2, 2 + 10 * i))
    tree.review("fraktur.font sample", page)
