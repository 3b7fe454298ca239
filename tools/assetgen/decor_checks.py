"""Checks of what decorates the level: a fitting shows the wall it hangs on; a wall is one
material; no tile with a one-off mark stands beside its own copy; no block, piece of furniture or
decoration is left in mid-air; the lettering of a sign is set evenly in the middle of its plate;
light is scattered over the wall, not painted on it."""
import os
from collections import Counter

from PIL import Image

from . import scene_read, tiles
from .pixel import joined, runs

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
# The largest patch of one opaque colour, in pixels, that a picture of light may hold.
LIGHT_PATCH = 12
# How far, in rows, a bracket reaches below the board it holds; what reaches further is a leg.
BRACKET = 3


class TileSet:
    """The tiles of one tile set: pixels, whether each covers its whole cell, whether it collides."""

    def __init__(self, resource, picture):
        e = resource.entry
        self.name = resource.name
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


def _scenes(cat):
    """(file, scene, its tiles matrices at play speed, width and height in cells) of every scene of
    the tree that reads and has a tiles matrix."""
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
            yield rel, scene, matrices, width, height


def check_wall_backgrounds(report, cat):
    """The wall check on every scene of the tree, over its tiles matrices that scroll with play."""
    for rel, _scene, matrices, width, height in _scenes(cat):
        check_walls(report, rel, matrices, width, height)


def check_level_decor(report, cat):
    """The checks of what a level is built of and hung with, on every scene of the tree: its mass
    one material, its marked tiles apart, its blocks, furniture and decoration held by something."""
    for rel, scene, matrices, width, height in _scenes(cat):
        ours = [m for m in matrices if m[3].name == tiles.NAME]
        check_materials(report, rel, ours, width, height, set(tiles.EARTH), set(tiles.MASS) - set(tiles.EARTH))
        check_marks(report, rel, ours, set(tiles.MARKED))
        check_blocks(report, rel, ours, width, height, set(tiles.MASS) | set(tiles.STONE), set(tiles.GROUND))
        check_furniture(report, rel, ours, width, height, set(tiles.FURNITURE), set(tiles.PLATFORM))
        check_support(report, cat, scene, matrices, width, height)


def _cells(matrices, width, height):
    """(column, row) -> the stack of (tile set, index) drawn in each cell."""
    return {(c, r): _stack(matrices, c, r) for r in range(height) for c in range(width)}


def check_materials(report, rel, matrices, width, height, earth, concrete):
    """A wall is one material: earth (the tiles in earth) lies only outside the bunker, where it
    runs out to the edge of the map and has no open space on both sides of it, up and down its
    column or along its row. Earth closed in by the bunker's concrete, or between two rooms, shows
    as a patch of soil inside a concrete wall."""
    cells = _cells(matrices, width, height)
    soil = {cell for cell, stack in cells.items() if stack and stack[-1][1] in earth}
    open_cells = {cell for cell, stack in cells.items() if not any(idx in ts.colliding for ts, idx in stack)}

    def between_rooms(c, r):
        return (any((c, y) in open_cells for y in range(r)) and any((c, y) in open_cells for y in range(r + 1, height))
                or any((x, r) in open_cells for x in range(c)) and any((x, r) in open_cells for x in range(c + 1, width)))

    seen = set()
    for start in sorted(soil, key=lambda cell: (cell[1], cell[0])):
        if start in seen:
            continue
        patch = joined(start, soil.__contains__)
        seen |= patch
        rim = {(c + dc, r + dr) for c, r in patch for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))} - patch
        walls = ", ".join(map(str, sorted({cells[cell][-1][1] for cell in rim if cells.get(cell) and cells[cell][-1][1] in concrete})))
        inside = sorted((cell for cell in patch if between_rooms(*cell)), key=lambda cell: (cell[1], cell[0]))
        if not any(c in (0, width - 1) or r in (0, height - 1) for c, r in patch) and walls:
            report.error(rel, "earth in %d cell(s) closed in by the bunker's concrete (tiles %s), first at column %d, row "
                              "%d: a wall is one material; earth belongs outside the bunker" % (len(patch), walls, start[0], start[1]))
        elif inside:
            report.error(rel, "earth in %d cell(s) between rooms, first at column %d, row %d, beside the bunker's concrete "
                              "(tiles %s): a wall is one material; earth belongs outside the bunker"
                         % (len(inside), inside[0][0], inside[0][1], walls or "none"))


def check_marks(report, rel, matrices, marked):
    """No tile with a one-off mark (a crack, a stain) stands beside its own copy in a matrix: the
    same mark twice in a row reads as a stamp."""
    for _x, _y, data, _ts in matrices:
        copies = {}
        for r, row in enumerate(data):
            for c, idx in enumerate(row):
                if idx in marked and (c + 1 < len(row) and row[c + 1] == idx
                                      or r + 1 < len(data) and c < len(data[r + 1]) and data[r + 1][c] == idx):
                    copies.setdefault(idx, []).append((c, r))
        for idx, where in sorted(copies.items()):
            report.error(rel, "tile %d, drawn with a one-off mark, stands beside its own copy in %d place(s), first at "
                              "column %d, row %d" % (idx, len(where), where[0][0], where[0][1]))


def check_blocks(report, rel, matrices, width, height, blocks, floors):
    """A block is laid against the bunker: every group of cells drawn with a tile of blocks (the
    concrete mass, stone blocks), joined side by side, runs out to the edge of the map (the
    bunker's walls and ceilings do) or touches a floor (a tile of floors) beside, above or below
    one of its cells. A group that does neither hangs in the air."""
    cells = _cells(matrices, width, height)
    solid = {cell for cell, stack in cells.items() if any(idx in blocks for _ts, idx in stack)}
    held = {cell for cell, stack in cells.items() if any(idx in floors for _ts, idx in stack)}
    seen = set()
    for start in sorted(solid, key=lambda cell: (cell[1], cell[0])):
        if start in seen:
            continue
        group = joined(start, solid.__contains__)
        seen |= group
        if any(c in (0, width - 1) or r in (0, height - 1) for c, r in group):
            continue
        if not any((c + dc, r + dr) in held for c, r in group for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            drawn = sorted({idx for cell in group for _ts, idx in cells[cell] if idx in blocks})
            report.error(rel, "a block of %d cell(s) (tiles %s), first at column %d, row %d, hangs in the air: it touches "
                              "no wall, ceiling or floor" % (len(group), ", ".join(map(str, drawn)), start[0], start[1]))


def check_furniture(report, rel, matrices, width, height, furniture, platforms):
    """Furniture and platforms stand on something or hang from brackets. Below its board (the
    lowest of its rows drawn across half its width or more) a piece may carry brackets at most
    BRACKET rows deep; anything longer is a leg, and a piece whose drawing reaches the foot of
    its cell stands on what lies under it there: a solid tile, or a drawing of the cell below
    right under each of its pixels. A piece of furniture held by brackets hangs on a wall."""
    cells = _cells(matrices, width, height)

    def under(x, c, r):
        """Whether the top pixel of column x of cell (c, r) shows something to stand on: a solid
        tile, or a see-through tile's drawing (a skirting, a girder), not the wall behind."""
        return any(idx in ts.colliding or (not ts.tiles[idx][1] and ts.tiles[idx][0][x, 0][3])
                   for ts, idx in cells.get((c, r), []))

    faults = {}
    for (c, r), stack in sorted(cells.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        for ts, idx in stack:
            if idx not in furniture and idx not in platforms:
                continue
            px, _full = ts.tiles[idx]
            drawn = [[x for x in range(ts.w) if px[x, y][3]] for y in range(ts.h)]
            rows = [y for y in range(ts.h) if drawn[y]]
            if not rows:
                continue
            board = max((y for y in rows if 2 * len(drawn[y]) >= ts.w), default=rows[0])
            if rows[-1] == ts.h - 1:
                if not all(under(x, c, r + 1) for x in drawn[-1]):
                    faults.setdefault((idx, "stands on nothing at its foot"), []).append((c, r))
            elif rows[-1] - board > BRACKET:
                faults.setdefault((idx, "has legs %d rows long that end in mid-air" % (rows[-1] - board)), []).append((c, r))
            elif idx in furniture and not any(t.tiles[i][1] and i not in t.colliding for t, i in stack):
                faults.setdefault((idx, "hangs from brackets with no wall behind it"), []).append((c, r))
    for (idx, what), where in sorted(faults.items()):
        report.error(rel, "tile %d %s in %d cell(s), first at column %d, row %d" % (idx, what, len(where), where[0][0], where[0][1]))


class Pictures:
    """The opaque box of the picture of every image and animation (its first frame), by name."""

    def __init__(self, cat):
        self.cat, self.sheets, self.boxes = cat, {}, {}

    def box(self, name):
        """(x0, y0, x1, y1) of the opaque pixels, inclusive, relative to the picture's top left; None
        for a picture with nothing opaque or a resource that is no picture."""
        if name not in self.boxes:
            self.boxes[name] = self._box(name)
        return self.boxes[name]

    def _box(self, name):
        kind, rel, entry, size = self.cat.resources[name]
        if kind not in ("image", "animation"):
            return None
        png = rel[: -len(".json")] + ".png"
        if png not in self.sheets:
            with Image.open(os.path.join(self.cat.root, png)) as img:
                self.sheets[png] = img.convert("RGBA")
        res = scene_read.Resource(name, kind, entry, size)
        if kind == "image":
            x, y = entry.get("offset.x", 0), entry.get("offset.y", 0)
        else:
            frames = entry.get("frames")
            first = frames[0] if isinstance(frames, list) and frames else (frames or {}).get("first", {})
            x, y = first.get("x", 0), first.get("y", 0)
        box = self.sheets[png].crop((x, y, x + res.w, y + res.h)).getbbox()
        return None if box is None else (box[0], box[1], box[2] - 1, box[3] - 1)


def _placed_box(pictures, obj):
    """The opaque box of an object's picture in world pixels, or None."""
    box = pictures.box(obj.name)
    if box is None:
        return None
    ax, ay = obj.resource.anchor
    x, y = obj.x - ax, obj.y - ay
    return (x + box[0], y + box[1], x + box[2], y + box[3])


def check_support(report, cat, scene, matrices, width, height):
    """Decoration stands on something or hangs from something. What stands in the playfield (crates,
    barrels) rests on a floor, a block, a platform, a frame drawn over the wall (a shaft's girders)
    or another such piece; what a background layer holds without a collider may also hang from a
    ceiling or on a wall, every cell behind it wall or solid. A prefab is held as one: by any of its
    members."""
    cells = _cells(matrices, width, height)
    t = matrices[0][3].w  # the cell, in pixels: what decoration stands on or hangs from lies on its grid

    def solid(c, r):
        return any(idx in ts.colliding for ts, idx in cells.get((c, r), []))

    def wall(c, r):
        return any(ts.tiles[idx][1] for ts, idx in cells.get((c, r), []))

    def structure(x, y):
        """Whether the pixel (x, y) shows something to rest on: a solid tile, or a see-through
        tile's drawing (a platform, a girder), not the wall behind."""
        return any(idx in ts.colliding or (not ts.tiles[idx][1] and ts.tiles[idx][0][x % t, y % t][3])
                   for ts, idx in cells.get((x // t, y // t), []))

    pictures = Pictures(cat)
    for layer in scene.layers:
        if layer.multiplier != (10, 10) or layer.group == "foregrounds":
            continue
        pieces = []  # (object, its opaque box) of every picture without a collider
        for obj in layer.objects:
            members = getattr(obj, "members", None) or [obj]
            boxes = [(m, _placed_box(pictures, m)) for m in members
                     if m.resource is not None and m.resource.kind in ("image", "animation") and m.resource.shape is None]
            if boxes and all(box is not None for _m, box in boxes):
                pieces.append((obj, boxes))
        tops = [box for _obj, boxes in pieces for _m, box in boxes]

        def stands(box):
            x0, _y0, x1, y1 = box
            return (any(structure(x, y1 + 1) for x in range(x0, x1 + 1))
                    or any(top[1] == y1 + 1 and top[0] <= x1 and x0 <= top[2] for top in tops))

        def hangs(box):
            x0, y0, x1, y1 = box
            from_ceiling = any(structure(x, y0 - 1) for x in range(x0, x1 + 1))
            on_wall = all(wall(c, r) or solid(c, r) for c in range(x0 // t, x1 // t + 1) for r in range(y0 // t, y1 // t + 1))
            return from_ceiling or on_wall

        for obj, boxes in pieces:
            held = [stands(box) or (layer.group != "playfield" and hangs(box)) for _m, box in boxes]
            if not any(held):
                m, box = boxes[0]
                report.error(scene.rel, "%s %s in mid-air: its picture (%d, %d)-(%d, %d) %s"
                             % (obj.where(), "stands" if layer.group == "playfield" else "hangs", box[0], box[1], box[2], box[3],
                                "rests on no floor, block, platform or other piece" if layer.group == "playfield"
                                else "rests on nothing, hangs from no ceiling and has no wall behind every cell of it"))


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
    return (opaque[0], opaque[-1]), runs(inked)


def check_sign(report, name, img):
    """A sign's letters stand one even gap apart, words clearly further, the lettering in the
    middle of its plate: a gap between the two reads as a space inside a word."""
    found = lettering_columns(img)
    if found is None or not found[1]:
        return
    (left, right), lettered = found
    gaps = [b[0] - a[1] - 1 for a, b in zip(lettered, lettered[1:])]
    if gaps:
        letter = min(gaps)
        if letter + 1 in gaps:
            report.error(name, "letters stand %d pixel(s) apart, but some %d: they read as spaces inside a word"
                         % (letter, letter + 1))
    margins = (lettered[0][0] - left, right - lettered[-1][1])
    if abs(margins[0] - margins[1]) > 1:
        report.error(name, "the lettering is off the middle of its plate: %d pixels on its left, %d on its right" % margins)


def _images(cat, wanted):
    """(name, picture) of every image whose name wanted accepts, cut from its sheet."""
    sheets = {}
    for name, (kind, rel, entry, size) in sorted(cat.resources.items()):
        if kind != "image" or not wanted(name):
            continue
        png = rel[: -len(".json")] + ".png"
        if png not in sheets:
            with Image.open(os.path.join(cat.root, png)) as img:
                sheets[png] = img.convert("RGBA")
        x, y = entry.get("offset.x", 0), entry.get("offset.y", 0)
        w, h = entry.get("width", size[0] - x), entry.get("height", size[1] - y)
        yield name, sheets[png].crop((x, y, x + w, y + h))


def check_sign_spacing(report, cat):
    """The lettering of every image named "sign.*"."""
    for name, img in _images(cat, lambda name: name.startswith("sign.")):
        check_sign(report, name, img)


def largest_patch(img):
    """The size in pixels of the largest patch of one opaque colour, its pixels joined side by side."""
    w, h = img.size
    px = img.load()
    seen, largest = set(), 0
    for start in ((x, y) for y in range(h) for x in range(w)):
        if start in seen or not px[start][3]:
            continue
        colour = px[start]
        patch = joined(start, lambda p: 0 <= p[0] < w and 0 <= p[1] < h and px[p] == colour)
        seen |= patch
        largest = max(largest, len(patch))
    return largest


def check_light_picture(report, name, img):
    """Light thrown on a wall is lit pixels scattered over it, the wall showing between them: a
    patch of one opaque colour reads as a shape painted on the wall, and hides what hangs there."""
    largest = largest_patch(img)
    if largest > LIGHT_PATCH:
        report.error(name, "light drawn as a patch of one opaque colour of %d pixels (at most %d): it reads as a "
                           "solid shape, not as light on the wall" % (largest, LIGHT_PATCH))


def check_light(report, cat):
    """The light of every image named "*.glow"."""
    for name, img in _images(cat, lambda name: name.endswith(".glow")):
        check_light_picture(report, name, img)
