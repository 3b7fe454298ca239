"""Tile sets: the 20x20 bunker tiles (index classes matching the mini-map) and the V1 plan pieces.

A player must tell at a glance what he can stand on. Every solid tile is brighter and busier than
every background tile: solids are lit concrete, stone, earth, planks and steel with a light upper
edge; the back wall and its fittings are dark, quiet and low in contrast.
"""
import math
import random

from . import game_rules, pixel
from .pixel import canvas, col

NAME = "bunker.tiles"
T = game_rules.CELL
COLUMNS, ROWS = 11, 6

# Index roles. The mini-map colours a cell by its index: mass black, floors brown, stone blocks
# light grey, platforms cyan, everything else (back walls and their fittings) is open space.
MASS = [11, 12, 13, 16, 17, 22, 23, 24, 26, 27, 28, 47, 48]
GROUND = [14, 15, 59, 60, 61, 62, 63, 64, 65]
# The mini-map knows only 14 and 15 as floor: a floor drawn with another of these stands over a 14
# in the matrix below it, which colours its cell.
FLOOR_MARKERS = [14, 15]
STONE = [19, 25, 30]
PLATFORM = [41, 42, 43, 52, 53, 54]
# The rock and earth the bunker is cast into; everything else of the mass is concrete.
EARTH = [47, 48]
# Tiles drawn with a one-off mark (a crack, a stain, rebar, a worn or broken floor): two side by side show the
# same mark twice, as a copy.
MARKED = [1, 2, 16, 17, 25, 59, 60]
# Overlays that stand out from the wall and bear weight: the shelf, the railing, the bench, crates,
# the plank platforms. Each stands on what lies under its cell or hangs from brackets on the wall.
FURNITURE = [35, 44, 45, 46, 52, 53, 54]
# Of these, the ones that stand on the floor: they go in the cell over it, not at eye level.
STANDING = [45, 46]

# The concrete mass as a nine-piece block: the tile that faces open space on the named sides.
MASS_PIECES = {
    11: ("top", "left"), 12: ("top",), 13: ("top", "right"),
    22: ("left",), 23: (), 24: ("right",),
    26: ("bottom", "left"), 27: ("bottom",), 28: ("bottom", "right"),
}

COLLIDERS = [
    {"name": "ground", "type": "rectangle", "idxs": GROUND},
    {"name": "stone", "type": "rectangle", "idxs": MASS + STONE},
    {"name": "platform", "type": "linesegment.top", "idxs": PLATFORM},
]


def _rng(index):
    return random.Random(1000 + index)


def _set(img, x, y, letter):
    if 0 <= x < T and 0 <= y < T:
        img.load()[x, y] = col(letter)


def _noise(img, base, specks, density, seed):
    r = random.Random(seed)
    px = img.load()
    for y in range(T):
        for x in range(T):
            px[x, y] = col(base)
    for _ in range(int(T * T * density)):
        x, y = r.randrange(T), r.randrange(T)
        px[x, y] = col(r.choice(specks))


def _hline(img, y, letter, x0=0, x1=T - 1):
    for x in range(x0, x1 + 1):
        _set(img, x, y, letter)


def _vline(img, x, letter, y0=0, y1=T - 1):
    for y in range(y0, y1 + 1):
        _set(img, x, y, letter)


def _box(img, x0, y0, x1, y1, letter):
    for y in range(y0, y1 + 1):
        _hline(img, y, letter, x0, x1)


def _dither_box(img, x0, y0, x1, y1, letter, level):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if pixel.BAYER4[y & 3][x & 3] < level:
                _set(img, x, y, letter)


# ---- background: the back wall and what hangs on it ---------------------------------------------
#
# Walls are whole tiles. Everything that hangs on a wall is an overlay: transparent wherever the
# wall shows, drawn in the second tiles matrix over whichever wall the room has, with its own dark
# outline so it reads on concrete, brick and glazed tiles alike.

def back_wall(seed, variant=0):
    """Cast concrete in the dark: shuttering boards (faint horizontal grain, joints at seeded
    heights), soft blotches, nothing bright and no edge line, so a wall of these shows no grid."""
    img = canvas(T, T)
    r = random.Random(seed)
    _box(img, 0, 0, T - 1, T - 1, "1")
    joints = (4, 9, 14, 19) if seed % 2 == 0 else (2, 7, 12, 17)
    for y in joints:  # board joints of the shuttering, broken here and there
        for x in range(T):
            if r.random() < 0.7:
                _set(img, x, y, "v")
    for _ in range(2):  # larger, soft blotches instead of single specks
        cx, cy = r.randrange(T), r.randrange(T)
        _dither_box(img, cx - 3, cy - 2, cx + 3, cy + 2, "v", 4)
    if variant == 1:  # a hairline crack down the whole tile, with a short branch
        x, y = r.randrange(6, 14), 0
        branch = r.randrange(6, 12)
        while y < T:
            _set(img, x, y, "k")
            if y >= branch and y < branch + 4:
                _set(img, x + 1 + y - branch, y + 1, "k")
            y += 1
            x += r.choice((-1, 0, 0, 1))
    if variant == 2:  # a rust-water stain running down from a joint
        for y in range(4, T):
            for x in range(8, 13):
                if pixel.BAYER4[y & 3][x & 3] < max(1, 8 - y // 3) and abs(x - 10) <= 1 + y // 8:
                    _set(img, x, y, "b")
    if variant == 3:  # in shadow
        _dither_box(img, 0, 0, T - 1, T - 1, "k", 10)
    return img


def brick_wall(seed, tone="grey"):
    """Brick in the dark, for partition walls behind the play."""
    img = canvas(T, T)
    base, mortar, speck = {"grey": ("2", "1", "1"), "red": ("b", "1", "R")}[tone]
    _noise(img, base, [speck], 0.06, seed)
    for row in range(4):
        y = row * 5 + 4
        _hline(img, y, mortar)
        off = 0 if row % 2 == 0 else 5
        for x in range(off, T, 10):
            _vline(img, x, mortar, row * 5, row * 5 + 3)
    return img


def tiled_wall(seed, dirty):
    """Glazed tiles of a washroom, dulled by the dark and by grime."""
    img = canvas(T, T)
    _noise(img, "2", ["1"] if not dirty else ["1", "b", "o"], 0.06 if not dirty else 0.2, seed)
    for k in range(0, T, 5):
        _hline(img, k, "1")
        _vline(img, k, "1")
    return img


def _pipe_h(img, x0, x1, y=7):
    for x in range(x0, x1 + 1):
        _set(img, x, y, "k")
        _set(img, x, y + 1, "2")
        _set(img, x, y + 2, "2")
        _set(img, x, y + 3, "1")
        _set(img, x, y + 4, "k")


def _pipe_v(img, y0, y1, x=7):
    for y in range(y0, y1 + 1):
        _set(img, x, y, "k")
        _set(img, x + 1, y, "2")
        _set(img, x + 2, y, "2")
        _set(img, x + 3, y, "1")
        _set(img, x + 4, y, "k")


def pipe(vertical=False, corner=False, tee=False, end=False):
    img = canvas(T, T)
    if corner:
        _pipe_h(img, 7, 19)
        _pipe_v(img, 7, 19)
        _box(img, 8, 8, 10, 10, "2")
    elif tee:
        _pipe_h(img, 0, 19)
        _pipe_v(img, 12, 19)
    elif end:
        _pipe_h(img, 0, 12)
        _box(img, 12, 6, 14, 12, "2")
        _vline(img, 15, "k", 6, 12)
    elif vertical:
        _pipe_v(img, 0, 19)
        _box(img, 6, 14, 12, 15, "b")
    else:
        _pipe_h(img, 0, 19)
        _box(img, 14, 6, 15, 12, "b")
    return img


def _framed(img, x0, y0, x1, y1, fill, light="3", shade="1"):
    """A plate with a black outline, lit on its top and left edges."""
    _box(img, x0, y0, x1, y1, "k")
    _box(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)
    _hline(img, y0 + 1, light, x0 + 1, x1 - 1)
    _vline(img, x0 + 1, light, y0 + 1, y1 - 1)
    _hline(img, y1 - 1, shade, x0 + 2, x1 - 1)
    _vline(img, x1 - 1, shade, y0 + 2, y1 - 1)


def vent():
    """A louvred air vent: dark slots between dim slats, four screws."""
    img = canvas(T, T)
    _framed(img, 3, 4, 16, 15, "2", light="2", shade="1")
    for y in range(6, 14, 2):
        _hline(img, y, "1", 5, 14)
    for x, y in ((4, 5), (15, 5), (4, 14), (15, 14)):
        _set(img, x, y, "3")
    return img


# Three cables hanging in shallow loops from a clip at every tile's left edge, so that a row of
# these tiles is one unbroken run: (letter, height at the clip).
CABLES = (("R", 3), ("o", 5), ("k", 7))
CABLE_SAG = 3


def _cable_y(base, x):
    return base + int(round(CABLE_SAG * math.sin(math.pi * x / T)))


def cables(end=None):
    """A run of cables under the ceiling. The middle piece hangs from a clip at its left edge and
    joins the next piece's clip; an end piece brings the run down out of the ceiling, on its
    right half for the run's left end ("left") and mirrored for its right end ("right")."""
    img = canvas(T, T)
    drop = 9  # the column where an end piece's cables come down
    for k, (letter, base) in enumerate(CABLES):
        if end is None:
            xs = range(T)
        elif end == "left":
            xs = range(drop + k, T)
        else:
            xs = range(0, T - drop - k)
        for x in xs:
            y = _cable_y(base, x) if end is None else base + (1 if 2 < x < T - 3 else 0)
            _set(img, x, y, letter)
            _set(img, x, y + 1, "k")
        if end is not None:  # the bend up into the ceiling
            x = drop + k if end == "left" else T - 1 - drop - k
            _vline(img, x, letter, 0, base)
            _vline(img, x + (1 if end == "left" else -1), "k", 0, base - 1)
    if end is None:  # the clip holding the run
        _box(img, 0, 1, 1, 9, "k")
        _vline(img, 0, "3", 2, 8)
    return img


def steel_panel(seed):
    img = canvas(T, T)
    _noise(img, "1", ["2"], 0.04, seed)
    _hline(img, 0, "2")
    _vline(img, 0, "2")
    _hline(img, 19, "k")
    _vline(img, 19, "k")
    for x, y in ((3, 3), (16, 3), (3, 16), (16, 16)):
        _set(img, x, y, "3")
    return img


def skirting():
    img = canvas(T, T)
    _hline(img, 15, "2")
    _box(img, 0, 16, T - 1, T - 1, "k")
    return img


def wiring_box():
    """A fuse box with its door shut; its feed enters from the side into a gland."""
    img = canvas(T, T)
    _framed(img, 5, 4, 14, 15, "b", light="n", shade="k")
    _hline(img, 9, "k", 7, 12)
    _set(img, 12, 7, "R")
    _set(img, 7, 7, "o")
    _box(img, 7, 11, 8, 12, "2")
    _box(img, 15, 6, 16, 8, "k")
    _set(img, 15, 7, "3")
    return img


def lamp_bracket():
    img = canvas(T, T)
    _box(img, 6, 2, 13, 6, "k")
    _box(img, 7, 3, 12, 5, "2")
    _box(img, 8, 6, 11, 7, "o")
    _hline(img, 8, "k", 8, 11)
    return img


def sign_tile(kind):
    """Notices and fittings on the wall, in the dim colours of a room in shadow."""
    img = canvas(T, T)
    if kind == "achtung":
        _framed(img, 4, 3, 15, 14, "b", light="o", shade="k")
        _box(img, 9, 6, 10, 10, "o")
        _box(img, 9, 12, 10, 12, "o")
    elif kind == "exit":
        _framed(img, 2, 5, 17, 13, "g", light="g", shade="1")
        for x in range(6, 13):
            _set(img, x, 9, "o")
        for k in range(3):
            _set(img, 12 + k, 7 + k, "o")
            _set(img, 12 + k, 11 - k, "o")
    elif kind == "stripes":  # a hazard-striped plate screwed to the wall
        _box(img, 1, 12, 18, 18, "k")
        for y in range(13, 18):
            for x in range(2, 18):
                _set(img, x, y, "o" if ((x + y) // 3) % 2 == 0 else "1")
        for x in (2, 17):
            _set(img, x, 13, "3")
            _set(img, x, 17, "3")
    elif kind == "map":
        _framed(img, 3, 2, 16, 14, "b", light="n", shade="k")
        for x in range(5, 15):
            _set(img, x, 8 + int(1.5 * math.sin(x / 2)), "T")
        for x, y in ((6, 5), (12, 11), (13, 5)):
            _set(img, x, y, "R")
    elif kind == "shelf":  # a board on two brackets, with tins, a box and bottles
        _hline(img, 12, "n", 1, 18)
        _hline(img, 13, "k", 0, 19)
        _hline(img, 11, "1", 0, 19)
        _vline(img, 0, "k", 11, 13)
        _vline(img, 19, "k", 11, 13)
        for x in (3, 15):
            _set(img, x, 14, "k")
            _set(img, x, 15, "k")
            _set(img, x + 1, 14, "k")
        _box(img, 2, 6, 6, 11, "k")
        _box(img, 3, 7, 5, 10, "o")
        _box(img, 7, 8, 13, 11, "k")
        _box(img, 8, 9, 12, 10, "2")
        _box(img, 13, 5, 16, 11, "k")
        _box(img, 14, 6, 15, 10, "T")
    elif kind == "window":
        _box(img, 3, 3, 16, 12, "k")
        _box(img, 4, 4, 15, 11, "v")
        for x in range(4, 16, 3):
            _vline(img, x, "2", 3, 12)
    return img


def girder_back(cross):
    """A steel frame behind the play, for lift shafts: two posts, a cross beam or a brace."""
    img = canvas(T, T)
    if cross:
        for k in range(2, T - 2):
            _set(img, k, k, "2")
            _set(img, k + 1, k, "k")
            _set(img, k, 19 - k, "2")
            _set(img, k + 1, 19 - k, "k")
    else:
        _hline(img, 8, "2", 2, 17)
        _hline(img, 9, "2", 2, 17)
        _hline(img, 10, "k", 2, 17)
    for x in (0, 18):
        _vline(img, x, "2")
        _vline(img, x + 1, "k")
    return img


def railing():
    img = canvas(T, T)
    for y in (6, 12):
        _hline(img, y, "2")
        _hline(img, y + 1, "k")
    for x in (2, 10, 18):
        _vline(img, x, "2", 6, 19)
        _vline(img, x + 1, "k", 7, 19)
    return img


def bench():
    """A wooden bench standing on the floor of the guard room, in front of the skirting that runs
    along the foot of its concrete wall. Dark wood: it is furniture, not a step to stand on."""
    img = skirting()
    _box(img, 0, 7, T - 1, 11, "k")
    _hline(img, 8, "n", 1, T - 2)
    _box(img, 1, 9, T - 2, 10, "b")
    for x in (2, 15):  # the legs, down to the floor
        _box(img, x - 1, 12, x + 2, T - 1, "k")
        _box(img, x, 12, x + 1, T - 1, "b")
    _hline(img, 15, "b", 4, 14)  # the stretcher between them
    _hline(img, 16, "k", 4, 14)
    return img


def crates_back():
    """Crates stacked against the wall, standing on the floor."""
    img = canvas(T, T)
    _box(img, 1, 5, 18, 19, "k")
    _box(img, 2, 6, 17, 19, "b")
    _hline(img, 6, "n", 2, 17)
    _hline(img, 12, "k", 2, 17)
    return img


# ---- solids: what the hero stands on and bumps into ----------------------------------------------

def concrete_mass(seed, sides=(), variant=None):
    """Thick, lit concrete; the sides facing open space get a rim: light above and to the left,
    shadow below and to the right, so a block's outline reads against the dark back wall."""
    img = canvas(T, T)
    _noise(img, "3", ["2", "4"], 0.12, seed)
    r = _rng(seed)
    for cell in range(16):  # grains of aggregate and pores, one to each sixteenth so none clump
        x = (cell % 4) * 5 + r.randrange(0, 4)
        y = (cell // 4) * 5 + r.randrange(0, 4)
        if cell % 3:
            _box(img, x, y, x + r.randrange(1, 3), y + r.randrange(0, 2), "4")
            _set(img, x, y, "5")
        else:
            _set(img, x, y, "1")
            _set(img, x + 1, y, "2")
            _set(img, x, y - 1, "2")
    if variant == "rebar":
        for x in range(2, 18, 5):
            _set(img, x, 9, "r")
            _set(img, x + 1, 10, "n")
            _set(img, x, 10, "b")
    if variant == "crack":
        x, y = r.randrange(6, 14), 0
        while y < T:
            _set(img, x, y, "1")
            _set(img, x + 1, y, "4")
            y += 1
            x += r.choice((-1, 0, 1))
    if "top" in sides:
        _hline(img, 0, "5")
        _hline(img, 1, "4")
        _hline(img, 2, "4")
    if "bottom" in sides:
        _hline(img, 19, "1")
        _hline(img, 18, "2")
    if "left" in sides:
        _vline(img, 0, "5" if "top" in sides else "4")
        _vline(img, 1, "4")
    if "right" in sides:
        _vline(img, 19, "1")
        _vline(img, 18, "2")
    if "top" in sides and "right" in sides:
        _set(img, 19, 0, "4")
        _set(img, 18, 0, "5")
    if "bottom" in sides and "left" in sides:
        _set(img, 0, 19, "2")
        _set(img, 1, 19, "2")
    return img


def rock(seed):
    """Earth and rock around the bunker: brown earth, lit enough to read as solid, with pebbles of
    several sizes and greys. One pebble or none in each ninth of the tile, so that a field of
    these tiles shows no grid of stones."""
    img = canvas(T, T)
    _noise(img, "n", ["r", "b", "b", "t"], 0.3, seed)
    r = _rng(seed)
    for cell in range(9):
        if r.random() < 0.3:
            continue
        w, h = r.choice(((1, 1), (2, 1), (2, 2), (3, 2), (2, 1)))
        x = (cell % 3) * 7 + r.randrange(0, 6 - w)
        y = (cell // 3) * 7 + r.randrange(0, 5 - h)
        stone = r.choice(("3", "3", "4", "h"))
        _box(img, x, y, x + w - 1, y + h - 1, stone)
        if w > 1:
            _set(img, x, y, "4" if stone == "3" else "5")
        _hline(img, y + h, "b", x, x + w - 1)
    return img


def floor(seed, kind="slab", end=None):
    """The floor the hero walks on, built into the bunker: a lit walking edge, a smooth face a
    shade lighter than the cast concrete under it, and a dark bed joint where it lies on that
    concrete. Kinds: "slab" (cast, a few pores), "screed" (trowelled smooth, faint strokes),
    "steel" (a tread plate let into its edge), "worn" (a trodden hollow and a crack) and "stones"
    (the aggregate showing where the face wore through). No joint runs across it, so a row of floor shows no
    beat. An end piece finishes the floor where it meets a gap ("left", "right": the slab's lit or
    shaded side shows) or a wall ("left.wall", "right.wall": a joint, and the wall's shadow)."""
    img = canvas(T, T)
    r = _rng(seed)
    _box(img, 0, 3, T - 1, 16, "3")
    for y in range(3, 17):  # the face's lower part in the light's falling-off
        for x in range(T):
            if pixel.BAYER4[y & 3][x & 3] < (y - 9):
                _set(img, x, y, "2")
    for x in range(T):  # the walking edge, its trodden face a little uneven
        _set(img, x, 0, "5")
        _set(img, x, 1, "4")
        _set(img, x, 2, "3" if r.random() < 0.25 else "4")
    _hline(img, 17, "2")
    _hline(img, 18, "1")
    _hline(img, 19, "k")
    if kind == "slab":
        for _ in range(r.randrange(4, 7)):  # pores of the cast, each with a lit lower lip
            x, y = r.randrange(1, T - 2), r.randrange(4, 15)
            _set(img, x, y, "1")
            _set(img, x, y + 1, "4")
    elif kind == "screed":
        for _ in range(r.randrange(3, 5)):  # long, faint trowel strokes
            x, y, w = r.randrange(0, T - 6), r.randrange(4, 12), r.randrange(4, 9)
            _hline(img, y, "4", x, min(T - 1, x + w))
    elif kind == "steel":  # a tread plate let into the slab along its edge, its raised bars in pairs
        _box(img, 0, 1, T - 1, 5, "4")
        for x in range(1, T, 4):
            _set(img, x, 2, "5")
            _set(img, x + 1, 3, "5")
            _set(img, x, 3, "2")
            _set(img, x + 1, 4, "2")
        _hline(img, 6, "1")
        for x in range(3, T, 8):  # the plate's anchor bolts
            _set(img, x, 8, "4")
            _set(img, x, 9, "1")
    elif kind == "worn":
        cx = r.randrange(6, 14)
        for x in range(T):  # the trodden hollow, darkest where most feet fall
            d = abs(x - cx) / 6.0
            if d < 1:
                _set(img, x, 1, "3" if r.random() < 0.7 - 0.5 * d else "4")
                if r.random() < 0.6 - 0.5 * d:
                    _set(img, x, 2, "2")
        x, y = r.randrange(3, 8), 3
        while y < 17 and x < T:  # a crack running down and across the face, lit on its lower lip
            _set(img, x, y, "1")
            _set(img, x, y + 1, "4")
            y += 1
            x += r.choice((0, 1, 1))
    elif kind == "stones":
        for _ in range(r.randrange(3, 5)):  # stones of the aggregate, showing where the face wore through
            x, y, w = r.randrange(1, T - 3), r.randrange(4, 13), r.choice((2, 2, 3))
            _hline(img, y, "5", x, x + w - 2)
            _hline(img, y + 1, "4", x, x + w - 1)
            _hline(img, y + 2, "1", x, x + w - 1)
    if end == "left":  # the slab's lit side, the edge rounded over it
        _vline(img, 0, "4", 1, 16)
        _vline(img, 1, "5", 1, 2)
        _set(img, 0, 0, "4")
    elif end == "right":  # the slab's shaded side
        _vline(img, T - 1, "1", 1, 18)
        _vline(img, T - 2, "2", 3, 17)
        _set(img, T - 1, 0, "4")
    elif end == "left.wall":  # butted against a wall, in the wall's shadow
        _vline(img, 0, "1")
        _vline(img, 1, "2", 3, 17)
        _hline(img, 0, "4", 0, 2)
    elif end == "right.wall":
        _vline(img, T - 1, "1")
        _vline(img, T - 2, "2", 3, 17)
    return img


def stone_blocks(seed, big=False):
    img = canvas(T, T)
    _noise(img, "4", ["5", "3"], 0.15, seed)
    rows = (0, 10) if big else (0, 5, 10, 15)
    step = 10 if big else 5
    for i, y in enumerate(rows):
        _hline(img, y, "5")
        _hline(img, y + step - 1, "2")
        off = 0 if i % 2 == 0 else 5
        for x in range(off, T, 10 if not big else 20):
            _vline(img, x, "2", y, y + step - 1)
            _vline(img, (x + 1) % T, "5", y + 1, y + step - 2)
    return img


def weathered_blocks(seed):
    """Stone blocks with a crack and moss in the joints, so long walls do not repeat one tile."""
    img = stone_blocks(seed)
    r = _rng(seed)
    x, y = 13, 0
    while y < T:
        _set(img, x, y, "2")
        y += 1
        x += r.choice((-1, 0, 1))
    for _ in range(10):
        row = r.choice((4, 9, 14, 19))
        _set(img, r.randrange(T), row, r.choice(("o", "g")))
    return img


def girder(end):
    """Steel jump-through platform; the walkable top is the tile's first row."""
    img = canvas(T, T)
    for x in range(T):
        _set(img, x, 0, "5")
        _set(img, x, 1, "4")
        _set(img, x, 2, "3")
        _set(img, x, 3, "1")
    for x in range(0, T, 4):
        _set(img, x + 1, 4, "2")
        _set(img, x + 2, 5, "2")
        _set(img, x + 3, 4, "2")
        _set(img, x + 2, 4, "2")
    for x in range(T):
        _set(img, x, 6, "1")
    if end == "left":  # the beam's cut end
        _vline(img, 0, "k", 0, 6)
    if end == "right":
        _vline(img, T - 1, "k", 0, 6)
    return img


def _bracket(img, x, facing):
    """An iron bracket under a board, screwed to the wall: a gusset three rows deep, its square
    side toward the board's end (facing -1 for a left end, +1 for a right end), outlined so it
    reads on every wall."""
    for k, w in enumerate((5, 4, 3)):
        for i in range(w + 1):
            _set(img, x - facing * i, 5 + k, "k" if i >= w - 1 or k == 2 else "3")
    _set(img, x - facing, 6, "5")  # its screw


def planks(end):
    """A plank shelf to stand on, hung on the wall: a board, with an iron bracket under each end."""
    img = canvas(T, T)
    for x in range(T):
        _set(img, x, 0, "t")
        _set(img, x, 1, "r")
        _set(img, x, 2, "n")
        _set(img, x, 3, "n")
        _set(img, x, 4, "b")
    for x in (4, 14):
        _set(img, x, 2, "b")
    if end == "left":
        _bracket(img, 1, -1)
        _vline(img, 0, "k", 0, 4)
    if end == "right":
        _bracket(img, T - 2, 1)
        _vline(img, T - 1, "k", 0, 4)
    if end is None:
        _vline(img, 10, "b", 0, 4)
    return img


def bunker_tiles():
    """Returns the sheet of COLUMNS x ROWS tiles; the builders are listed by index."""
    builders = {
        0: lambda: back_wall(0),
        1: lambda: back_wall(1, 1),
        2: lambda: back_wall(2, 2),
        3: lambda: brick_wall(3),
        4: lambda: brick_wall(4),
        5: pipe,
        6: lambda: pipe(vertical=True),
        7: lambda: pipe(corner=True),
        8: vent,
        9: cables,
        10: lambda: steel_panel(10),
        14: lambda: floor(14),
        15: lambda: floor(15, "steel"),
        16: lambda: concrete_mass(16, variant="crack"),
        17: lambda: concrete_mass(17, variant="rebar"),
        18: skirting,
        19: lambda: stone_blocks(19),
        20: lambda: back_wall(20, 3),
        21: wiring_box,
        25: lambda: weathered_blocks(25),
        29: lamp_bracket,
        30: lambda: stone_blocks(30, big=True),
        31: lambda: sign_tile("achtung"),
        32: lambda: sign_tile("exit"),
        33: lambda: sign_tile("stripes"),
        34: lambda: sign_tile("map"),
        35: lambda: sign_tile("shelf"),
        36: lambda: sign_tile("window"),
        37: lambda: tiled_wall(37, False),
        38: lambda: tiled_wall(38, True),
        39: lambda: girder_back(False),
        40: lambda: girder_back(True),
        41: lambda: girder("left"),
        42: lambda: girder(None),
        43: lambda: girder("right"),
        44: railing,
        45: bench,
        46: crates_back,
        47: lambda: rock(47),
        48: lambda: rock(48),
        49: lambda: brick_wall(49, "red"),
        50: lambda: pipe(tee=True),
        51: lambda: pipe(end=True),
        52: lambda: planks("left"),
        53: lambda: planks(None),
        54: lambda: planks("right"),
        55: lambda: cables("left"),
        56: lambda: cables("right"),
        57: lambda: back_wall(57),
        58: lambda: back_wall(58),
        59: lambda: floor(59, "worn"),
        60: lambda: floor(60, "stones"),
        61: lambda: floor(61, "screed"),
        62: lambda: floor(62, end="left"),
        63: lambda: floor(63, end="right"),
        64: lambda: floor(64, end="left.wall"),
        65: lambda: floor(65, end="right.wall"),
    }
    for index, sides in MASS_PIECES.items():
        builders[index] = lambda index=index, sides=sides: concrete_mass(index, sides)
    sheet = canvas(COLUMNS * T, ROWS * T)
    for i, build_tile in sorted(builders.items()):
        sheet.paste(build_tile(), ((i % COLUMNS) * T, (i // COLUMNS) * T))
    return sheet


# ---- the V1 plan, cut into 3x3 pieces -----------------------------------------------------------

PLAN_W, PLAN_H = 106, 40


def _arrowhead(d, x, y, dx, letter):
    """A small filled arrowhead pointing along dx (+1 right, -1 left) with its tip at (x, y)."""
    d.polygon([(x, y), (x - 3 * dx, y - 2), (x - 3 * dx, y + 2)], fill=col(letter))


def v1_plan():
    """One blueprint over the nine tiles: the side elevation across the middle row, the pulse jet
    above it with the callouts, the dimension line, a front view and the title block below, and a
    frame around the sheet, so every piece carries part of the one drawing. Lettering sits in the
    open, never on a line."""
    from .device_pictures import tiny_text

    w, h = PLAN_W * 3, PLAN_H * 3
    img = canvas(w, h, "u")
    d = pixel.draw(img)
    grid, line, faint = col("v"), col("C"), col("c")
    for x in range(4, w - 4, 8):
        d.line([(x, 4), (x, h - 5)], fill=grid)
    for y in range(4, h - 4, 8):
        d.line([(4, y), (w - 5, y)], fill=grid)
    d.rectangle([(2, 1), (w - 3, h - 2)], outline=line)  # the sheet's frame
    d.rectangle([(4, 3), (w - 5, h - 4)], outline=faint)
    cy = 56
    # side elevation: ogive nose, warhead, tank, the wing root and the tapering tail cone
    top = [(16, cy), (22, cy - 7), (34, cy - 13), (52, cy - 16), (196, cy - 16), (236, cy - 10), (262, cy - 5)]
    bottom = [(262, cy + 5), (236, cy + 10), (196, cy + 16), (52, cy + 16), (34, cy + 13), (22, cy + 7)]
    d.line(top + bottom + [(16, cy)], fill=line)
    for x in (52, 96, 150, 196):  # section joints, dashed
        for y in range(cy - 15, cy + 16, 3):
            img.load()[x, y] = faint
    d.line([(112, cy - 3), (150, cy - 3), (150, cy + 3), (112, cy + 3), (112, cy - 3)], fill=line)  # wing root
    # tail: fin and tailplane
    d.line([(232, cy - 10), (246, cy - 30), (256, cy - 30), (258, cy - 7)], fill=line)
    d.line([(240, cy + 2), (262, cy + 2)], fill=line)
    # the pulse jet above the rear, on two struts
    d.rectangle([(168, cy - 36), (298, cy - 28)], outline=line)
    d.line([(158, cy - 34), (168, cy - 36)], fill=line)
    d.line([(158, cy - 30), (168, cy - 28)], fill=line)
    d.line([(158, cy - 34), (158, cy - 30)], fill=line)
    d.line([(298, cy - 36), (306, cy - 38)], fill=line)
    d.line([(298, cy - 28), (306, cy - 26)], fill=line)
    d.line([(180, cy - 28), (186, cy - 16)], fill=line)
    d.line([(262, cy - 28), (252, cy - 11)], fill=line)
    # callouts with leader lines
    tiny_text(img, 44, 14, "SPRENGKOPF", "C")
    d.line([(52, 21), (40, cy - 10)], fill=faint)
    tiny_text(img, 110, 14, "ARGUS-ROHR", "C")
    d.line([(150, 18), (172, cy - 36)], fill=faint)
    # The small font's own A-umlaut presses its dots onto the A's apex, where they read as a notch:
    # this label draws the plain A and sets the two dots a clear row above it.
    tiny_text(img, 96, cy + 23, "TRAGFLACHE", "C")
    for dx in (0, 2):
        img.load()[120 + dx, cy + 21] = col("C")
    d.line([(112, cy + 21), (128, cy + 4)], fill=faint)
    # the overall length, with its dimension line
    y = 92
    d.line([(16, y), (262, y)], fill=faint)
    for x, dx in ((16, -1), (262, 1)):
        d.line([(x, y - 4), (x, y + 4)], fill=faint)
    _arrowhead(d, 17, y, -1, "c")
    _arrowhead(d, 261, y, 1, "c")
    d.rectangle([(121, y - 4), (155, y + 4)], fill=col("u"))
    tiny_text(img, 124, y - 2, "8,32 M", "C")
    # a front view: the round fuselage, the wing, the jet above
    fx, fy = 46, 104
    d.ellipse([(fx - 7, fy - 7), (fx + 7, fy + 7)], outline=line)
    d.line([(fx - 30, fy + 1), (fx + 30, fy + 1)], fill=line)
    d.ellipse([(fx - 3, fy - 17), (fx + 3, fy - 11)], outline=line)
    d.line([(fx, fy - 11), (fx, fy - 7)], fill=line)
    # the title block
    d.rectangle([(214, 99), (310, 115)], outline=line)
    d.line([(214, 107), (310, 107)], fill=line)
    d.line([(262, 99), (262, 107)], fill=line)
    tiny_text(img, 218, 101, "Fi 103", "w")
    tiny_text(img, 266, 101, "V1", "w")
    tiny_text(img, 218, 109, "BLATT 1 VON 9", "C")
    # the stamp
    d.rectangle([(8, 6), (38, 14)], outline=col("w"))
    tiny_text(img, 11, 8, "GEHEIM", "w")
    return img


def build(tree):
    sheet = bunker_tiles()
    tree.png("gfx/game/bunker.tiles.png", sheet)
    tree.json(
        "gfx/game/bunker.tiles.json",
        {"group": "game", "gfx": {"tilesets": [{
            "name.id": NAME, "offset": {"x": 0, "y": 0}, "tile.size": {"width": T, "height": T},
            "columns": COLUMNS, "rows": ROWS, "colliders": COLLIDERS}]}},
    )
    tree.review("bunker.tiles", _spaced(sheet))
    plan = v1_plan()
    tree.png("gfx/game/v1.plans.png", plan)
    tree.json(
        "gfx/game/v1.plans.json",
        {"group": "game", "gfx": {"tilesets": [{
            "name.id": "v1.plans.tailset", "offset": {"x": 0, "y": 0},
            "tile.size": {"width": PLAN_W, "height": PLAN_H}, "columns": 3, "rows": 3}]}},
    )
    tree.review("v1.plans.tailset", plan)


def _spaced(sheet):
    """The tile sheet with a 2-pixel gap between tiles, so seams and edges are visible in review."""
    out = canvas(COLUMNS * (T + 2), ROWS * (T + 2))
    for i in range(COLUMNS * ROWS):
        x, y = (i % COLUMNS) * T, (i // COLUMNS) * T
        out.paste(sheet.crop((x, y, x + T, y + T)), ((i % COLUMNS) * (T + 2), (i // COLUMNS) * (T + 2)))
    return out

