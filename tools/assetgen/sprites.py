"""Play sprites: the bullet impact, lift arrows and platforms, items, doors, switches, sensors,
the goal console, robots, lamps, the rifle turret, lift machinery, signs, the plate beside the goal
and the status bar."""
import random

from PIL import ImageFont

from . import fonts, game_rules, pixel
from .pixel import canvas, col, outline, paste, parse

MISC_FIXED = "/usr/share/fonts/X11/misc/5x8.pcf.gz"


def rect(img, box, letter):
    """Fills the inclusive box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    px = img.load()
    for y in range(max(0, y0), min(img.height, y1 + 1)):
        for x in range(max(0, x0), min(img.width, x1 + 1)):
            px[x, y] = col(letter)


def dot(img, x, y, letter):
    if 0 <= x < img.width and 0 <= y < img.height:
        img.load()[x, y] = col(letter)


def text(img, x, y, s, letter):
    """Writes s with the public-domain 5x8 font in one palette colour."""
    font = ImageFont.truetype(MISC_FIXED, 8)
    d = pixel.draw(img)
    d.fontmode = "1"
    d.text((x, y), s, font=font, fill=col(letter))


def centred(size, m, bottom=True, outline_it=True):
    """Places a pixel map in a cell, horizontally centred and resting on the bottom row above the outline."""
    w, h = size
    img = canvas(w, h)
    x = (w - m.width) // 2
    y = h - m.height - 1 if bottom else (h - m.height) // 2
    paste(img, m, x, y)
    return outline(img) if outline_it else img


# ---- items (20x20 cells, resting on the floor) -------------------------------------------------

KEY = """
..yyy.........
.yYYyy........
yy..yyyyyyyyy.
yy..yyyYYYYyyy
.yyyy.....y.y.
..yy......y.y.
"""
MEAT = """
...rrrr.........
..reeeer........
.reeYYeer.......
reeeeeeeerr.ww..
reeeeeeeeerwwww.
reReeeeeerr.www.
.reReeeer.......
..rrrrrr........
"""
COFFEE = """
uuuuuuu...
wbbbbbwww.
wwwwwww.ww
w5wwwww..w
w5wwwww.ww
w5wwwwwww.
.wwwwww...
"""
# Two wisps of steam rising from the cup, drawn after the outline so that they stay soft: (x, y
# above the cup's rim, letter), lighter as they rise.
STEAM = [(2, 1, "4"), (3, 2, "4"), (3, 3, "5"), (2, 4, "5"), (2, 5, "w"), (3, 6, "5"),
         (5, 1, "4"), (6, 2, "4"), (6, 3, "5"), (5, 4, "5"), (5, 5, "w")]
# The end face of the rolled plans: the sheet's turns wound round the roll's hollow core.
PLAN_END = [".555.", "5www5", "5w4w5", "5w44w", "5www5", ".555."]


def plan_roll(length=10):
    """The plans, rolled up: a roll of white paper lit from above, the drawing's lines faint through
    it, its right end showing the turns of the sheet, tied with a string whose end hangs down; the
    sheet's loose end lies unrolled on the floor, its blue printed face up. length is the body's,
    up to the middle of the end face."""
    x0, x1 = 3, 3 + length
    img = canvas(x1 + 4, 7)
    for y, letter in enumerate(["w", "w", "w", "5", "5", "4"]):
        rect(img, (x0, y, x1 - 1, y), letter)
    for x in range(x0 + 2, x1, 4):
        dot(img, x, 2, "C")
    for y, row in enumerate(PLAN_END):
        for x, letter in enumerate(row):
            if letter != ".":
                dot(img, x1 - 2 + x, y, letter)
    for x in range(0, x0 + 4):
        dot(img, x, 6, "u" if x % 3 else "c")
    rect(img, (x0 - 2, 5, x0 - 1, 5), "w")
    tie = x0 + length // 2
    rect(img, (tie, 0, tie, 5), "e")
    dot(img, tie, 5, "R")
    dot(img, tie + 1, 6, "e")
    return img


TEXT_SHEET = """
wwwwwwwwww5.
w4444444ww5.
wwwwwwwwwww.
w444444444w.
wwwwwwwwwww.
w4444444www.
wwwwwwwwwww.
w444444444w.
wwwwwwwwwww.
w44444wwRRw.
wwwwwwwRwwR.
wwwwwwwwRRw.
"""

# Status-bar icons, 14x12, outline included by the generator.
ICON_FOOD = MEAT
ICON_DRINK = COFFEE
ICON_KEY = KEY
ICON_TEXT = """
wwwwwww5.
w44444w5.
wwwwwwww.
w444444w.
wwwwwwww.
w4444www.
wwwwwwww.
w44wRRww.
wwwwwwRw.
"""


def icon_plan():
    """The plans on the status bar: a shorter roll, so its outline fits the icon."""
    return plan_roll(8)


def _steam(img, cup_x, rim_y, rise=6):
    """Soft steam over a cup whose left edge is cup_x and whose rim is the row rim_y."""
    for x, y, letter in STEAM:
        if y <= rise and not img.getpixel((cup_x + x, rim_y - 1 - y))[3]:
            dot(img, cup_x + x, rim_y - 1 - y, letter)
    return img


def item_images():
    """(name, image, collider name) of the collectables, each one 20x20 standing on the cell's floor."""
    coffee = parse(COFFEE)
    cup = centred((20, 20), coffee)
    return [
        ("item.key", centred((20, 20), parse(KEY)), "key"),
        ("item.meat", centred((20, 20), parse(MEAT)), "meat"),
        ("item.coffee", _steam(cup, (20 - coffee.width) // 2, 20 - coffee.height - 2), "coffee"),
        ("item.plan", centred((20, 20), plan_roll()), "plan.part"),
        ("item.text", centred((20, 20), parse(TEXT_SHEET)), "text.part"),
    ]


def hud_icons():
    out = []
    for name, m in (("food", ICON_FOOD), ("drink", ICON_DRINK), ("key", ICON_KEY), ("text", ICON_TEXT), ("plan", icon_plan)):
        img = canvas(18, 12)
        src = m() if callable(m) else parse(m)
        x, y = (18 - src.width) // 2, 12 - src.height - 1 if name == "drink" else (12 - src.height) // 2
        paste(img, src, x, y)
        img = outline(img)
        if name == "drink":
            _steam(img, x, y - 1, rise=2)
        out.append(("hud.icon." + name, img))
    return out


# ---- bullet impact --------------------------------------------------------------------------------

def hit_frames():
    frames = []
    layouts = [
        [(5, 5, "Y"), (4, 5, "y"), (6, 5, "y"), (5, 4, "y"), (5, 6, "y")],
        [(5, 5, "Y"), (4, 4, "y"), (6, 6, "y"), (6, 4, "O"), (4, 6, "O"), (3, 5, "e"), (7, 5, "e"), (5, 3, "e"), (5, 7, "e"), (4, 5, "Y"), (6, 5, "Y")],
        [(2, 2, "O"), (8, 2, "e"), (2, 8, "e"), (8, 8, "O"), (5, 1, "y"), (1, 5, "e"), (9, 5, "O"), (5, 9, "e"), (4, 5, "R"), (5, 5, "e"), (6, 5, "R"), (5, 4, "R"), (5, 6, "R")],
        [(1, 1, "3"), (9, 1, "4"), (1, 9, "4"), (8, 8, "3"), (5, 0, "4"), (4, 5, "R"), (5, 5, "R"), (5, 6, "R"), (6, 6, "R")],
        [(5, 5, "R"), (5, 6, "R"), (4, 6, "R"), (6, 7, "R")],
    ]
    for dots in layouts:
        img = canvas(10, 10)
        for x, y, c in dots:
            dot(img, x, y, c)
        frames.append(img)
    return frames


# ---- arrows over the hero on a lift ---------------------------------------------------------------

# An arrow fills the image the game draws over the hero (24x18 with its outline): a wide head and
# a stout shaft in the lift's colour, rimmed in a pale tint inside the black outline, so that it
# stands out from every wall behind it, also at the three quarters of opacity the game gives it.
ARROW_SIZE = (22, 16)


def _arrow_map(widths, body, rim):
    """A pixel map of centred rows of the given widths, rimmed where a pixel meets the outside."""
    w, h = ARROW_SIZE
    inside = [[abs(2 * x + 1 - w) < width for x in range(w)] for width in widths]

    def filled(x, y):
        return 0 <= x < w and 0 <= y < h and inside[y][x]

    return "\n".join("".join("." if not inside[y][x] else
                              rim if not all(filled(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                              else body for x in range(w)) for y in range(h))


def arrow_widths(shape):
    """The width of each row of an arrow pointing up, down or both ways."""
    if shape == "both":
        head = [2 + 4 * i for i in range(6)]
        return head + [8] * 4 + head[::-1]
    up = [2 + 2 * i for i in range(11)] + [10] * 5
    return up if shape == "up" else up[::-1]


def arrows():
    """Up green, down orange, both ways cyan: the platform signs' colours, lit."""
    out = []
    for name, body, rim, shape in (("arrow.up", "G", "Y", "up"), ("arrow.down", "O", "Y", "down"),
                                   ("arrow.both", "c", "C", "both")):
        img = canvas(24, 18)
        paste(img, parse(_arrow_map(arrow_widths(shape), body, rim)), 1, 1)
        out.append((name, outline(img)))
    return out


# ---- lifts -----------------------------------------------------------------------------------------

# The sign on a lift platform: which way it rides, by shape and by an unlit shade of its arrow's
# colour. Only the arrow over the hero is lit, and only where the lift carries him: a lit sign
# under his feet would tell him the same wherever he stood on the platform.
LIFT_SIGNS = {
    "up": ("g", ["..#..", ".###.", "#####", "..#..", "..#.."]),
    "down": ("r", ["..#..", "..#..", "#####", ".###.", "..#.."]),
    "both": ("T", ["..#..", ".###.", ".....", ".###.", "..#.."]),
}


def lift_platform(kind):
    """A platform whose pad, a pale tread plate with its sign, fills exactly the columns from which
    the lift carries the hero (where his middle must stand); the rest is a dark, striped rim."""
    first, last = game_rules.BOARDING
    img = canvas(20, 8)
    rect(img, (0, 0, 19, 6), "2")
    rect(img, (0, 0, 19, 0), "3")
    for x in list(range(0, first - 1)) + list(range(last + 2, 20)):
        for y in range(2, 6):
            dot(img, x, y, "y" if (x + y) // 2 % 2 == 0 else "k")
    rect(img, (first - 1, 0, first - 1, 6), "k")
    rect(img, (last + 1, 0, last + 1, 6), "k")
    rect(img, (first, 0, last, 6), "5")
    rect(img, (first, 0, last, 0), "w")
    letter, rows = LIFT_SIGNS[kind]
    left = (first + last) // 2 - len(rows[0]) // 2
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                dot(img, left + x, 1 + y, letter)
    rect(img, (0, 7, 19, 7), "1")
    return img


def hazard_stripes(img, box, phase=0):
    """Fills the inclusive box with diagonal yellow-and-black warning stripes, shifted by phase."""
    x0, y0, x1, y1 = box
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dot(img, x, y, "y" if (x + y + phase) // 2 % 2 == 0 else "k")


def lift_stop():
    """The buffer bolted to a wall beside a lift: where it stops the hero, the lift carries him."""
    img = canvas(5, 20)
    rect(img, (0, 0, 4, 19), "2")
    hazard_stripes(img, (1, 1, 3, 18))
    rect(img, (0, 0, 4, 1), "4")
    rect(img, (0, 18, 4, 19), "1")
    dot(img, 2, 0, "5")
    return img


def lift_machine_frames(running):
    """A winch housing with a drum; the drum's spokes turn while the lift runs."""
    frames = []
    for i in range(4 if running else 1):
        img = canvas(20, 20)
        rect(img, (1, 2, 18, 17), "2")
        rect(img, (1, 2, 18, 2), "4")
        rect(img, (2, 3, 17, 16), "3")
        for y in range(6, 14):
            for x in range(6, 14):
                if (x - 9.5) ** 2 + (y - 9.5) ** 2 <= 16:
                    dot(img, x, y, "4")
        spokes = [((9, 6), (10, 13)), ((6, 9), (13, 10)), ((7, 7), (12, 12)), ((12, 7), (7, 12))]
        a, b = spokes[i % 4]
        _seg(img, a, b, "1")
        dot(img, 9, 9, "y")
        dot(img, 10, 10, "y")
        dot(img, 3, 4, "e" if running and i % 2 == 0 else "R")
        dot(img, 16, 4, "G" if not running else "g")
        rect(img, (9, 17, 10, 19), "1")
        frames.append(outline(img))
    return frames


def _seg(img, a, b, letter):
    (x0, y0), (x1, y1) = a, b
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        dot(img, round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), letter)


def lift_lamp_frames():
    frames = []
    for lit in (True, False):
        img = canvas(10, 10)
        rect(img, (2, 7, 7, 8), "2")
        for y in range(2, 7):
            for x in range(2, 8):
                if (x - 4.5) ** 2 + (y - 6.5) ** 2 <= 9:
                    dot(img, x, y, "O" if lit else "R")
        dot(img, 3, 4, "Y" if lit else "e")
        frames.append(outline(img))
    return frames


# ---- doors, switches, sensors, goal ---------------------------------------------------------------

def door():
    img = canvas(20, 40)
    rect(img, (0, 0, 19, 39), "2")
    rect(img, (2, 2, 17, 39), "3")
    rect(img, (2, 2, 17, 2), "4")
    rect(img, (2, 2, 2, 39), "4")
    for y in (5, 20, 35):
        for x in (4, 15):
            dot(img, x, y, "5")
    for y in range(8, 34, 2):
        dot(img, 9, y, "2")
        dot(img, 10, y + 1, "2")
    for x, y in [(13, 17), (14, 17), (15, 17), (12, 18), (16, 18), (12, 19), (16, 19), (13, 20), (14, 20), (15, 20)]:
        dot(img, x, y, "y")
    dot(img, 14, 18, "n")
    dot(img, 14, 19, "n")
    rect(img, (3, 24, 16, 27), "y")
    for x in range(3, 17):
        if (x // 2) % 2:
            rect(img, (x, 24, x, 27), "k")
    rect(img, (0, 0, 0, 39), "1")
    rect(img, (19, 0, 19, 39), "1")
    return img


def switch(on):
    img = canvas(20, 20)
    rect(img, (4, 3, 15, 16), "o")
    rect(img, (5, 4, 14, 15), "h")
    rect(img, (5, 4, 14, 4), "Y")
    rect(img, (8, 6, 11, 13), "1")
    if on:
        _seg(img, (9, 9), (13, 2), "5")
        dot(img, 13, 1, "e")
        dot(img, 14, 1, "e")
        dot(img, 6, 14, "e")
    else:
        _seg(img, (10, 10), (13, 17), "5")
        dot(img, 13, 18, "G")
        dot(img, 14, 18, "G")
        dot(img, 6, 14, "G")
    return outline(img)


def sensor_frames(state, side):
    """A floor-to-head-height light barrier: a post striped in warning colours with its lamp and
    emitters on one side, a receiver on the other, five beams across. Armed, the beams burn red
    with a spark running along them and the lamp blinks red; off, the beams are gone and the
    lamps are green; fired, everything flashes."""
    frames = []
    count = {"armed": 4, "off": 2, "fired": 4}[state]
    for i in range(count):
        img = canvas(20, 40)
        rect(img, (1, 4, 4, 39), "2")
        hazard_stripes(img, (2, 5, 3, 36))
        rect(img, (0, 37, 5, 39), "3")
        rect(img, (17, 6, 18, 34), "2")
        rect(img, (17, 6, 17, 34), "3")
        for n, y in enumerate((8, 14, 20, 26, 32)):
            rect(img, (5, y - 1, 6, y + 1), "1")
            if state == "armed":
                dot(img, 6, y, "Y" if (i + n) % 2 == 0 else "e")
                spark = 7 + (i * 3 + n * 5) % 10
                for x in range(7, 17):
                    dot(img, x, y, "Y" if x == spark else ("e" if (x + i) % 4 else "O"))
            elif state == "off":
                dot(img, 6, y, "G" if i == 0 else "g")
                for x in range(8, 17, 3):
                    dot(img, x, y, "1")
            else:
                flash = "Y" if i % 2 == 0 else "e"
                dot(img, 6, y, flash)
                for x in range(7, 17):
                    dot(img, x, y, flash)
        lamp = {"armed": "e" if i % 2 == 0 else "R", "off": "G", "fired": "Y" if i % 2 == 0 else "e"}[state]
        rect(img, (1, 1, 4, 3), lamp)
        dot(img, 2, 1, "w" if state != "off" and i % 2 == 0 else lamp)
        img = outline(img)
        if side == "right":
            img = pixel.mirror(img)
        frames.append(img)
    return frames


def joystick_frames():
    frames = []
    for i in range(4):
        img = canvas(20, 20)
        rect(img, (1, 9, 18, 18), "3")
        rect(img, (1, 9, 18, 9), "5")
        rect(img, (2, 10, 17, 10), "4")
        rect(img, (3, 12, 7, 16), "1")
        for k, (x, y) in enumerate([(4, 13), (6, 13), (4, 15), (6, 15)]):
            dot(img, x, y, "Gcye"[(i + k) % 4])
        rect(img, (11, 7, 15, 8), "1")
        lean = [0, 1, 0, -1][i]
        _seg(img, (13, 7), (13 + lean, 3), "2")
        rect(img, (12 + lean, 1, 14 + lean, 3), "e")
        dot(img, 12 + lean, 1, "Y")
        rect(img, (15, 13, 16, 14), "y" if i % 2 else "O")
        frames.append(outline(img))
    return frames


# ---- robot ------------------------------------------------------------------------------------------

ROBOT_HALF = 8  # half the width of the robot's collider, either side of its anchor

def robot_frames():
    """A squat guard robot facing right: red armour with a yellow-and-black warning band, a
    black visor whose one eye glows and sweeps, a blinking beacon, a pincer in front, treads."""
    frames = []
    for i in range(4):
        img = canvas(20, 20)
        # beacon on a short mast, lit on every other frame
        rect(img, (9, 1, 9, 3), "2")
        rect(img, (8, 0, 10, 1), "Y" if i % 2 == 0 else "e")
        dot(img, 9, 0, "w" if i % 2 == 0 else "O")
        # armoured shell
        rect(img, (3, 3, 15, 12), "R")
        rect(img, (4, 3, 14, 3), "e")
        rect(img, (3, 4, 3, 11), "e")
        # visor and its sweeping eye, glowing into the black around it
        rect(img, (5, 5, 15, 7), "k")
        eye = 9 + [0, 2, 4, 2][i]
        rect(img, (eye - 1, 5, eye + 2, 7), "e")
        rect(img, (eye, 6, eye + 1, 6), "Y")
        dot(img, eye, 5, "O")
        dot(img, eye + 1, 7, "O")
        hazard_stripes(img, (3, 9, 15, 11), phase=i)
        # pincer reaching forward
        rect(img, (16, 7, 17, 9), "4")
        dot(img, 18, 6 + (i % 2), "5")
        dot(img, 18, 10 - (i % 2), "5")
        # treads
        rect(img, (2, 13, 16, 18), "1")
        rect(img, (3, 14, 15, 17), "2")
        for x in range(3, 16):
            if (x + i) % 3 == 0:
                dot(img, x, 14, "4")
                dot(img, x, 17, "4")
        for cx in (5, 9, 13):
            dot(img, cx, 15, "3")
            dot(img, cx, 16, "3")
        frames.append(outline(img))
    return frames


# ---- lamps, turret, decoration ----------------------------------------------------------------------

def ceiling_lamp_frames():
    frames = []
    for level in ("on", "on", "on", "dim", "on", "off", "on", "on"):
        img = canvas(20, 20)
        rect(img, (9, 0, 10, 5), "2")
        rect(img, (5, 6, 14, 7), "o")
        rect(img, (4, 8, 15, 8), "o")
        bulb = {"on": "Y", "dim": "y", "off": "n"}[level]
        rect(img, (8, 9, 11, 11), bulb)
        if level == "on":
            for x, y in [(6, 12), (13, 12), (9, 13), (10, 14), (4, 11), (15, 11)]:
                dot(img, x, y, "y")
        frames.append(outline(img))
    return frames


def wall_lamp():
    img = canvas(12, 12)
    rect(img, (2, 3, 9, 8), "2")
    rect(img, (3, 4, 8, 7), "Y")
    for x in range(3, 9, 2):
        rect(img, (x, 3, x, 8), "2")
    return outline(img)


def turret_frames(state):
    """The rifle turret hanging from the ceiling, aimed left: a mounting plate in warning stripes, a
    dark swivel housing with one big lens, a long barrel with a muzzle brake. Armed, the lens burns
    red and the lamp on the housing blinks; firing, the muzzle flashes; off, lens and lamp go dark
    and green."""
    frames = []
    for i in range({"off": 1, "armed": 4, "fire": 4}[state]):
        img = canvas(20, 20)
        rect(img, (3, 0, 16, 2), "k")
        hazard_stripes(img, (4, 0, 15, 1), phase=0)
        rect(img, (8, 3, 11, 4), "1")  # the swivel
        rect(img, (5, 5, 16, 13), "2")  # the housing, lit from the upper left
        rect(img, (5, 5, 16, 5), "4")
        rect(img, (5, 6, 5, 12), "3")
        rect(img, (6, 13, 16, 13), "1")
        rect(img, (0, 9, 5, 10), "2")  # the barrel
        rect(img, (0, 9, 5, 9), "4")
        rect(img, (0, 8, 1, 11), "3")  # its muzzle brake
        lens = {"off": "1", "armed": "e" if i % 2 == 0 else "R", "fire": "e"}[state]
        rect(img, (7, 7, 10, 10), "k")
        rect(img, (8, 8, 9, 9), lens)
        if state != "off":
            dot(img, 8, 8, "Y" if i % 2 == 0 or state == "fire" else "O")
        lamp = {"off": "G", "armed": "e" if i % 2 == 0 else "R", "fire": "Y"}[state]
        rect(img, (13, 7, 14, 8), lamp)
        img = outline(img)
        if state == "fire":
            flash = [[(0, 8), (0, 11), (-1, 9), (-1, 10)], [(-1, 10)], [(0, 7), (0, 12), (-1, 8), (-1, 11)], []][i]
            for x, y in flash:
                dot(img, x + 1, y, "Y" if i % 2 == 0 else "O")
        frames.append(img)
    return frames


LETTER_GAP, WORD_GAP = 1, 3  # the lettering of signs, set by each glyph's own width


def _glyph(ch):
    """The inked columns of one character of the 5x8 font, as a 1-bit image 8 rows high."""
    font = ImageFont.truetype(MISC_FIXED, 8)
    img = canvas(8, 8)
    d = pixel.draw(img)
    d.fontmode = "1"
    d.text((0, 0), ch, font=font, fill=col("w"))
    box = img.getbbox()
    return img.crop((box[0], 0, box[2], 8)) if box else None


def lettering(words, letter):
    """words set in proportion: each glyph as wide as its ink, one pixel apart, three between words."""
    glyphs = [[_glyph(ch) for ch in word] for word in words.split(" ")]
    width = sum(sum(g.width for g in word) + LETTER_GAP * (len(word) - 1) for word in glyphs) + WORD_GAP * (len(glyphs) - 1)
    img = canvas(width, 8)
    x = 0
    for word in glyphs:
        for g in word:
            for gy in range(8):
                for gx in range(g.width):
                    if g.getpixel((gx, gy))[3]:
                        dot(img, x + gx, gy, letter)
            x += g.width + LETTER_GAP
        x += WORD_GAP - LETTER_GAP
    return img


# An arrow pointing left, as tall as the capitals of the lettering (rows 1..6 of its 8).
ARROW_LEFT_GLYPH = ["..#....", ".##....", "#######", "#######", ".##....", "..#...."]


def arrow_left(letter):
    """The arrow glyph, set like a word of the lettering."""
    img = canvas(len(ARROW_LEFT_GLYPH[0]), 8)
    for y, row in enumerate(ARROW_LEFT_GLYPH):
        for x, c in enumerate(row):
            if c == "#":
                dot(img, x, 1 + y, letter)
    return img


def sign(label, words, bg, fg, h=12, arrow=False):
    """A painted plate with screws at its corners, the lettering in its middle; with arrow, an
    arrow before the words points the way to what they name."""
    text_img = lettering(words, fg)
    if arrow:
        pointer = arrow_left(fg)
        words_img = text_img
        text_img = canvas(pointer.width + WORD_GAP + words_img.width, 8)
        paste(text_img, pointer, 0, 0)
        paste(text_img, words_img, pointer.width + WORD_GAP, 0)
    w = text_img.width + 10
    img = canvas(w, h)
    rect(img, (0, 0, w - 1, h - 1), bg)
    paste(img, text_img, 5, 2)
    for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
        dot(img, x, y, "4")
    return (label, outline(img))


def crate():
    img = canvas(20, 20)
    rect(img, (1, 3, 18, 19), "n")
    rect(img, (1, 3, 18, 3), "r")
    for y in (8, 14):
        rect(img, (1, y, 18, y), "b")
    _seg(img, (2, 4), (17, 18), "b")
    return outline(img)


def barrel():
    img = canvas(14, 20)
    rect(img, (2, 2, 11, 19), "o")
    rect(img, (3, 2, 4, 19), "h")
    for y in (5, 11, 17):
        rect(img, (2, y, 11, y), "2")
    rect(img, (6, 8, 8, 9), "y")
    return outline(img)


def radio_set():
    img = canvas(20, 14)
    rect(img, (1, 3, 18, 13), "o")
    rect(img, (1, 3, 18, 3), "h")
    rect(img, (3, 5, 10, 10), "1")
    for x in range(4, 10):
        dot(img, x, 7, "G")
    dot(img, 13, 6, "y")
    dot(img, 16, 6, "y")
    rect(img, (13, 9, 16, 10), "2")
    _seg(img, (15, 3), (18, 0), "2")
    return outline(img)


# A ceiling lamp's light on the wall below it: how far it reaches from the bulb, how wide its
# cone opens (the half-width per pixel down), and the wall's greys it lightens to, brightest
# first, with the share of the light's strength above which each is used.
GLOW_REACH = 38
GLOW_SPREAD = 0.8
GLOW_TONES = [(0.7, "5"), (0.5, "4"), (0.28, "3"), (0.0, "2")]


def lamp_glow():
    """The light a ceiling lamp throws down the wall: single lit pixels over the wall, the wall's
    own greys a step or two lighter, thinned out by ordered dithering as the light weakens with
    distance from the bulb and toward the cone's sides. At most every other pixel is lit, in a
    checkerboard, so the wall and whatever hangs on it show between them: no patch of one colour,
    nothing hidden."""
    img = canvas(40, 40)
    bulb_x, bulb_y = 20, -3  # the bulb, above the picture's top edge
    for y in range(img.height):
        for x in range(img.width):
            dx, dy = x + 0.5 - bulb_x, y - bulb_y
            side = 1 - abs(dx) / (GLOW_SPREAD * dy)
            if side <= 0:
                continue
            near = max(0.0, 1 - (dx * dx + dy * dy) ** 0.5 / GLOW_REACH)
            strength = near * min(1.0, 2.5 * side)
            if pixel.BAYER4[y & 3][x & 3] < min(8, round(strength * 10)):
                dot(img, x, y, next(letter for floor, letter in GLOW_TONES if strength > floor))
    return img


def backdrop():
    """A far wall for a slow parallax layer: ducts, tanks and beams in near-black, tileable sideways."""
    w, h = 200, 120
    img = canvas(w, h, "k")
    for y in range(h):
        for x in range(w):
            if pixel.BAYER4[y & 3][x & 3] < 3:
                dot(img, x, y, "1")
    for x0 in (10, 110):  # tanks
        rect(img, (x0, 50, x0 + 30, 110), "1")
        rect(img, (x0 + 2, 50, x0 + 3, 110), "2")
        rect(img, (x0, 48, x0 + 30, 49), "2")
    for y0 in (20, 36):  # ducts across the whole width (tileable)
        rect(img, (0, y0, w - 1, y0 + 6), "1")
        rect(img, (0, y0, w - 1, y0), "v")
        for x in range(0, w, 25):
            rect(img, (x, y0 - 1, x + 1, y0 + 7), "2")
    for x in range(0, w, 50):  # beams
        rect(img, (x + 60, 0, x + 63, h - 1), "1")
        rect(img, (x + 60, 0, x + 60, h - 1), "v")
    rect(img, (0, 112, w - 1, h - 1), "1")
    return img


def hud_bar():
    """The status bar, 320x24 at the bottom of the screen, with a recess for the mini-map at x 2..35."""
    img = canvas(320, 24)
    rect(img, (0, 0, 319, 23), "2")
    rect(img, (0, 0, 319, 0), "4")
    rect(img, (0, 1, 319, 1), "3")
    rect(img, (0, 23, 319, 23), "1")
    for x in range(70, 271, 40):  # grooves between the five icon-and-number groups (numbers at 100..260)
        rect(img, (x, 4, x, 20), "1")
        rect(img, (x + 1, 4, x + 1, 20), "3")
    rect(img, (1, 0, 36, 22), "1")
    rect(img, (2, 0, 35, 21), "k")
    rect(img, (1, 22, 36, 22), "4")
    rect(img, (36, 0, 36, 22), "4")
    for x, y in ((40, 4), (40, 19), (315, 4), (315, 19)):
        rect(img, (x, y, x + 1, y + 1), "4")
        dot(img, x, y, "5")
    # Right of the five groups, the agent's number stamped into a plate riveted to the bar
    rect(img, (277, 5, 311, 18), "1")
    rect(img, (277, 5, 310, 17), "3")
    rect(img, (277, 5, 310, 5), "4")
    for x in (279, 308):
        dot(img, x, 8, "5")
        dot(img, x, 15, "5")
    plate = lettering("Q-81", "1")
    paste(img, plate, 277 + (34 - plate.width) // 2, 7)
    return img


# The game tints the white status digits lime; the palette's green is the nearest it has.
COUNT_GREEN = "G"


def status_number(value):
    """A number as the status bar sets it: the cells of big.outline.font through the engine's
    glyph lookup, side by side, the white body in the bar's green."""
    sheet, entry = fonts.big_outline_font()
    img = fonts.sample(sheet, entry, str(value))
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            if px[x, y] == col("w"):
                px[x, y] = col(COUNT_GREEN)
    return img


def goal_plate():
    """A riveted steel plate for the wall beside the goal that tells, without words, what the goal
    asks for: the status bar's own plan and text icons, each with the count the game needs set in
    the bar's own digits, so that a player who arrives short sees at once which count on his bar
    falls short. The two rows part at a groove like the bar's own."""
    icons = dict(hud_icons())
    rows = [(icons["hud.icon.plan"], game_rules.PLAN_PARTS), (icons["hud.icon.text"], game_rules.TEXT_PARTS)]
    w, h, row_h = 46, 33, 15
    img = canvas(w, h)
    rect(img, (1, 1, w - 2, h - 2), "2")
    rect(img, (1, 1, w - 2, 1), "4")
    rect(img, (1, 2, w - 2, 2), "3")
    rect(img, (1, 3, 1, h - 2), "3")
    rect(img, (w - 2, 3, w - 2, h - 2), "1")
    rect(img, (1, h - 2, w - 2, h - 2), "1")
    groove = 4 + row_h - 3
    rect(img, (3, groove, w - 4, groove), "1")
    rect(img, (3, groove + 1, w - 4, groove + 1), "3")
    for x, y in ((2, 3), (w - 5, 3), (2, h - 5), (w - 5, h - 5)):
        rect(img, (x, y, x + 1, y + 1), "4")
        dot(img, x, y, "5")
    img = outline(img)
    # As on the bar: the icon's own 18-px cell, then its count centred beside it.
    for i, (icon, count) in enumerate(rows):
        y = 4 + i * row_h
        paste(img, icon, 5, y)
        number = status_number(count)
        paste(img, number, 31 - number.width // 2, y)
    return img


def build(tree):
    atlas = pixel.Atlas(256)
    images = []  # (name, image, extra description keys)
    anims = []  # (name, frames, extra)

    def image(name, img, **extra):
        images.append((name, img, extra))

    def anim(name, frames, fps, mode="loop", **extra):
        anims.append((name, frames, dict(extra, fps=fps, mode=mode)))

    for name, img, collider in item_images():
        image(name, img, collider={"name": collider, "type": "rectangle"})
    for name, img in arrows():
        image(name, img)
    for kind, cname in (("up", "lift.platform.up"), ("down", "lift.platform.down"), ("both", "lift.platform.up.down")):
        image("lift." + kind, lift_platform(kind), collider={"name": cname, "type": "rectangle"})
    image("lift.stop", lift_stop(), collider={"name": "stone", "type": "rectangle"})
    image("door.steel", door(), collider={"name": "door", "type": "rectangle"})
    image("switch.on", switch(True), collider={"name": "rifle.switcher", "type": "rectangle"})
    image("switch.off", switch(False), collider={"name": "rifle.switcher", "type": "rectangle"})
    beam = {"offset": {"x": 6, "y": 4}, "size": {"width": 9, "height": 34}}
    for side in ("left", "right"):
        cname = "security.sensor.active." + side
        anim("sensor.%s.armed" % side, sensor_frames("armed", side), 8, collider={"name": cname, "rectangle": beam if side == "left" else _mirror_rect(beam, 20)})
        anim("sensor.%s.off" % side, sensor_frames("off", side), 2, collider={"name": "sensor.off", "rectangle": beam if side == "left" else _mirror_rect(beam, 20)})
        anim("sensor.%s.fired" % side, sensor_frames("fired", side), 12)
    anim("goal.joystick", joystick_frames(), 4, collider={"name": "joystick", "type": "rectangle"})
    # Anchored at its top centre with its collider centred under it: a robot walking back is
    # flipped, and a flip mirrors the collider about the anchor, so only a centred one stays
    # under the picture both ways.
    anim("robot.walk", robot_frames(), 8, anchor="top",
         collider={"name": "robot", "rectangle": {"offset": {"x": -ROBOT_HALF, "y": 4}, "size": {"width": 2 * ROBOT_HALF, "height": 15}}})
    anim("bullet.hit", hit_frames(), 18, mode="normal", anchor="center")
    anim("lamp.ceiling", ceiling_lamp_frames(), 8)
    image("lamp.wall", wall_lamp())
    anim("lift.lamp", lift_lamp_frames(), 4)
    anim("lift.machine.idle", lift_machine_frames(False), 1)
    anim("lift.machine.run", lift_machine_frames(True), 10)
    anim("turret.off", turret_frames("off"), 1)
    anim("turret.armed", turret_frames("armed"), 2)
    anim("turret.fire", turret_frames("fire"), 16)
    for label, img in (sign("sign.achtung", "ACHTUNG!", "y", "k"),
                       sign("sign.ausgang", "AUSGANG", "G", "w"),
                       sign("sign.rauchen", "RAUCHEN VERBOTEN", "w", "e"),
                       sign("sign.luftschutz", "LUFTSCHUTZRAUM", "2", "w"),
                       sign("sign.zutritt", "KEIN ZUTRITT", "e", "w"),
                       sign("sign.ausgang.left", "AUSGANG", "G", "w", arrow=True)):
        image(label, img)
    image("plate.goal", goal_plate())
    image("lamp.glow", lamp_glow())
    image("decor.crate", crate())
    image("decor.barrel", barrel())
    image("decor.radio", radio_set())
    for name, img in hud_icons():
        image(name, img)

    # The status bar gets its own picture; everything else shares one atlas.
    entries_img, entries_anim = [], []
    for name, img, extra in images:
        x, y = atlas.add(img)
        e = {"name.id": name, "offset.x": x, "offset.y": y, "width": img.width, "height": img.height}
        if "anchor" in extra:
            e["anchor"] = extra["anchor"]
        if "collider" in extra:
            e["collider"] = extra["collider"]
        entries_img.append(e)
        tree.review(name, img)
    for name, frames, extra in anims:
        w, h = frames[0].size
        coords = [atlas.add(f) for f in frames]
        e = {"name.id": name, "width": w, "height": h}
        if "anchor" in extra:
            e["anchor"] = extra["anchor"]
        e["fps"] = extra["fps"]
        e["playback.mode"] = extra["mode"]
        if extra["mode"] == "normal":
            e["ntimes"] = 1
        e["frames"] = [{"x": x, "y": y} for x, y in coords]
        if "collider" in extra:
            e["collider"] = extra["collider"]
        entries_anim.append(e)
        strip = canvas(w * len(frames), h)
        for i, f in enumerate(frames):
            strip.paste(f, (i * w, 0))
        tree.review(name, strip)
    tree.png("gfx/game/sprites.png", atlas.image())
    tree.json("gfx/game/sprites.json", {"group": "game", "gfx": {"images": entries_img, "animations": entries_anim}})
    far = backdrop()
    tree.png("gfx/game/backdrop.png", far)
    tree.json("gfx/game/backdrop.json", {"group": "game", "gfx": {"images": [{"name.id": "backdrop.far"}]}})
    tree.review("backdrop.far", far)
    bar = hud_bar()
    tree.png("gfx/game/hud.png", bar)
    tree.json("gfx/game/hud.json", {"group": "game", "gfx": {"images": [{"name.id": "hud.bar"}]}})
    tree.review("hud.bar", bar)


def _mirror_rect(r, width):
    x = width - r["offset"]["x"] - r["size"]["width"]
    return {"offset": {"x": x, "y": r["offset"]["y"]}, "size": dict(r["size"])}

