"""Reads a scene file the way the loader does: layers, objects expanded from their positions and
loops, prefab placements opened up into their members, and every collider placed in world pixels.

The checks, the movement model and the contact sheet's level picture all work from this, so they
see the level exactly as the game will, not as the map it was generated from.
"""
import json
import os

ANCHORS = {
    "default": (0, 0), "left.top": (0, 0), "top.left": (0, 0),
    "center": ("w/2", "h/2"), "top": ("w/2", 0), "top.right": ("w-1", 0), "right.top": ("w-1", 0),
    "right": ("w-1", "h/2"), "right.bottom": ("w-1", "h-1"), "bottom.right": ("w-1", "h-1"),
    "bottom": ("w/2", "h-1"), "bottom.left": (0, "h-1"), "left.bottom": (0, "h-1"), "left": (0, "h/2"),
}


class SceneError(Exception):
    """The scene cannot be read as the loader would read it; the message says where."""


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _axis(d, key, unit, where, required=False):
    plain, grid = d.get(key), d.get(key + ".g")
    if plain is not None and grid is not None:
        raise SceneError("%s: '%s' and '%s.g' given together" % (where, key, key))
    if grid is not None:
        if not _is_int(grid):
            raise SceneError("%s: '%s.g' must be an integer" % (where, key))
        return grid * unit
    if plain is None:
        if required:
            raise SceneError("%s: '%s' is missing" % (where, key))
        return 0
    if not _is_int(plain):
        raise SceneError("%s: '%s' must be an integer" % (where, key))
    return plain


def position(d, grid, where):
    if not isinstance(d, dict) or not any(k in d for k in ("x", "x.g", "y", "y.g")):
        raise SceneError("%s: a position needs x or y" % where)
    return _axis(d, "x", grid[0], where), _axis(d, "y", grid[1], where)


def grid_of(d, where):
    g = d.get("grid.definition")
    if not isinstance(g, dict) or not _is_int(g.get("width")) or not _is_int(g.get("height")):
        raise SceneError("%s: needs a 'grid.definition' with integer width and height" % where)
    return g["width"], g["height"]


def zone(d, grid, where):
    """A zone as (x, y, w, h) in pixels."""
    if not isinstance(d, dict) or "offset" not in d or not isinstance(d.get("size"), dict):
        raise SceneError("%s: a zone needs 'offset' and 'size'" % where)
    x, y = position(d["offset"], grid, where + " offset")
    s = d["size"]
    return x, y, _axis(s, "width", grid[0], where, True), _axis(s, "height", grid[1], where, True)


def anchor_point(anchor, w, h):
    if anchor is None:
        return 0, 0
    if isinstance(anchor, dict):
        return anchor.get("x", 0), anchor.get("y", 0)
    vals = {"w/2": w // 2, "h/2": h // 2, "w-1": w - 1, "h-1": h - 1}
    ax, ay = ANCHORS.get(anchor, (0, 0))
    return vals.get(ax, ax), vals.get(ay, ay)


class Shape:
    """A collider placed relative to an object's position: a rectangle or an axis-parallel segment."""

    def __init__(self, name, kind, x, y, w, h):
        self.name, self.kind, self.x, self.y, self.w, self.h = name, kind, x, y, w, h

    def at(self, px, py):
        return Shape(self.name, self.kind, self.x + px, self.y + py, self.w, self.h)

    def rect(self):
        return self.x, self.y, self.w, self.h


def collider_shape(collider, w, h, anchor):
    """The collider of a resource or tile as a Shape relative to the anchor point, or None when it
    never blocks or is touched (circles, polygons and the like)."""
    if not isinstance(collider, dict) or not isinstance(collider.get("name"), str):
        return None
    name = collider["name"]
    ax, ay = anchor
    if "rectangle" in collider:
        r = collider["rectangle"]
        return Shape(name, "rect", r["offset"]["x"], r["offset"]["y"], r["size"]["width"], r["size"]["height"])
    if "linesegment" in collider:
        r = collider["linesegment"]
        return Shape(name, "line", r["offset"]["x"], r["offset"]["y"], r["size"]["width"], r["size"]["height"])
    if any(k in collider for k in ("circle", "polygon", "isometric.parallelogram")):
        return None
    kind = collider.get("type")
    x0, y0 = -ax, -ay
    halves = {
        "rectangle": (0, 0, w, h), "rectangle.top": (0, 0, w, h // 2), "rectangle.bottom": (0, h // 2, w, h - h // 2),
        "rectangle.left": (0, 0, w // 2, h), "rectangle.right": (w // 2, 0, w - w // 2, h),
    }
    for a, b in (("top", "left"), ("top", "right"), ("bottom", "left"), ("bottom", "right")):
        qx = 0 if b == "left" else w // 2
        qy = 0 if a == "top" else h // 2
        quarter = (qx, qy, w // 2 if b == "left" else w - w // 2, h // 2 if a == "top" else h - h // 2)
        halves["rectangle.%s.%s" % (a, b)] = halves["rectangle.%s.%s" % (b, a)] = quarter
    if kind in halves:
        qx, qy, qw, qh = halves[kind]
        return Shape(name, "rect", x0 + qx, y0 + qy, qw, qh)
    lines = {"linesegment.top": (0, 0, w, 0), "linesegment.bottom": (0, h, w, 0),
             "linesegment.left": (0, 0, 0, h), "linesegment.right": (w, 0, 0, h)}
    if kind in lines:
        lx, ly, lw, lh = lines[kind]
        return Shape(name, "line", x0 + lx, y0 + ly, lw, lh)
    return None


class Resource:
    """What the scene needs of a catalogued resource: kind, size, anchor point and collider."""

    def __init__(self, name, kind, entry, picture_size):
        self.name, self.kind, self.entry = name, kind, entry
        e = entry
        if kind in ("image", "animation"):
            W, H = picture_size or (0, 0)
            self.w = e.get("width", W - e.get("offset.x", 0))
            self.h = e.get("height", H - e.get("offset.y", 0))
        elif kind == "tileset":
            self.w, self.h = e["tile.size"]["width"], e["tile.size"]["height"]
        else:
            self.w = self.h = 0
        self.anchor = anchor_point(e.get("anchor"), self.w, self.h) if kind in ("image", "animation") else (0, 0)
        self.shape = collider_shape(e.get("collider"), self.w, self.h, self.anchor) if kind in ("image", "animation") else None

    def tile_count(self):
        return self.entry["columns"] * self.entry["rows"] if self.kind == "tileset" else 0

    def tile_shapes(self):
        """Tile index -> Shape; the first collider listed for an index wins."""
        out = {}
        if self.kind != "tileset":
            return out
        for c in self.entry.get("colliders", []):
            shape = collider_shape(c, self.w, self.h, (0, 0))
            for i in c.get("idxs", []):
                if shape is not None and i not in out:
                    out[i] = shape
        return out


class Obj:
    """One object of a layer as the loader makes it."""

    def __init__(self, layer, index, name, x, y, entry, resource, prefab=None):
        self.layer, self.index, self.name, self.x, self.y = layer, index, name, x, y
        self.entry, self.resource, self.prefab = entry, resource, prefab

    @property
    def modifiers(self):
        return self.entry.get("modifiers", []) if isinstance(self.entry.get("modifiers", []), list) else []

    def shape(self):
        if self.resource is None or self.resource.shape is None:
            return None
        return self.resource.shape.at(self.x, self.y)

    def where(self):
        return "%s [%s] at (%d, %d)" % (self.layer.name, self.name, self.x, self.y)


class Layer:
    def __init__(self, name, group, entry, index):
        self.name, self.group, self.entry, self.index = name, group, entry, index
        self.objects = []

    @property
    def multiplier(self):
        m = self.entry.get("direction.multiplier") or {}
        return m.get("x"), m.get("y")


class Scene:
    def __init__(self, rel, doc):
        self.rel, self.doc = rel, doc
        self.layers = []
        self.tiles = []  # (layer, Obj) for every tiles matrix

    def objects(self, group=None):
        for layer in self.layers:
            if group is None or layer.group == group:
                yield from layer.objects

    def layer(self, name):
        for layer in self.layers:
            if layer.name == name:
                return layer
        return None


def resources_of(cat):
    out = {}
    for name, (kind, _rel, entry, size) in cat.resources.items():
        try:
            out[name] = Resource(name, kind, entry, size)
        except (KeyError, TypeError, AttributeError):
            continue
    return out


def read_prefabs(root):
    """Prefab name -> its member descriptions, the last definition of a name winning."""
    folder = os.path.join(root, "scenes", "prefabs")
    docs = []
    if os.path.isdir(folder):
        for n in sorted(os.listdir(folder)):
            if n.endswith(".json"):
                with open(os.path.join(folder, n), encoding="utf-8") as f:
                    docs.append(("scenes/prefabs/" + n, json.load(f)))
    return prefabs_of(docs)


def prefabs_of(docs):
    """Prefab definitions from (path, document) pairs in reading order."""
    prefabs = {}
    for rel, doc in docs:
        defs = doc.get("prefabs", []) if isinstance(doc, dict) else []
        if not isinstance(defs, list):
            raise SceneError("%s: 'prefabs' must be an array" % rel)
        for d in defs:
            if isinstance(d, dict) and isinstance(d.get("objects"), list):
                prefabs[d.get("name.id")] = d["objects"]
    return prefabs


def _loop(entry, size, grid):
    loop = entry.get("loop")
    if loop is None:
        return 1, 1, 0, 0, 0
    if not isinstance(loop, dict):
        return 1, 1, size[0], size[1], 0
    sx = _axis(loop, "step.x", grid[0], "loop") if ("step.x" in loop or "step.x.g" in loop) else size[0]
    sy = _axis(loop, "step.y", grid[1], "loop") if ("step.y" in loop or "step.y.g" in loop) else size[1]
    per = _axis(loop, "perline.offset.x", grid[0], "loop")
    return loop.get("x", 1), loop.get("y", 1), sx, sy, per


def _positions(entry, grid, where, required):
    out = []
    if any(k in entry for k in ("x", "x.g", "y", "y.g")):
        out.append(position(entry, grid, where))
    ps = entry.get("positions")
    if ps is not None:
        if not isinstance(ps, list):
            raise SceneError("%s: 'positions' must be an array" % where)
        out += [position(p, grid, where) for p in ps]
    if not out and required:
        raise SceneError("%s: missing position(s)" % where)
    return out or [(0, 0)]


def read_scene(root, rel, cat, resources=None):
    """Reads the scene file rel of the tree at root against the catalogue; raises SceneError on what
    the loader would reject."""
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        doc = json.load(f)
    resources = resources if resources is not None else resources_of(cat)
    return scene_of(rel, doc, read_prefabs(root), resources)


def scene_of(rel, doc, prefabs, resources):
    """The scene of a parsed scene document, given the prefab definitions and the resources."""
    scene = Scene(rel, doc)
    body = doc.get("scene")
    if not isinstance(body, dict):
        raise SceneError("%s: no 'scene' object" % rel)
    groups = [("backgrounds", g) for g in (body.get("backgrounds") or [])]
    if body.get("playfield") is not None:
        groups.append(("playfield", body["playfield"]))
    groups += [("foregrounds", g) for g in (body.get("foregrounds") or [])]
    for index, (group, entry) in enumerate(groups):
        if not isinstance(entry, dict) or not isinstance(entry.get("name.id"), str):
            raise SceneError("%s: layer %d has no name.id" % (rel, index))
        layer = Layer(entry["name.id"], group, entry, index)
        scene.layers.append(layer)
        objects = entry.get("objects")
        if objects is None:
            continue
        grid = grid_of(entry, "layer %r" % layer.name)
        for n, o in enumerate(objects):
            where = "layer %r object %d" % (layer.name, n)
            name = o.get("resource.ref.id") if isinstance(o, dict) else None
            if name in resources:
                res = resources[name]
                cx, cy, sx, sy, per = _loop(o, (res.w, res.h), grid)
                for px, py in _positions(o, grid, where, True):
                    for i in range(cx):
                        for j in range(cy):
                            obj = Obj(layer, len(layer.objects), name, px + i * sx + j * per, py + j * sy, o, res)
                            layer.objects.append(obj)
                            if res.kind == "tileset":
                                scene.tiles.append((layer, obj))
            elif name in prefabs:
                cx, cy, sx, sy, _per = _loop(o, (0, 0), grid)
                for px, py in _positions(o, grid, where, True):
                    for i in range(cx):
                        for j in range(cy):
                            layer.objects.append(_prefab(layer, len(layer.objects), name, px + i * sx, py + j * sy, o, prefabs[name], resources))
            else:
                raise SceneError("%s: unknown resource.ref.id %r, not a resource not a scene prefab" % (where, name))
    return scene


class Placement(Obj):
    """A prefab placed in a layer: one object of the layer holding its members."""

    def __init__(self, layer, index, name, x, y, entry, members):
        super().__init__(layer, index, name, x, y, entry, None)
        self.members = members

    def shape(self):
        return None


def _prefab(layer, index, name, x, y, entry, member_entries, resources):
    placement = Placement(layer, index, name, x, y, entry, [])
    for m in member_entries:
        mname = m.get("resource.ref.id")
        if mname not in resources:
            raise SceneError("prefab %r: member %r is not a resource" % (name, mname))
        res = resources[mname]
        cx, cy, sx, sy, _per = _loop(m, (res.w, res.h), (1, 1))
        for px, py in _positions(m, (1, 1), "prefab %r" % name, False):
            for i in range(cx):
                for j in range(cy):
                    placement.members.append(Obj(layer, index, mname, x + px + i * sx, y + py + j * sy, m, res, prefab=name))
    return placement


def find_scene(root):
    folder = os.path.join(root, "scenes")
    if not os.path.isdir(folder):
        return []
    return ["scenes/" + n for n in sorted(os.listdir(folder)) if n.endswith(".json") and os.path.isfile(os.path.join(folder, n))]


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah
