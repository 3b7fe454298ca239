"""Checks of what decorates the level: a fitting shows the wall it hangs on, and the lettering of a
sign is set evenly in the middle of its plate."""
import os
from collections import Counter

from PIL import Image

from . import scene_read

# The band along a tile's edges where a fitting leaves its wall showing.
RING = 2
# Fewer visible pixels of wall in that band than this, and a cell's wall is not judged.
MIN_WALL_PIXELS = 24
# How far the colour mix of two walls' bands may differ (0 the same mix, 2 no colour in common):
# variants of one wall lie within 0.4 of each other, concrete over 1.0 from brick and from glazed
# tiles (these two share their colours, so the check does not tell them apart).
WALL_DISTANCE = 0.6
# How far around a cell, in cells, its wall is compared.
REACH = 2


class TileSet:
    """The tiles of one tile set: pixels, whether each covers its whole cell, whether it collides."""

    def __init__(self, resource, picture):
        e = resource.entry
        self.w, self.h = resource.w, resource.h
        self.colliding = set(resource.tile_shapes())
        self.tiles = {}  # index -> (pixel access, whether the tile fills its cell)
        self._pictures = []  # keeps the cut tiles alive for their pixel access
        for i in range(resource.tile_count()):
            x = e["offset"]["x"] + (i % e["columns"]) * self.w
            y = e["offset"]["y"] + (i // e["columns"]) * self.h
            tile = picture.crop((x, y, x + self.w, y + self.h))
            self._pictures.append(tile)
            self.tiles[i] = (tile.load(), all(a for _r, _g, _b, a in tile.getdata()))

    def ring(self):
        return [(x, y) for y in range(self.h) for x in range(self.w)
                if min(x, y, self.w - 1 - x, self.h - 1 - y) < RING]


def _matrices(scene, tilesets):
    """The tiles matrices drawn at play speed, bottom first, with their tile sets."""
    out = []
    for layer, obj in scene.tiles:
        if layer.multiplier == (10, 10) and obj.name in tilesets and isinstance(obj.entry.get("data"), list):
            out.append((obj.x, obj.y, obj.entry["data"], tilesets[obj.name]))
    return out


def _stack(matrices, c, r):
    """(tile set, index) of every tile drawn in cell (c, r), bottom first."""
    out = []
    for x, y, data, ts in matrices:
        row, col = r - y // ts.h, c - x // ts.w
        if 0 <= row < len(data) and 0 <= col < len(data[row]):
            idx = data[row][col]
            if isinstance(idx, int) and idx in ts.tiles:
                out.append((ts, idx))
    return out


def wall_colours(stack):
    """(colours, tile index) of the wall showing along a cell's edges: the band's pixels drawn by
    the top tile that fills its cell, where no tile with see-through parts (a fitting, a platform)
    lies over them. None where the cell is no wall: nothing fills it, or what fills it is solid."""
    full = [k for k, (ts, idx) in enumerate(stack) if ts.tiles[idx][1]]
    if not full:
        return None
    ts, idx = stack[full[-1]]
    if idx in ts.colliding:
        return None
    colours = Counter()
    for p in ts.ring():
        if not any(over.tiles[i][0][p][3] for over, i in stack[full[-1] + 1:]):
            colours[ts.tiles[idx][0][p]] += 1
    return (colours, idx) if sum(colours.values()) >= MIN_WALL_PIXELS else None


def distance(a, b):
    na, nb = sum(a.values()), sum(b.values())
    return sum(abs(a[k] / na - b[k] / nb) for k in set(a) | set(b))


def check_walls(report, rel, matrices, width, height):
    """Every wall cell shows a wall like most wall cells within two cells of it. A fitting that
    brings its own wall onto another wall differs from nearly all of them, alone or in a row; a
    cell where two rooms' walls meet sees its own wall on its own side of the line."""
    walls = {}
    for r in range(height):
        for c in range(width):
            stack = _stack(matrices, c, r)
            wall = wall_colours(stack) if stack else None
            if wall is not None:
                walls[(c, r)] = wall
    faults = {}
    for (c, r), (colours, idx) in sorted(walls.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        around = [walls[(x, y)] for y in range(r - REACH, r + REACH + 1) for x in range(c - REACH, c + REACH + 1)
                  if (x, y) != (c, r) and (x, y) in walls]
        unlike = [i for other, i in around if distance(colours, other) > WALL_DISTANCE]
        if 2 * len(unlike) > len(around):
            faults.setdefault(idx, []).append((c, r, sorted(set(unlike))))
    for idx, cells in sorted(faults.items()):
        c, r, others = cells[0]
        report.error(rel, "tile %d shows a wall unlike the walls around it (tiles %s) in %d cell(s), first at column %d, "
                          "row %d" % (idx, ", ".join(map(str, others)), len(cells), c, r))


def check_wall_backgrounds(report, cat):
    """The wall check on every scene of the tree, over its tiles matrices that scroll with play."""
    resources = scene_read.resources_of(cat)
    tilesets = {}
    for rel in scene_read.find_scene(cat.root):
        try:
            scene = scene_read.read_scene(cat.root, rel, cat, resources)
        except (scene_read.SceneError, ValueError, KeyError, TypeError, AttributeError, OSError):
            continue  # the scene checks report it
        for _layer, obj in scene.tiles:
            if obj.name not in tilesets:
                desc = cat.resources[obj.name][1]
                with Image.open(os.path.join(cat.root, desc[: -len(".json")] + ".png")) as img:
                    tilesets[obj.name] = TileSet(obj.resource, img.convert("RGBA"))
        matrices = [m for m in _matrices(scene, tilesets) if m[2]]
        if matrices:
            width = max(x // ts.w + max(len(row) for row in data) for x, _y, data, ts in matrices)
            height = max(y // ts.h + len(data) for _x, y, data, ts in matrices)
            check_walls(report, rel, matrices, width, height)


def lettering_columns(img):
    """(first and last opaque column, [(first, last) of each run of lettered columns]) of a sign: the
    lettering is the second most common colour inside the plate's two-pixel border."""
    w, h = img.size
    px = img.load()
    inside = Counter(px[x, y] for y in range(2, h - 2) for x in range(2, w - 2) if px[x, y][3])
    if len(inside) < 2:
        return None
    ink = inside.most_common(2)[1][0]
    opaque = [x for x in range(w) if any(px[x, y][3] for y in range(h))]
    inked = [x for x in range(w) if any(px[x, y] == ink for y in range(2, h - 2))]
    runs = []
    for x in inked:
        if runs and runs[-1][1] == x - 1:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return (opaque[0], opaque[-1]), runs


def check_sign(report, name, img):
    """A sign's letters stand one even gap apart, words clearly further, the lettering in the
    middle of its plate: a gap between the two reads as a space inside a word."""
    found = lettering_columns(img)
    if found is None or not found[1]:
        return
    (left, right), runs = found
    gaps = [b[0] - a[1] - 1 for a, b in zip(runs, runs[1:])]
    if gaps:
        letter = min(gaps)
        if letter + 1 in gaps:
            report.error(name, "letters stand %d pixel(s) apart, but some %d: they read as spaces inside a word"
                         % (letter, letter + 1))
    margins = (runs[0][0] - left, right - runs[-1][1])
    if abs(margins[0] - margins[1]) > 1:
        report.error(name, "the lettering is off the middle of its plate: %d pixels on its left, %d on its right" % margins)


def check_sign_spacing(report, cat):
    """The lettering of every image named "sign.*"."""
    pictures = {}
    for name, (kind, rel, entry, size) in sorted(cat.resources.items()):
        if kind != "image" or not name.startswith("sign."):
            continue
        png = rel[: -len(".json")] + ".png"
        if png not in pictures:
            with Image.open(os.path.join(cat.root, png)) as img:
                pictures[png] = img.convert("RGBA")
        x, y = entry.get("offset.x", 0), entry.get("offset.y", 0)
        w, h = entry.get("width", size[0] - x), entry.get("height", size[1] - y)
        check_sign(report, name, pictures[png].crop((x, y, x + w, y + h)))
