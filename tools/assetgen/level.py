"""The level "secret.bunker", written from the map in bunker.map.

The map is a grid of 20-pixel cells, one character each; its legend heads the map file. From it
come the two tiles matrices (auto-tiled: edge pieces where a surface meets open space, variants
picked by a fixed hash), every object with its modifiers, the scene file and the decoration
prefabs. The room table below names the parts of the map and what each asks of the player.
"""
import json
import os

from . import game_rules, hero, tiles

MAP_FILE = os.path.join(os.path.dirname(__file__), "bunker.map")
T = game_rules.CELL
GRID = {"width": T, "height": T}
HERO_FEET = hero.COLLIDER["rectangle"]["offset"]["y"] + hero.COLLIDER["rectangle"]["size"]["height"]

# The one place of the generator that knows the tile set's indices. The mini-map colours a cell by
# its index, so every surface class draws only from its own indices, the game's sets
# (tests/test_game_rules.py compares the two): mass 11 12 13 16 17 22 23 24 26 27 28 47 48,
# floor 14 15, stone 19 25 30, platforms 41-43 and 52-54; everything else is open back wall.
# Each role lists its variants; a repeated index is picked more often, and a tile with a one-off
# mark (tiles.MARKED) never stands beside its own copy. The concrete mass is a nine-piece block: a
# cell open to space above, below or at a side takes that edge ("top", "bottom.left", ...), a cell
# near space the plain "inner" piece or its variants, and a cell deep in the mass the rock the
# bunker is cast into, where that lies outside the bunker and runs out to the edge of the map
# (between rooms, or in a pocket closed in by them, the mass is the bunker's own concrete).
# Floors take an end piece where they stop at a gap ("left", "right") or against a wall
# ("left.wall", "right.wall"), and never repeat the tile beside them. Stones are whole blocks
# with no edge pieces. Platforms take "left", "right" or "inner" by their neighbours.
TILES = {
    "mass": {"top.left": [11], "top": [12], "top.right": [13],
             "left": [22], "inner": [23] * 8 + [16, 17], "right": [24],
             "bottom.left": [26], "bottom": [27], "bottom.right": [28],
             "deep": [47, 48]},
    "floor": {"inner": [14] * 4 + [61] * 4 + [15] * 3 + [60, 59], "left": [62], "right": [63],
              "left.wall": [64], "right.wall": [65]},
    "stone": {"inner": [19, 19, 25, 30]},
    "girder": {"left": [41], "inner": [42], "right": [43]},
    "planks": {"left": [52], "inner": [53], "right": [54]},
}
# Each wall style lists its plain tiles (a repeated index is picked more often) and the fittings
# hung on it where they would be built: a vent high under the ceiling, a switch box beside a door.
# Fittings, pipes, cables, shafts and features are overlays: they go in the second tiles matrix,
# over the room's own wall in the first.
WALLS = {
    "concrete": {"plain": [0] * 12 + [57] * 12 + [58] * 12 + [1, 2], "fittings": [8, 21]},
    "brick": {"plain": [3, 3, 4], "fittings": [8, 21]},
    "tiled": {"plain": [37, 37, 37, 38], "fittings": []},
}
SKIRTING, PIPE, PIPE_END, PIPE_TEE = 18, 5, 51, 50
VENT, SWITCH_BOX = 8, 21
EARTH_SPAN = 3  # the narrowest stretch of earth, in cells either way
VENT_EVERY = 9  # one cell in about this many under a ceiling takes a vent
VENT_SPACING = 5  # and never closer than this to the last one
CABLE, CABLE_LEFT_END, CABLE_RIGHT_END = 9, 55, 56
SHAFT = [39, 40]
TILESET = tiles.NAME

TERRAIN = {"#": "mass", "=": "floor", "%": "stone", "-": "girder", "_": "planks", ".": "wall", ",": "open"}
SOLID_CLASSES = {"mass", "floor", "stone"}
ITEMS = {"P": "item.plan", "T": "item.text", "k": "item.key", "m": "item.meat", "c": "item.coffee", "J": "goal.joystick"}
LIFTS = {"U": "lift.up", "D": "lift.down", "B": "lift.both"}
SIGNS = {"1": "sign.achtung", "2": "sign.ausgang", "3": "sign.rauchen", "4": "sign.luftschutz", "5": "sign.zutritt",
         "6": "sign.ausgang.left"}
# Plates hung as the signs are, that tell with pictures where a sign has words.
PLATES = {"7": "plate.goal"}
FURNITURE = {"x": ("decor.crate", 0, 0), "b": ("decor.barrel", 3, 0), "f": ("decor.radio", 0, 6)}
SOUNDS = {"h": "ambient.hum", "q": "ambient.drip"}
ROBOT_SPEED = {"R": 30, "r": 48}  # px/s
# A lift stop, against the wall at the left or right edge of the cell above a station: the hero
# walking into it stands where the lift carries him (the middle of the cell).
STOP_WIDTH = 5
STOPS = {"[": 0, "]": T - STOP_WIDTH}
OBJECT_CHARS = set(ITEMS) | set(LIFTS) | set(SIGNS) | set(PLATES) | set(FURNITURE) | set(SOUNDS) | set(STOPS) | set("@dw<>Rr*itM")


class Room:
    """A named part of the map: its cells, its back wall, and what it asks of the player."""

    def __init__(self, name, rects, wall, asks, hazards, pipes=False, features=()):
        self.name, self.rects, self.wall, self.asks, self.hazards = name, rects, wall, asks, hazards
        self.pipes, self.features = pipes, features

    def holds(self, c, r):
        return any(c0 <= c <= c1 and r0 <= r <= r1 for c0, r0, c1, r1 in self.rects)


# Rooms in the order of the route; a cell belongs to the first room that holds it.
ROOMS = [
    Room("Schleuse", [(1, 1, 15, 11)], "concrete", "walk right; take a first text part", "none", features=(34,)),
    Room("Lager", [(16, 1, 44, 13)], "brick", "one-cell steps with a plan part on top, a two-cell gap with a text "
         "part beyond it, a climb up jump-through shelves to the meat, let the first robot pass under the bottom shelf "
         "while waiting on it", "a pit (with a way out), a slow robot",
         features=(35, 46, 46)),
    Room("Wachstube", [(45, 1, 68, 11)], "concrete", "take the key, open the door with it; eat", "none", pipes=True,
         features=(45, 36, 34)),
    Room("Aufzugshalle", [(69, 1, 98, 27)], "open", "walk into each lift's stop and ride, station to station; "
         "a robot on the way out, passed from a low girder over its path", "a slow robot"),
    Room("Maschinengang", [(19, 17, 68, 27)], "concrete", "cross a fast robot on the girder walk above it, "
         "climb the planks (a plan part on the first, coffee at the top), pass a slow robot from a low shelf over its "
         "path", "two robots", pipes=True),
    Room("Treppenhaus", [(1, 17, 18, 33), (1, 34, 11, 43)], "brick", "ride down twice, walk down the stair", "none"),
    Room("Sicherungsgang", [(12, 34, 62, 43)], "tiled", "a switch and a barrier; steps up to a walkway with the "
         "second switch, down to the second barrier; a pit", "two barriers", features=(33, 33)),
    Room("Kraftwerk", [(63, 29, 98, 57)], "open", "a short scaffold; a lift down; a platform over a robot; a switch, "
         "a lift ride and a barrier inside 20 s for the food behind it; a ladder; a robot on the way out, passed from the "
         "girder at the ladder's foot", "two robots, a barrier"),
    Room("Archiv", [(27, 45, 62, 57)], "concrete", "a door, a barrier with a switch on each side, shelves up to the "
         "vault whose key pays for itself (coffee in it), a robot before the last door, passed from a low girder over "
         "its path", "a barrier, a robot", pipes=True, features=(35, 35, 34)),
    Room("Kommandostand", [(1, 45, 26, 57)], "tiled", "up to the switch on a walkway over a robot (a ladder at each end), down and through "
         "the barrier inside 20 s; the joystick", "a barrier, a robot, the clock", features=(36, 34)),
]


def room_at(c, r):
    for room in ROOMS:
        if room.holds(c, r):
            return room
    return None


def read_map(path=MAP_FILE):
    """The map rows between 'begin map' and 'end map'; the lines before are its legend."""
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    start, end = lines.index("begin map"), lines.index("end map")
    rows = lines[start + 1:end]
    widths = {len(r) for r in rows}
    if len(widths) != 1:
        raise ValueError("%s: map rows differ in length: %s" % (path, sorted(widths)))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch not in TERRAIN and ch not in OBJECT_CHARS:
                raise ValueError("%s: unknown map character %r at column %d, row %d" % (path, ch, x, y))
    return rows


def _hash(*vals):
    h = 2166136261
    for v in vals:
        for b in str(v).encode("ascii"):
            h = ((h ^ b) * 16777619) & 0xFFFFFFFF
        h = ((h ^ 0x2C) * 16777619) & 0xFFFFFFFF
    return h


def _scatter(*vals):
    """A hash for scattering tiles over the grid. FNV's low bits follow the last digits of the
    key, so `_hash(...) % n` lines its picks up in columns and diagonals of neighbouring cells;
    mixing the bits through (MurmurHash3's finaliser) leaves no such pattern."""
    h = _hash(*vals)
    h = ((h ^ (h >> 16)) * 0x85EBCA6B) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 0xC2B2AE35) & 0xFFFFFFFF
    return h ^ (h >> 16)


def _pick(options, *key):
    return options[_scatter(*key) % len(options)]


def _pick_apart(options, placed, c, r, *key):
    """A pick of options, in a matrix filled row by row: a marked tile that would stand beside its
    own copy (to its left or above it) gives way to an unmarked one."""
    pick = _pick(options, *key)
    beside = (placed[r][c - 1] if c > 0 else None, placed[r - 1][c] if r > 0 else None)
    if pick in tiles.MARKED and pick in beside:
        pick = _pick([o for o in options if o not in tiles.MARKED], *key)
    return pick


class Map:
    """The parsed map: the class of every cell, and the object characters by position."""

    def __init__(self, rows):
        self.rows = rows
        self.H, self.W = len(rows), len(rows[0])
        self.cls = [[TERRAIN.get(ch, "wall") for ch in row] for row in rows]
        # A robot's patrol end between two cells of one platform walks under that platform.
        for r, row in enumerate(rows):
            for c, ch in enumerate(row):
                if ch in ROBOT_SPEED and 0 < c < len(row) - 1 and row[c - 1] == row[c + 1] and \
                        TERRAIN.get(row[c - 1]) in ("girder", "planks"):
                    self.cls[r][c] = TERRAIN[row[c - 1]]

    def at(self, c, r):
        if 0 <= c < self.W and 0 <= r < self.H:
            return self.cls[r][c]
        return "mass"

    def solid(self, c, r):
        return self.at(c, r) in SOLID_CLASSES

    def chars(self, wanted):
        for r, row in enumerate(self.rows):
            for c, ch in enumerate(row):
                if ch in wanted:
                    yield ch, c, r


# ---- auto-tiling -------------------------------------------------------------------------------

def _solid_role(m, c, r, cls, earth=frozenset()):
    """Which piece of a solid surface a cell is: its edges toward open space ("top", "bottom.left",
    ...), or whether it lies in the earth around the bunker (one of the cells of earth). A class
    without edge pieces uses "inner" throughout."""
    vertical = [e for e, dr in (("top", -1), ("bottom", 1)) if not m.solid(c, r + dr)]
    horizontal = [e for e, dc in (("left", -1), ("right", 1)) if not m.solid(c + dc, r)]
    roles = TILES[cls]
    if vertical or horizontal:
        key = ".".join(vertical + horizontal)
        if key in roles:
            return key
        if "top" in roles:
            # No piece has edges on opposite sides: the wall or ceiling must be two cells thick.
            raise ValueError("%s at column %d, row %d is open on both sides (%s); make it two cells thick"
                             % (cls, c, r, key))
        return "inner"
    return "deep" if (c, r) in earth and "deep" in roles else "inner"


def _earth(m):
    """The mass cells of the ground the bunker is cast into: two cells or more from open space,
    outside the bunker (no open space on both sides of them, up and down their column or along
    their row) and joined through such cells to the edge of the map. Between two rooms, or in a
    pocket closed in by them, the mass is the bunker's own concrete, cast in one piece."""
    open_rows = [[r for r in range(m.H) if not m.solid(c, r)] for c in range(m.W)]
    open_columns = [[c for c in range(m.W) if not m.solid(c, r)] for r in range(m.H)]

    def outside(c, r):
        rows, columns = open_rows[c], open_columns[r]
        return not (rows and rows[0] < r < rows[-1]) and not (columns and columns[0] < c < columns[-1])

    def deep(c, r):
        return (m.at(c, r) == "mass" and outside(c, r)
                and all(m.solid(c + dc, r + dr) for dc in range(-2, 3) for dr in range(-2, 3)))

    found = [(c, r) for r in range(m.H) for c in range(m.W)
             if (c in (0, m.W - 1) or r in (0, m.H - 1)) and deep(c, r)]
    earth = set(found)
    while found:
        c, r = found.pop()
        for cell in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            if cell not in earth and 0 <= cell[0] < m.W and 0 <= cell[1] < m.H and deep(*cell):
                earth.add(cell)
                found.append(cell)

    def run(c, r, dc, dr):  # earth cells in a line through (c, r), itself included
        n = 1
        for step in (1, -1):
            x, y = c + step * dc, r + step * dr
            while (x, y) in earth:
                n, x, y = n + 1, x + step * dc, y + step * dr
        return n

    # A strip of earth a cell or two wide along the map's edge would show as a seam of soil
    # beside a wall, not as ground: such strips stay concrete.
    return {(c, r) for c, r in earth if run(c, r, 1, 0) >= EARTH_SPAN and run(c, r, 0, 1) >= EARTH_SPAN}


def _floor_role(m, c, r):
    """A floor's end piece: where it stops at a gap (open space beside it) or against a wall. A
    cell that ends at a gap on one side and a wall on the other shows the gap; one between two
    gaps or two walls stays a plain piece."""
    ends = {side: ("" if not m.solid(c + dc, r) else ".wall") for side, dc in (("left", -1), ("right", 1))
            if m.at(c + dc, r) != "floor"}
    if len(ends) == 2:
        if len(set(ends.values())) == 1:
            return "inner"
        ends = {side: kind for side, kind in ends.items() if kind == ""}
    return "inner" if not ends else "".join(next(iter(ends.items())))


def _floor_pick(m, c, r, placed, role):
    """The floor tile of a cell: never the one its left neighbour drew, so a floor shows no repeat."""
    options = TILES["floor"][role]
    if role == "inner":
        options = [o for o in options if o != placed[r][c - 1]] if c > 0 else options
        return _pick_apart(options, placed, c, r, "floor", c, r)
    return _pick(options, "floor", c, r)


def _platform_role(m, c, r, cls):
    left = m.at(c - 1, r) == cls
    right = m.at(c + 1, r) == cls
    if left and right or not (left or right):
        return "inner"
    return "right" if left else "left"


def _lift_columns(m):
    """Cells of lift shafts: between the stations of one column, which get the shaft's girders."""
    stations = {}
    for ch, c, r in m.chars(LIFTS):
        stations.setdefault(c, []).append(r)
    cells = set()
    for c, rows in stations.items():
        rows.sort()
        for a, b in zip(rows, rows[1:]):
            if b - a == 4:
                cells.update((c, r) for r in range(a - 2, b))
    return cells


def _feature_spot(m, c, r):
    """Posters and shelves hang at eye level, one in about nine places, never side by side."""
    def spot(x):
        return (m.solid(x, r + 2) and not m.solid(x, r + 1) and m.at(x, r) == "wall" and m.rows[r][x] == "."
                and _scatter("feature", x, r) % 9 == 0)

    return spot(c) and not spot(c - 1)


def _feature(m, c, r, room):
    """The feature of a cell: what hangs at eye level on its wall, or, in the cell under an
    eye-level spot, a piece that stands on the floor there (a bench, crates), which takes that
    spot's place; -1 where there is none."""
    if room is None or not room.features:
        return -1
    if _feature_spot(m, c, r):
        pick = _pick(room.features, "feature", c, r)
        return -1 if pick in tiles.STANDING else pick
    if r > 0 and _feature_spot(m, c, r - 1) and m.rows[r][c] == ".":
        pick = _pick(room.features, "feature", c, r - 1)
        return pick if pick in tiles.STANDING else -1
    return -1


def _ceiling_service(m, c, r, shafts):
    """What runs along the ceiling in this cell: "pipe" in rooms with pipes, "cable" elsewhere,
    or None where the cell does not hang under the mass or shows the far wall, or where a turret
    hangs: it must stand out against the wall, not among the cables."""
    if (c, r) in shafts or m.at(c, r - 1) != "mass" or m.at(c, r) != "wall" or m.rows[r][c] in ",t":
        return None
    room = room_at(c, r)
    if room is not None and room.wall == "open" and m.rows[r][c] != ".":
        return None
    return "pipe" if room is not None and room.pipes else "cable"


def _cable(m, c, r, shafts):
    """A piece of a cable run: it enters the wall or a shaft where the run meets one, and comes
    down out of the ceiling where the run ends in open space. A run shorter than three cells with
    an open end is left out: it would only be a loop hanging from the ceiling."""
    def extent(step):
        x = c
        while _ceiling_service(m, x + step, r, shafts) == "cable":
            x += step
        end = x + step
        return x, not m.solid(end, r) and (end, r) not in shafts

    (first, left), (last, right) = extent(-1), extent(1)
    if (left or right) and last - first < 2:
        return -1
    if left and c == first:
        return CABLE_LEFT_END
    if right and c == last:
        return CABLE_RIGHT_END
    return CABLE


def _vent_spot(m, c, r):
    """A vent goes high on a wall, in the row under the ceiling's pipes or cables, one in about
    VENT_EVERY cells there and never two within VENT_SPACING cells of each other."""
    def spot(x):
        return (m.at(x, r - 2) == "mass" and m.at(x, r - 1) == "wall" and m.at(x, r) == "wall"
                and m.rows[r][x] == "." and _scatter("vent", x, r) % VENT_EVERY == 0)

    return spot(c) and not any(spot(x) for x in range(c - VENT_SPACING + 1, c))


def _switch_box_spot(m, c, r):
    """A door's switch box hangs beside its upper half, on the wall left of it, or right of it
    where the left wall cannot take it."""
    def door_upper(x):
        return 0 <= x < m.W and r + 1 < m.H and m.rows[r + 1][x] == "d"

    def free(x):
        room = room_at(x, r)
        style = WALLS.get(room.wall if room else "concrete", {"fittings": ()})
        return 0 <= x < m.W and m.rows[r][x] == "." and m.at(x, r) == "wall" and SWITCH_BOX in style["fittings"]

    return door_upper(c + 1) or (door_upper(c - 1) and not free(c - 2))


def _wall_tiles(m, c, r, shafts, placed):
    """The wall of a cell and what hangs on it: (wall tile, overlay tile), -1 where there is none.
    placed is the wall matrix as filled so far, row by row."""
    room = room_at(c, r)
    style = room.wall if room else "concrete"
    ch = m.rows[r][c]
    wall = -1
    if ch != "," and (style != "open" or ch == "."):
        walls = WALLS["concrete" if style == "open" else style]
        wall = _pick_apart(walls["plain"], placed, c, r, "wall", c, r)
    if (c, r) in shafts:
        return wall, SHAFT[r % 2]
    if wall < 0 or m.at(c, r) != "wall":
        return wall, -1
    feature = _feature(m, c, r, room)
    if feature in tiles.STANDING:
        return wall, feature
    if m.at(c, r + 1) == "floor" and style in ("concrete", "open"):
        return wall, SKIRTING
    service = _ceiling_service(m, c, r, shafts)
    if service == "pipe":
        return wall, PIPE_END if m.solid(c + 1, r) else (PIPE_TEE if _scatter("tee", c, r) % 9 == 0 else PIPE)
    if service == "cable":
        return wall, _cable(m, c, r, shafts)
    if feature >= 0:
        return wall, feature
    if SWITCH_BOX in walls["fittings"] and _switch_box_spot(m, c, r):
        return wall, SWITCH_BOX
    if VENT in walls["fittings"] and _vent_spot(m, c, r):
        return wall, VENT
    return wall, -1


def tile_matrices(m):
    """The two tiles matrices: mass and walls first; floors, stones, platforms and whatever hangs
    on a wall second."""
    shafts = _lift_columns(m)
    earth = _earth(m)
    back = [[-1] * m.W for _ in range(m.H)]
    front = [[-1] * m.W for _ in range(m.H)]
    for r in range(m.H):
        for c in range(m.W):
            cls = m.cls[r][c]
            if cls == "mass":
                back[r][c] = _pick_apart(TILES["mass"][_solid_role(m, c, r, "mass", earth)], back, c, r, "mass", c, r)
            elif cls == "floor":
                front[r][c] = _floor_pick(m, c, r, front, _floor_role(m, c, r))
                if front[r][c] not in tiles.FLOOR_MARKERS:  # the mini-map's floor colour, under the drawn one
                    back[r][c] = tiles.FLOOR_MARKERS[0]
            elif cls == "stone":
                front[r][c] = _pick_apart(TILES[cls][_solid_role(m, c, r, cls)], front, c, r, cls, c, r)
            else:
                back[r][c], front[r][c] = _wall_tiles(m, c, r, shafts, back)
                if cls in ("girder", "planks"):
                    front[r][c] = _pick(TILES[cls][_platform_role(m, c, r, cls)], cls, c, r)
    return back, front


# ---- objects -----------------------------------------------------------------------------------

def _at(name, x, y, **extra):
    d = {"resource.ref.id": name, "x": x, "y": y}
    d.update(extra)
    return d


def _rifle(values):
    return {"type": "resource", "variable": "rifle.status",
            "values.map": [{"value": v, "resource.ref.id": n} for v, n in values]}


def _robots(m):
    """Pairs of patrol ends on each row, left to right."""
    out = []
    for r, row in enumerate(m.rows):
        ends = [(c, ch) for c, ch in enumerate(row) if ch in ROBOT_SPEED]
        if len(ends) % 2:
            raise ValueError("row %d has an odd number of robot patrol ends" % r)
        for (c0, ch), (c1, _ch) in zip(ends[0::2], ends[1::2]):
            out.append((r, c0, c1, ROBOT_SPEED[ch]))
    return out


def objects(m):
    """Every object of the level by layer name, in drawing order within each layer."""
    layers = {"decor": [], "lifts": [], "items": [], "furniture": [], "robots": []}
    start = None
    for ch, c, r in m.chars(OBJECT_CHARS):
        x, y = c * T, r * T
        if ch == "@":
            start = {"x": x + T // 2, "y": (r + 1) * T - HERO_FEET}
        elif ch in ITEMS:
            layers["items"].append(_at(ITEMS[ch], x, y))
        elif ch == "d":
            layers["items"].append(_at("door.steel", x, y - T))
        elif ch == "w":
            layers["items"].append(_at("switch.on", x, y, modifiers=[_rifle([(0, "switch.off"), (1, "switch.on"), (2, "switch.on")])]))
        elif ch in "<>":
            side = "left" if ch == "<" else "right"
            states = [(0, "sensor.%s.off" % side), (1, "sensor.%s.armed" % side), (2, "sensor.%s.fired" % side)]
            layers["items"].append(_at("sensor.%s.armed" % side, x, y - T, modifiers=[_rifle(states)]))
        elif ch in LIFTS:
            layers["lifts"].append(_at(LIFTS[ch], x, y))
        elif ch in STOPS:
            layers["decor"].append(_at("lift.stop", x + STOPS[ch], y))
        elif ch == "*":
            layers["decor"].append(_at("bunker.lamp", x, y))
        elif ch == "i":
            layers["decor"].append(_at("lamp.wall", x + 4, y + 4))
        elif ch == "t":
            layers["decor"].append(_at("turret.armed", x, y, modifiers=[_rifle([(0, "turret.off"), (1, "turret.armed"), (2, "turret.fire")])]))
        elif ch == "M":
            layers["decor"].append(_at("lift.winch", x, y))
        elif ch in SIGNS or ch in PLATES:
            # On a wall a sign hangs a little below the cell's top; under a lintel, from it.
            name = SIGNS[ch] if ch in SIGNS else PLATES[ch]
            layers["decor"].append(_at(name, x + 2, y + (0 if m.solid(c, r - 1) else 4)))
        elif ch in SOUNDS:
            layers["decor"].append(_at(SOUNDS[ch], x + T // 2, y + T // 2, r=1))
        elif ch in FURNITURE:
            name, dx, dy = FURNITURE[ch]
            layers["furniture"].append(_at(name, x + dx, y + dy))
    for r, c0, c1, speed in _robots(m):
        y = r * T
        delay = _hash("robot", r, c0) % 1500
        # A robot stands by its top centre, in the middle of its patrol's end cells.
        layers["robots"].append(_at("robot.walk", c0 * T + T // 2, y, attributes={"flip.h": False}, modifiers=[{
            "type": "position", "mode": "pingpong.loop", "time": 1000, "distance": speed, "delay": delay,
            "target": {"x": c1 * T + T // 2, "y": y}, "attributes": {"flip.h": True}}]))
    if start is None:
        raise ValueError("the map has no start '@'")
    return layers, start


PREFABS = {"prefabs": [
    {"name.id": "bunker.lamp", "objects": [
        {"resource.ref.id": "lamp.ceiling", "x": 0, "y": 0},
        {"resource.ref.id": "lamp.glow", "x": -10, "y": 12}]},
    {"name.id": "lift.winch", "objects": [
        {"resource.ref.id": "lift.machine.idle", "x": 0, "y": 0, "modifiers": [
            {"type": "resource", "variable": "riding.lift", "values.map": [
                {"value": False, "resource.ref.id": "lift.machine.idle"},
                {"value": True, "resource.ref.id": "lift.machine.run"}]}]},
        {"resource.ref.id": "lift.lamp", "x": 5, "y": -10, "modifiers": [{"type": "show.hide", "variable": "riding.lift"}]}]},
]}


def _layer(name, objs, multiplier=10):
    d = {"name.id": name, "direction.multiplier": {"x": multiplier, "y": multiplier}}
    if objs is not None:
        d["grid.definition"] = dict(GRID)
        d["objects"] = objs
    return d


def scene(rows):
    """The scene document for a map."""
    m = Map(rows)
    back, front = tile_matrices(m)
    layers, start = objects(m)
    W, H = m.W * T, m.H * T
    far_w, far_h = 200, 120
    far = [_at("backdrop.far", 0, 0, loop={"x": (W // 2 + 320) // far_w + 1, "y": (H // 2 + 200) // far_h + 1})]
    # The hero starts on the inner zone's last row, so the first view shows his room above the
    # floor rather than the ground under it, and following him does not move it.
    inner = {"offset": {"x": 130, "y": 50}, "size": {"width": 60, "height": 70}}
    low = inner["offset"]["y"] + inner["size"]["height"] - 1
    view = {"x": min(max(start["x"] - 160, 0), W - 320), "y": min(max(start["y"] - low, 0), H - 200)}
    size = {"width.g": m.W, "height.g": m.H}
    return {"name": "Secret bunker", "scene": {
        "name.id": "secret.bunker",
        "move.zone": {"grid.definition": dict(GRID), "offset": {"x": 0, "y": 0}, "size": dict(size)},
        "camera": {"grid.definition": dict(GRID), "zero.position": {"x": 0, "y": 0}, "position": view,
                   "limit.zone": {"offset": {"x": 0, "y": 0}, "size": dict(size)},
                   "inner.move.zone": inner},
        "player.init.position": start,
        "backgrounds": [
            _layer("background:far", far, multiplier=5),
            _layer(game_rules.BLACK_AND_OTHERS, [{"resource.ref.id": TILESET, "x": 0, "y": 0, "data": back}]),
            _layer(game_rules.GROUND_STONES_PLATFORMS, [{"resource.ref.id": TILESET, "x": 0, "y": 0, "data": front}]),
            _layer("background:decor", layers["decor"]),
            _layer(game_rules.LIFT_LAYER, layers["lifts"]),
            _layer("background:items", layers["items"]),
        ],
        "playfield": _layer("playfield", layers["furniture"]),
        "foregrounds": [_layer("foreground:robots", layers["robots"])],
    }}


def scene_bytes(doc):
    """The scene as JSON with each tiles-matrix row on one line, so the file reads as the map does."""
    rows = {}
    for layer in doc["scene"]["backgrounds"]:
        for obj in layer.get("objects", []):
            if "data" in obj:
                marked = []
                for row in obj["data"]:
                    key = "@row%d@" % len(rows)
                    rows[key] = json.dumps(row, separators=(",", ":"))
                    marked.append(key)
                obj["data"] = marked
    text = json.dumps(doc, indent=1, ensure_ascii=False)
    for key, row in rows.items():
        text = text.replace('"%s"' % key, row)
    return (text + "\n").encode("utf-8")


def build(tree):
    rows = read_map()
    tree.put("scenes/secret.bunker.json", scene_bytes(scene(rows)))
    tree.json("scenes/prefabs/decor.json", PREFABS)
