"""The level as the contact sheet shows it: drawn from the scene's own layers, with items, robot
paths, lift shafts and sensors marked, beside the mini-map's colouring of the same cells."""
import io
import json

from PIL import Image, ImageDraw, ImageFont

from . import game_rules, level, passages, reach, route, scene_read
from .palette import rgba

MISC_FIXED = "/usr/share/fonts/X11/misc/5x8.pcf.gz"
SCENE = "scenes/secret.bunker.json"
MARKS = {"plan.part": ("c", "P"), "text.part": ("w", "T"), "key": ("y", "K"), "meat": ("O", "M"), "coffee": ("t", "C"),
         "rifle.switcher": ("G", "S"), "joystick": ("V", "J")}
# The mini-map's colours by tile index, in the order the game tests its sets.
MINIMAP = [({11, 12, 13, 16, 17, 22, 23, 24, 26, 27, 28, 47, 48}, (0, 0, 0)), ({14, 15}, (165, 42, 42)),
           ({19, 25, 30}, (211, 211, 211)), ({41, 42, 43, 52, 53, 54}, (0, 255, 255))]
MINIMAP_LIFT, MINIMAP_OPEN, MINIMAP_HERO = (138, 43, 226), (255, 255, 255), (255, 0, 0)


class Pictures:
    """Every resource of the generated tree with the picture it is cut from."""

    def __init__(self, tree):
        self.tree = tree
        self.resources, self.source = {}, {}
        self.sheets = {}
        for rel in sorted(tree.files):
            if not rel.endswith(".json") or not rel.startswith(("gfx/", "sfx/")) or "/compounds/" in rel:
                continue
            desc = json.loads(tree.files[rel].decode("utf-8"))
            media = rel[:-5] + (".png" if rel.startswith("gfx/") else ".wav")
            if rel.startswith("sfx/"):
                for e in (desc.get("sfx") or {}).get("sounds", []):
                    self.resources[e["name.id"]] = scene_read.Resource(e["name.id"], "sound", e, None)
                continue
            size = self.sheet(media).size if media in tree.files else (0, 0)
            for section, kind in (("images", "image"), ("animations", "animation"), ("tilesets", "tileset")):
                for e in (desc.get("gfx") or {}).get(section, []):
                    self.resources[e["name.id"]] = scene_read.Resource(e["name.id"], kind, e, size)
                    self.source[e["name.id"]] = media

    def sheet(self, rel):
        if rel not in self.sheets:
            self.sheets[rel] = Image.open(io.BytesIO(self.tree.files[rel])).convert("RGBA")
        return self.sheets[rel]

    def frame(self, name):
        res = self.resources[name]
        e, pic = res.entry, self.sheet(self.source[name])
        if res.kind == "image":
            x, y = e.get("offset.x", 0), e.get("offset.y", 0)
        else:
            frames = e.get("frames")
            if isinstance(frames, list):
                x, y = frames[0]["x"], frames[0]["y"]
            elif isinstance(frames, dict):
                x, y = frames["first"]["x"], frames["first"]["y"]
            else:
                x, y = 0, 0
        return pic.crop((x, y, x + res.w, y + res.h))

    def tile(self, name, index):
        e = self.resources[name].entry
        tw, th = e["tile.size"]["width"], e["tile.size"]["height"]
        x = e["offset"]["x"] + (index % e["columns"]) * tw
        y = e["offset"]["y"] + (index // e["columns"]) * th
        return self.sheet(self.source[name]).crop((x, y, x + tw, y + th))


def read(tree):
    pics = Pictures(tree)
    doc = json.loads(tree.files[SCENE].decode("utf-8"))
    prefab_docs = [(rel, json.loads(tree.files[rel].decode("utf-8"))) for rel in sorted(tree.files) if rel.startswith("scenes/prefabs/")]
    scene = scene_read.scene_of(SCENE, doc, scene_read.prefabs_of(prefab_docs), pics.resources)
    return pics, scene


def _shown(obj):
    """Whether an object is drawn when play starts: a show.hide on "riding.lift" hides it until a ride."""
    return not any(isinstance(m, dict) and m.get("type") == "show.hide" for m in obj.modifiers)


def _paste(canvas, pics, obj):
    res = obj.resource
    if res is None or res.kind not in ("image", "animation") or not _shown(obj):
        return
    img = pics.frame(obj.name)
    if (obj.entry.get("attributes") or {}).get("flip.h"):
        img = img.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    ax, ay = res.anchor
    canvas.paste(img, (obj.x - ax, obj.y - ay), img)


def draw_level(pics, scene):
    """Every layer in drawing order, at one pixel per pixel; a slower layer repeated, without its parallax."""
    first = scene.layer(game_rules.BLACK_AND_OTHERS).objects[0]
    rows = first.entry["data"]
    W, H = len(rows[0]) * reach.T, len(rows) * reach.T
    canvas = Image.new("RGBA", (W, H), rgba("k"))
    for layer in scene.layers:
        if (layer.entry.get("direction.multiplier") or {}).get("x", 10) != 10 and layer.objects:
            # A slower layer scrolls behind the rooms: its picture repeats under the whole level.
            img = pics.frame(layer.objects[0].name)
            for y in range(0, H, img.height):
                for x in range(0, W, img.width):
                    canvas.alpha_composite(img, (x, y))
            continue
        for obj in layer.objects:
            if obj.resource is not None and obj.resource.kind == "tileset":
                for r, row in enumerate(obj.entry["data"]):
                    for c, idx in enumerate(row):
                        if idx is not None and idx >= 0:
                            canvas.alpha_composite(pics.tile(obj.name, idx), (obj.x + c * reach.T, obj.y + r * reach.T))
                continue
            for o in getattr(obj, "members", None) or [obj]:
                _paste(canvas, pics, o)
    return canvas


def route_points(lv):
    """The middle of every cell the intended route stands in, in order, from the start."""
    planner = route.Planner(lv)
    legs = planner.plan()
    walk = route.simulate(lv, legs, planner.graph.states, planner.model)
    cells = [planner.start[0]] + [b[0] for _clock, _room, _what, a, b in walk.steps if a is not None]
    points = []
    for c, r in cells:
        point = (c * reach.T + reach.T // 2, r * reach.T + reach.T // 2)
        if not points or points[-1] != point:
            points.append(point)
    return points


def mark(canvas, pics, scene):
    """Outlines the items and sensors, draws the robots' paths, the lift shafts, the intended route
    and the places where the way on leads from one back wall to another, labels them."""
    d = ImageDraw.Draw(canvas)
    font = ImageFont.truetype(MISC_FIXED, 8)
    d.fontmode = "1"
    lv = reach.Level(scene, pics.resources)
    d.line(route_points(lv), fill=rgba("G"), width=1)
    for it in lv.items:
        colour, letter = MARKS[it.kind]
        x, y, w, h = it.rect
        d.rectangle((x, y, x + w - 1, y + h - 1), outline=rgba(colour))
        d.text((x + 2, y - 9), letter, font=font, fill=rgba(colour))
    for obj, armed in lv.sensors:
        x, y, w, h = armed.rect()
        d.rectangle((x - 1, y, x + w, y + h - 1), outline=rgba("e"))
    for obj in lv.doors:
        x, y, w, h = obj.shape().rect()
        d.rectangle((x, y, x + w - 1, y + h - 1), outline=rgba("O"))
    for obj in lv.robots:
        for m in obj.modifiers:
            if m.get("type") == "position":
                tx = m["target"].get("x", obj.x)
                y = obj.y + 10
                d.line((obj.x, y, tx, y), fill=rgba("e"))
                for x in (obj.x, tx):
                    d.line((x, y - 3, x, y + 3), fill=rgba("e"))
    columns = {}
    for (c, r), (obj, (up, down)) in lv.lifts.items():
        columns.setdefault(c, []).append((r, up, down))
    for c, stations in columns.items():
        stations.sort()
        x = c * reach.T + reach.T // 2
        for (r0, _u0, _d0), (r1, _u1, _d1) in zip(stations, stations[1:]):
            if r1 - r0 == 4:
                d.line((x, r0 * reach.T + 8, x, r1 * reach.T), fill=rgba("V"))
        for r, up, down in stations:
            y = r * reach.T
            if up:
                d.polygon([(x, y - 9), (x - 3, y - 5), (x + 3, y - 5)], fill=rgba("C"))
            if down:
                d.polygon([(x, y + 16), (x - 3, y + 12), (x + 3, y + 12)], fill=rgba("C"))
    back = scene.layer(game_rules.BLACK_AND_OTHERS).objects[0].entry["data"]
    for c, r, _left, _right, framed in passages.places(level.Map(level.read_map()), back):
        x = (c + 1) * reach.T
        d.rectangle((x - 2, (r - 2) * reach.T, x + 1, (r + 1) * reach.T - 1), outline=rgba("y" if framed else "e"))
    sx, sy = lv.start_px
    d.line((sx - 4, sy, sx + 4, sy), fill=rgba("G"))
    d.line((sx, sy - 4, sx, sy + 4), fill=rgba("G"))
    return canvas


def minimap(scene, scale=4):
    """The mini-map's own colouring of every cell: two passes over the tiles matrices, then the lifts."""
    def colour(idx):
        for indices, rgb in MINIMAP:
            if idx in indices:
                return rgb
        return None

    first = scene.layer(game_rules.BLACK_AND_OTHERS).objects[0].entry["data"]
    second = scene.layer(game_rules.GROUND_STONES_PLATFORMS).objects[0].entry["data"]
    img = Image.new("RGBA", (len(first[0]), len(first)), MINIMAP_OPEN + (255,))
    px = img.load()
    for matrix in (first, second):
        for r, row in enumerate(matrix):
            for c, idx in enumerate(row):
                rgb = colour(idx)
                if rgb is not None and c < img.width and r < img.height:
                    px[c, r] = rgb + (255,)
    for obj in scene.layer(game_rules.LIFT_LAYER).objects:
        c, r = obj.x // reach.T, obj.y // reach.T
        if 0 <= c < img.width and 0 <= r < img.height:
            px[c, r] = MINIMAP_LIFT + (255,)
    start = scene.doc["scene"]["player.init.position"]
    px[start["x"] // reach.T, (start["y"] + 20) // reach.T] = MINIMAP_HERO + (255,)
    return img.resize((img.width * scale, img.height * scale), Image.Resampling.NEAREST)


def panel(tree, width, backdrop, label):
    """The level and its mini-map side by side under a title line, width pixels wide."""
    pics, scene = read(tree)
    level = mark(draw_level(pics, scene), pics, scene)
    small = minimap(scene)
    height = max(level.height, small.height) + 14
    out = Image.new("RGBA", (width, height), backdrop)
    d = ImageDraw.Draw(out)
    font = ImageFont.truetype(MISC_FIXED, 8)
    d.fontmode = "1"
    d.text((0, 2), "secret.bunker, drawn from its layers (1x): P plan, T text, K key, M meat, C coffee, S switcher, "
                   "J goal; red: sensors and robot paths; violet: lift shafts; green: the intended route; yellow: where the back wall "
                   "changes across a floor, framed by a door or lintel (red where nothing frames it)", font=font, fill=label)
    d.text((level.width + 12, 2), "mini-map colouring (4x)", font=font, fill=label)
    out.alpha_composite(level, (0, 14))
    out.alpha_composite(small, (level.width + 12, 14))
    return out
