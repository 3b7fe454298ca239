"""The two pictures of the controls slides: a keyboard with the keys the texts name lit up, and a
gamepad beside a joystick, drawn without words: the slide's texts, in the player's language, name
the controls.

Both keep the band above y 80 dark and calm: the slide's header and lines are drawn over it.
"""
from PIL import ImageFont

from . import pixel
from .pixel import canvas, col, outline, paste
from .sprites import dot, rect

TINY = "/usr/share/fonts/X11/misc/4x6.pcf.gz"
U = 16  # one key unit in pixels, gap included


def tiny_text(img, x, y, s, letter):
    """Labels in the public-domain 4x6 font (capitals five rows high)."""
    d = pixel.draw(img)
    d.fontmode = "1"
    d.text((x, y), s, font=ImageFont.truetype(TINY, 6), fill=col(letter))


def _backdrop():
    img = canvas(320, 200)
    pixel.vgradient(img, (0, 0, 320, 200), ["k", "1", "1", "2"])
    rect(img, (8, 80, 311, 80), "3")
    return img


# ---- keyboard --------------------------------------------------------------------------------------

# Rows of (label, width in units); None is a gap. Lit keys carry their label.
# ESC is half a unit wider than a letter key, as the legend's three capitals need, and stands half a
# unit from F1, as the function keys' groups stand apart.
KEY_ROWS = [
    [("ESC", 1.5), (None, 0.5), ("", 1), ("", 1), ("", 1), ("", 1), (None, 0.5), ("", 1), ("", 1), ("", 1), ("", 1),
     (None, 0.5), ("", 1), ("", 1), ("F11", 1), ("", 1)],
    [("", 1)] * 13 + [("", 2)],
    [("", 1.5)] + [("", 1)] * 9 + [("P", 1)] + [("", 1)] * 2 + [("", 1.5)],
    [("", 1.75)] + [("", 1)] * 11 + [("", 2.25)],
    [("SHIFT", 2.25)] + [("", 1)] * 10 + [("SHIFT", 2.75)],
    [("CTRL", 1.5), ("", 1), ("", 1.5), ("", 7), ("", 1.5), ("", 1), ("CTRL", 1.5)],
]
LIT = {"ESC", "F11", "P", "SHIFT", "CTRL", "UP", "DOWN", "LEFT", "RIGHT"}
ARROWS = {  # 5x3 arrow marks for the cursor keys
    "UP": ["..#..", ".###.", "#####"],
    "DOWN": ["#####", ".###.", "..#.."],
    "LEFT": ["..#", ".##", "###", ".##", "..#"],
    "RIGHT": ["#..", "##.", "###", "##.", "#.."],
}
# The tiny font's 1 stands on a three-pixel foot, which makes "F11" eleven pixels wide: a pixel too
# many for a one-unit key with a pixel of its face either side. On a key it is drawn without one.
NARROW = {"1": [".#", "##", ".#", ".#", ".#"]}
CELL = 4  # the tiny font's advance: a three-pixel capital and the gap after it
LIT_CAP, PLAIN_CAP = ("y", "Y", "O"), ("3", "4", "2")  # a key's face, its light above, its shade below


def _key(img, x, y, w, label):
    """One key: a raised cap with light above and shade below; lit keys are amber with a label."""
    lit = label in LIT
    face, light, shade = LIT_CAP if lit else PLAIN_CAP
    rect(img, (x, y, x + w - 1, y + 12), "k")
    rect(img, (x + 1, y, x + w - 2, y + 11), face)
    rect(img, (x + 1, y, x + w - 2, y), light)
    rect(img, (x + 1, y + 10, x + w - 2, y + 11), shade)
    if label in ARROWS:
        mark = ARROWS[label]
        mx, my = x + (w - len(mark[0])) // 2, y + (10 - len(mark)) // 2 + 1
        for j, row in enumerate(mark):
            for i, c in enumerate(row):
                if c == "#":
                    dot(img, mx + i, my + j, "k")
    elif label:
        widths = [len(NARROW[c][0]) if c in NARROW else CELL - 1 for c in label]
        lx = x + (w - sum(widths) - len(widths)) // 2 + 1
        for c, cw in zip(label, widths):
            if c in NARROW:
                for j, row in enumerate(NARROW[c]):
                    for i, p in enumerate(row):
                        if p == "#":
                            dot(img, lx + i, y + 3 + j, "k")
            else:
                tiny_text(img, lx, y + 3, c, "k")
            lx += cw + 1


def keyboard():
    img = _backdrop()
    left, top = 13, 87  # the case ends above the "<press>" prompt in the bottom right corner
    right, bottom = left + 15 * U + U // 2 + 3 * U - 2, top + 5 * U + 14
    # the case, lit from above
    rect(img, (left - 6, top - 6, right + 6, bottom + 5), "k")
    rect(img, (left - 5, top - 5, right + 5, bottom + 4), "2")
    rect(img, (left - 5, top - 5, right + 5, top - 5), "4")
    rect(img, (left - 5, bottom + 3, right + 5, bottom + 4), "1")
    for r, row in enumerate(KEY_ROWS):
        x = float(left)
        y = top + r * U + (0 if r == 0 else 2)
        for item in row:
            if item is None:
                x += U
                continue
            label, width = item
            if label is None:
                x += width * U
                continue
            _key(img, round(x), y, round(x + width * U) - round(x) - 2, label)
            x += width * U
    # the cursor block: six keys above, the arrows in an inverted T at the bottom
    bx = left + 15 * U + U // 2
    for r in (1, 2):
        for c in range(3):
            _key(img, bx + c * U, top + r * U + 2, U - 2, "")
    _key(img, bx + U, top + 4 * U + 2, U - 2, "UP")
    for c, label in enumerate(("LEFT", "DOWN", "RIGHT")):
        _key(img, bx + c * U, top + 5 * U + 2, U - 2, label)
    return img


# ---- gamepad and joystick ----------------------------------------------------------------------

def _ellipse(img, cx, cy, rx, ry, letter):
    for y in range(cy - ry, cy + ry + 1):
        for x in range(cx - rx, cx + rx + 1):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                dot(img, x, y, letter)


def _button(img, cx, cy, r, body, light, label, ink="k"):
    _ellipse(img, cx, cy, r + 1, r + 1, "k")
    _ellipse(img, cx, cy, r, r, body)
    for x in range(cx - r + 1, cx):
        dot(img, x, cy - r + 1 + (cx - x) // 3, light)
    tiny_text(img, cx - 1 - 2 * (len(label) - 1), cy - 2, label, ink)


def gamepad():
    pad = canvas(150, 90)
    # body: two grips joined by a bridge, shaded from the top
    for cx in (36, 114):
        _ellipse(pad, cx, 52, 34, 30, "3")
    rect(pad, (36, 24, 114, 78), "3")
    for y in range(22, 83):
        for x in range(150):
            if pad.getpixel((x, y))[3] and (y > 66 or pixel.BAYER4[y & 3][x & 3] < (y - 50) // 2):
                dot(pad, x, y, "2")
    rect(pad, (40, 24, 110, 25), "4")
    # d-pad on the left, analog stick below and between
    rect(pad, (22, 38, 44, 46), "k")
    rect(pad, (29, 31, 37, 53), "k")
    rect(pad, (23, 39, 43, 45), "1")
    rect(pad, (30, 32, 36, 52), "1")
    rect(pad, (30, 39, 36, 45), "2")
    for x, y in ((33, 34), (33, 50), (25, 42), (41, 42)):
        dot(pad, x, y, "4")
    _ellipse(pad, 58, 64, 9, 9, "k")
    _ellipse(pad, 58, 64, 8, 8, "1")
    _ellipse(pad, 58, 63, 5, 5, "2")
    _ellipse(pad, 57, 62, 2, 2, "4")
    # face buttons: X top, A bottom, Y left, B right
    for cx, cy, body, light, label in ((114, 32, "u", "c", "X"), (114, 56, "G", "Y", "A"),
                                      (102, 44, "y", "Y", "Y"), (126, 44, "e", "O", "B")):
        _button(pad, cx, cy, 6, body, light, label, "w" if body in "ue" else "k")
    # start and select
    rect(pad, (66, 40, 72, 42), "1")
    rect(pad, (78, 40, 84, 42), "1")
    return outline(pad)


def joystick():
    stick = canvas(120, 110)
    # base: a sloped box seen from the front and a little above
    rect(stick, (6, 70, 113, 104), "2")
    for y in range(58, 70):  # the top face, narrowing back
        inset = (70 - y) // 2
        rect(stick, (6 + inset, y, 113 - inset, y), "3")
    rect(stick, (12, 58, 107, 58), "4")
    rect(stick, (6, 70, 113, 70), "4")
    rect(stick, (6, 103, 113, 104), "1")
    # four fire buttons, numbered
    for i, (cx, cy) in enumerate(((22, 86), (44, 86), (76, 86), (98, 86))):
        _button(stick, cx, cy, 6, "e" if i < 2 else "u", "O" if i < 2 else "c", str(i + 1), "w")
    # the shaft: a steel rod with a light edge, rising from a rubber boot to the ball
    _ellipse(stick, 60, 63, 9, 4, "1")
    _ellipse(stick, 60, 62, 6, 3, "k")
    for y in range(16, 62):
        x = 60 + (62 - y) // 9
        rect(stick, (x - 2, y, x + 2, y), "4")
        dot(stick, x - 2, y, "5")
        dot(stick, x + 2, y, "2")
    _ellipse(stick, 65, 12, 11, 11, "e")
    _ellipse(stick, 62, 8, 4, 4, "O")
    dot(stick, 60, 6, "Y")
    dot(stick, 61, 6, "Y")
    return outline(stick)


def gamepad_and_joystick():
    img = _backdrop()
    paste(img, gamepad(), 10, 98)
    paste(img, joystick(), 190, 82)
    return img
