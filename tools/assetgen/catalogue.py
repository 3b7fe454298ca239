"""Reads an asset tree as the loader does: every media file's description and every JSON folder,
each entry checked for what would stop loading, into a Catalogue of what the tree defines."""
import json
import os
import re
import wave

from PIL import Image

from .font_cells import ASCII_RUNS, BLOCK_RUNS, PAIR_RUNS

MEDIA_FOLDERS = {
    "sfx": re.compile(r".+\.(wav|mp3)"),
    "msx": re.compile(r".+\.(ogg|mp3)"),
    "gfx": re.compile(r".+\.png"),
    "gfx/flags": re.compile(r".+\.png"),
    "gfx/font": re.compile(r".+\.png"),
    "gfx/game": re.compile(r".+\.png"),
}

JSON_FOLDERS = ["gfx/game/compounds", "scenes/prefabs", "scenes", "animators", "ui"]

ANCHOR_NAMES = {"default", "center", "top", "top.right", "right.top", "right", "right.bottom", "bottom.right",
                "bottom", "bottom.left", "left.bottom", "left", "left.top", "top.left"}

PLAYBACK_MODES = {"normal", "normal.loop", "loop", "reverse", "reverse.loop", "pingpong", "pingpong.loop"}

LOOP_MODES = {"normal.loop", "loop", "reverse.loop", "pingpong.loop"}

SCENE_NAME = "secret.bunker"

class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append("%s: %s" % (where, message))

def _no_duplicates(pairs):
    keys = [k for k, _ in pairs]
    dup = sorted({k for k in keys if keys.count(k) > 1})
    if dup:
        raise ValueError("duplicate key %r" % dup[0])
    return dict(pairs)

def _reject_constant(name):
    raise ValueError("non-standard JSON value %s" % name)

def load_json(path, report, rel):
    try:
        with open(path, "rb") as f:
            return json.loads(f.read().decode("utf-8"), object_pairs_hook=_no_duplicates, parse_constant=_reject_constant)
    except (ValueError, UnicodeDecodeError) as e:
        report.error(rel, "not strict JSON (%s)" % e)
    except OSError as e:
        report.error(rel, "cannot be read (%s)" % e)
    return None

def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)

class Catalogue:
    """Everything read from the tree: resources by name and where they were declared."""

    def __init__(self, root=None):
        self.root = root
        self.resources = {}  # name -> (kind, rel, entry, picture size or None)
        self.animators = {}
        self.layouts = {}
        self.prefabs = {}
        self.sounds = {}  # media rel -> its description entries (sound effects and music)
        self.pcm = None  # media rel -> decoded samples, filled by the first sound check

def description_path(rel):
    return rel[: rel.rfind(".")] + ".json"

def _listing(root, folder):
    path = os.path.join(root, folder)
    if not os.path.isdir(path):
        return None
    return sorted(n for n in os.listdir(path) if os.path.isfile(os.path.join(path, n)))

def check_anchor(report, where, anchor):
    if anchor is None:
        return
    if isinstance(anchor, str):
        if anchor not in ANCHOR_NAMES:
            report.error(where, "unknown anchor name %r" % anchor)
    elif not (isinstance(anchor, dict) and _is_int(anchor.get("x")) and _is_int(anchor.get("y"))):
        report.error(where, "anchor must be a name or an object with integer x and y")

def _rect_inside(report, where, label, x, y, w, h, size):
    W, H = size
    if not all(_is_int(v) for v in (x, y, w, h)):
        report.error(where, "%s has a non-integer coordinate" % label)
        return
    if w < 0 or h < 0 or x < 0 or y < 0 or x + w > W or y + h > H:
        report.error(where, "%s (x %d, y %d, %dx%d) lies outside its %dx%d PNG" % (label, x, y, w, h, W, H))

def check_collider(report, where, collider):
    if collider is None:
        return
    if not isinstance(collider, dict) or not isinstance(collider.get("name"), str):
        report.error(where, "collider needs a string 'name'")

def check_image(report, where, e, size):
    ox, oy = e.get("offset.x", 0), e.get("offset.y", 0)
    w = e.get("width", size[0] - ox if _is_int(ox) else 0)
    h = e.get("height", size[1] - oy if _is_int(oy) else 0)
    _rect_inside(report, where, "image rectangle", ox, oy, w, h, size)
    check_anchor(report, where, e.get("anchor"))
    check_collider(report, where, e.get("collider"))
    return w, h

def animation_frames(e, size):
    """The frame rectangles of an animation description, as the loader reads them."""
    ox, oy = e.get("offset.x", 0), e.get("offset.y", 0)
    w = e.get("width", size[0] - ox)
    h = e.get("height", size[1] - oy)
    frames = e.get("frames")
    if frames is None:
        return [(i * w, 0, w, h) for i in range(size[0] // w if w > 0 else 0)], (w, h)
    if isinstance(frames, list):
        out = []
        for f in frames:
            if f.get("duplicate", 1) <= 0:
                continue
            out.append((f.get("x"), f.get("y"), f.get("width", w), f.get("height", h)))
        return out, (w, h)
    first = frames.get("first", {})
    return [(first.get("x", 0) + i * w, first.get("y", 0), w, h) for i in range(frames.get("count", 0))], (w, h)

def check_animation(report, where, e, size):
    fps = e.get("fps")
    if not _is_int(fps) or not 1 <= fps <= 1000:
        report.error(where, "'fps' must be an integer from 1 to 1000")
    mode = e.get("playback.mode", "normal")
    if mode not in PLAYBACK_MODES:
        report.error(where, "unknown playback mode %r" % mode)
    if mode in LOOP_MODES and "ntimes" in e:
        report.error(where, "'ntimes' is not allowed with the loop mode %r" % mode)
    try:
        frames, (w, h) = animation_frames(e, size)
    except (TypeError, AttributeError):
        report.error(where, "'frames' is malformed")
        return
    if not frames:
        report.error(where, "has no frames")
    if len(frames) == 1 and mode.startswith("pingpong"):
        report.error(where, "a one-frame ping-pong never advances")
    for i, (x, y, fw, fh) in enumerate(frames):
        _rect_inside(report, where, "frame[%d]" % i, x, y, fw, fh, size)
    check_anchor(report, where, e.get("anchor"))
    check_collider(report, where, e.get("collider"))

def check_font(report, where, e, size):
    cs = e.get("char.size")
    if not (isinstance(cs, dict) and _is_int(cs.get("width")) and _is_int(cs.get("height"))):
        report.error(where, "'char.size' needs integer width and height")
        return
    cw, chh = cs["width"], cs["height"]
    runs = [(k, n) for k, _f, n in ASCII_RUNS] + [(k, len(c)) for k, c in PAIR_RUNS] + [(k, n) for k, _f, n in BLOCK_RUNS]
    for key, n in runs:
        o = e.get(key)
        if o is None:
            continue
        if not (isinstance(o, dict) and _is_int(o.get("x")) and _is_int(o.get("y"))):
            report.error(where, "'%s' needs integer x and y" % key)
            continue
        _rect_inside(report, where, "glyph run '%s'" % key, o["x"], o["y"], n * cw, chh, size)

def check_tileset(report, where, e, size):
    o, ts = e.get("offset", {}), e.get("tile.size", {})
    cols, rows = e.get("columns"), e.get("rows")
    if not all(_is_int(v) for v in (o.get("x"), o.get("y"), ts.get("width"), ts.get("height"), cols, rows)):
        report.error(where, "tile set needs integer offset, tile.size, columns and rows")
        return
    if cols <= 0 or rows <= 0:
        report.error(where, "tile set has no tiles (columns %d, rows %d)" % (cols, rows))
        return
    _rect_inside(report, where, "tile grid", o["x"], o["y"], cols * ts["width"], rows * ts["height"], size)
    for c in e.get("colliders", []):
        if not isinstance(c.get("name"), str) or not isinstance(c.get("idxs"), list):
            report.error(where, "tile collider needs 'name' and 'idxs'")

def entries(report, rel, block, key):
    """The object entries of one array of a description; anything else is reported, not read."""
    items = block.get(key, [])
    if not isinstance(items, list):
        report.error(rel, "'%s' must be an array" % key)
        return []
    good = [e for e in items if isinstance(e, dict)]
    if len(good) != len(items):
        report.error(rel, "every element of '%s' must be an object" % key)
    return good

def register(report, cat, name, kind, rel, entry, size=None):
    rel = rel if rel.endswith(".json") else description_path(rel)
    if not isinstance(name, str):
        report.error(rel, "an entry has no string 'name.id'")
        return
    if name in cat.resources:
        report.error(rel, "duplicate name.id %r (already defined in %s)" % (name, cat.resources[name][1]))
        return
    cat.resources[name] = (kind, rel, entry, size)

def read_graphics(report, cat, root, rel, desc):
    path = os.path.join(root, rel)
    try:
        with Image.open(path) as img:
            size, mode = img.size, img.mode
            alpha = img.getchannel("A").getextrema() if mode == "RGBA" else None
            colours = img.getchannel("A").histogram() if mode == "RGBA" else None
    except OSError as e:
        report.error(rel, "not a readable PNG (%s)" % e)
        return
    if mode != "RGBA":
        report.error(rel, "must be a 32-bit RGBA PNG, found mode %s" % mode)
    elif any(colours[1:255]):
        report.error(rel, "has half-transparent pixels (alpha must be 0 or 255)")
    del alpha
    gfx = desc.get("gfx")
    if not isinstance(gfx, dict):
        return
    for section, kind, check in (("images", "image", check_image), ("animations", "animation", check_animation),
                                 ("fonts", "font", check_font), ("tilesets", "tileset", check_tileset)):
        for e in entries(report, description_path(rel), gfx, section):
            where = "%s [%s]" % (rel, e.get("name.id"))
            try:
                check(report, where, e, size)
            except (TypeError, AttributeError, KeyError, ValueError) as err:
                report.error(where, "malformed %s entry (%s)" % (kind, err))
                continue
            register(report, cat, e.get("name.id"), kind, rel, e, size)

def read_sound(report, cat, root, rel, desc, music):
    if rel.endswith(".wav"):
        try:
            with wave.open(os.path.join(root, rel), "rb") as w:
                if w.getframerate() != 22050 or w.getsampwidth() != 2:
                    report.error(rel, "must be 22050 Hz 16-bit PCM")
        except (wave.Error, EOFError) as e:
            report.error(rel, "not a readable WAV (%s)" % e)
    section, key, kind = ("msx", "musics", "music") if music else ("sfx", "sounds", "sound")
    block = desc.get(section)
    if not isinstance(block, dict):
        return
    cat.sounds[rel] = entries(report, description_path(rel), block, key)
    for e in cat.sounds[rel]:
        where = "%s [%s]" % (rel, e.get("name.id"))
        register(report, cat, e.get("name.id"), kind, rel, e)
        loop = e.get("loop")
        if not _is_int(loop) or loop < -1:
            report.error(where, "'loop' is required and must be an integer >= -1")
        vol = e.get("volume", 100)
        if not _is_int(vol) or not 1 <= vol <= 100:
            report.error(where, "'volume' must be 1..100")
        for k in ("fade.in", "fade.out"):
            if k in e and (not _is_int(e[k]) or e[k] < 0):
                report.error(where, "'%s' must be a non-negative integer" % k)

def scan(root, report):
    cat = Catalogue(root)
    for folder, pattern in MEDIA_FOLDERS.items():
        names = _listing(root, folder)
        if names is None:
            report.error(folder, "scanned folder is missing")
            continue
        for n in names:
            rel = folder + "/" + n
            if not pattern.fullmatch(n):
                continue
            drel = description_path(rel)
            if not os.path.isfile(os.path.join(root, drel)):
                report.error(rel, "has no description file %s" % drel)
                continue
            desc = load_json(os.path.join(root, drel), report, drel)
            if not isinstance(desc, dict):
                if desc is not None:
                    report.error(drel, "description must be a JSON object")
                continue
            if "group" in desc and not isinstance(desc["group"], str):
                report.error(drel, "'group' must be a string")
            if folder == "sfx":
                read_sound(report, cat, root, rel, desc, False)
            elif folder == "msx":
                read_sound(report, cat, root, rel, desc, True)
            else:
                read_graphics(report, cat, root, rel, desc)
    for folder in JSON_FOLDERS:
        names = _listing(root, folder)
        if names is None:
            report.error(folder, "scanned folder is missing")
            continue
        for n in names:
            if not n.endswith(".json"):
                continue
            rel = folder + "/" + n
            doc = load_json(os.path.join(root, rel), report, rel)
            if doc is None:
                continue
            if not isinstance(doc, dict):
                report.error(rel, "must be a JSON object")
                continue
            if folder == "gfx/game/compounds":
                for e in (doc.get("gfx") or {}).get("images.matrices", []):
                    register(report, cat, e.get("name.id"), "matrix", rel, e)
            elif folder == "animators" and isinstance(doc.get("animator"), dict):
                a = doc["animator"]
                if a.get("name.id") in cat.animators:
                    report.error(rel, "duplicate animator name %r" % a.get("name.id"))
                cat.animators[a.get("name.id")] = (rel, a)
            elif folder == "ui" and isinstance(doc.get("ui"), dict):
                u = doc["ui"]
                if u.get("name.id") in cat.layouts:
                    report.error(rel, "duplicate layout name %r" % u.get("name.id"))
                cat.layouts[u.get("name.id")] = (rel, u)
            elif folder == "scenes":
                sid = (doc.get("scene") or {}).get("name.id") if isinstance(doc, dict) else None
                if sid != SCENE_NAME:
                    report.error(rel, "every JSON file in scenes/ must be the scene %r, found %r" % (SCENE_NAME, sid))
    return cat
