"""The pad of every lift platform: the light plate on its top that shows a player where his middle
must stand for the lift to carry him. It must cover exactly the columns of the game's boarding
window (game_rules.BOARDING) and read lighter than the rest of the platform, its rim: a pad wider
than the window sends him pressing from where nothing happens, a narrower one hides where he may.
"""
import os

from PIL import Image

from . import game_rules, scene_read
from .pixel import runs

PAD_CONTRAST = 40  # the least step in lightness from the rim's lightest top pixel to the pad's darkest


def lightness(rgba):
    r, g, b, _a = rgba
    return (299 * r + 587 * g + 114 * b) // 1000


def pad_columns(img):
    """The columns of the light run on a platform's top row, and the step in lightness from the rest
    of that row up to it; None when the row has no step of PAD_CONTRAST."""
    px = img.load()
    top = [lightness(px[x, 0]) if px[x, 0][3] else None for x in range(img.width)]
    shades = sorted({v for v in top if v is not None})
    steps = [(b - a, b) for a, b in zip(shades, shades[1:])]
    if not steps or max(steps)[0] < PAD_CONTRAST:
        return None
    step, light = max(steps)
    return [x for x, v in enumerate(top) if v is not None and v >= light], step


def check_lift_pads(report, cat):
    """Every image that carries a lift platform's collider shows its pad where the game boards."""
    first, last = game_rules.BOARDING
    pictures = {}
    for name, res in sorted(scene_read.resources_of(cat).items()):
        if res.kind != "image" or res.shape is None or res.shape.name not in game_rules.LIFTS:
            continue
        rel = cat.resources[name][1]
        png = rel[: -len(".json")] + ".png"
        if png not in pictures:
            with Image.open(os.path.join(cat.root, png)) as img:
                pictures[png] = img.convert("RGBA")
        x, y = res.entry.get("offset.x", 0), res.entry.get("offset.y", 0)
        found = pad_columns(pictures[png].crop((x, y, x + res.w, y + res.h)))
        if found is None:
            report.error(name, "its top row has no pad lighter than the rim by %d: a player cannot see where to stand"
                         % PAD_CONTRAST)
            continue
        # Where the platform's cell begins in its picture: its collider starts at its position.
        cell = res.anchor[0] + res.shape.x
        columns = [c - cell for c in found[0]]
        if columns != list(range(first, last + 1)):
            report.error(name, "its pad covers %s of its cell, but the lift carries him with his middle on %d..%d"
                         % (_runs(columns), first, last))


def _runs(columns):
    """Columns as runs: "6..12", "3..5 and 9..12"."""
    return " and ".join("%d..%d" % (a, b) if a != b else "%d" % a for a, b in runs(columns))
