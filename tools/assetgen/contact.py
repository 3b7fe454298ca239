"""The review sheet: every sprite, animation strip, tile set and picture, labelled, scaled up."""
from PIL import Image, ImageDraw, ImageFont

MISC_FIXED = "/usr/share/fonts/X11/misc/5x8.pcf.gz"
BACKDROP = (52, 60, 84, 255)
LABEL = (236, 236, 200, 255)


def layout(items, width, gap=6):
    """Flows (label, image) pairs into rows; returns placements and the total height."""
    x = y = row_h = 0
    placed = []
    for label, img in items:
        w = max(img.width, 6 * len(label))
        h = img.height + 10
        if x and x + w > width:
            x, y, row_h = 0, y + row_h + gap, 0
        placed.append((label, img, x, y))
        x += w + gap
        row_h = max(row_h, h)
    return placed, y + row_h


def sheet(tree, width=640, scale=4, only=None):
    items = [(label, img) for label, img in tree.sprites if only is None or only(label)]
    if only is None:
        items.append(("mock screen", room(tree)))
    placed, height = layout(items, width)
    out = Image.new("RGBA", (width, height + 4), BACKDROP)
    font = ImageFont.truetype(MISC_FIXED, 8)
    d = ImageDraw.Draw(out)
    d.fontmode = "1"
    for label, img, x, y in placed:
        d.text((x, y), label, font=font, fill=LABEL)
        out.alpha_composite(img.crop((0, 0, min(img.width, width), img.height)), (x, y + 10))
    out = out.resize((out.width * scale, out.height * scale), Image.Resampling.NEAREST)
    if only is None:
        out = _with_level(tree, out)
    return out


def _with_level(tree, top):
    """The level's map goes under the scaled sheet at its own size: it is too large to scale up."""
    from . import levelmap

    if levelmap.SCENE not in tree.files:
        return top
    level = levelmap.panel(tree, top.width, BACKDROP, LABEL)
    out = Image.new("RGBA", (top.width, top.height + level.height), BACKDROP)
    out.paste(top, (0, 0))
    out.paste(level, (0, top.height))
    return out


def _picture(tree, rel):
    import io

    return Image.open(io.BytesIO(tree.files[rel])).convert("RGBA")


def _description(tree, rel):
    import json

    return json.loads(tree.files[rel].decode("utf-8"))


def room(tree):
    """A mock 320x200 screen built from the generated files: does everything read in context?"""
    import random

    tiles = _picture(tree, "gfx/game/bunker.tiles.png")
    sheet = _picture(tree, "gfx/game/sprites.png")
    desc = _description(tree, "gfx/game/sprites.json")["gfx"]
    hero = _picture(tree, "gfx/game/tiber.png")
    hero_desc = {a["name.id"]: a for a in _description(tree, "gfx/game/tiber.json")["gfx"]["animations"]}

    def tile(i):
        x, y = (i % 11) * 20, (i // 11) * 20
        return tiles.crop((x, y, x + 20, y + 20))

    def sprite(name):
        for e in desc["images"]:
            if e["name.id"] == name:
                return sheet.crop((e["offset.x"], e["offset.y"], e["offset.x"] + e["width"], e["offset.y"] + e["height"]))
        for e in desc["animations"]:
            if e["name.id"] == name:
                f = e["frames"][0]
                return sheet.crop((f["x"], f["y"], f["x"] + e["width"], f["y"] + e["height"]))
        raise KeyError(name)

    screen = Image.new("RGBA", (320, 200), (0, 0, 0, 255))
    r = random.Random(1)
    for y in range(9):
        for x in range(16):
            screen.alpha_composite(tile(r.choice([0, 0, 0, 1, 2, 20, 3, 4])), (x * 20, y * 20))
    for x in range(16):
        screen.alpha_composite(tile(16 if x % 3 else 28), (x * 20, 0))
        screen.alpha_composite(tile(14 if x % 4 else 15), (x * 20, 160))
    for y in range(1, 8):
        screen.alpha_composite(tile(19 if y % 2 else 25), (0, y * 20))
        screen.alpha_composite(tile(30), (300, y * 20))
    for x, i in ((100, 41), (120, 42), (140, 43), (200, 52), (220, 53), (240, 54)):
        screen.alpha_composite(tile(i), (x, 100))
    screen.alpha_composite(tile(32), (60, 40))
    placed = [("item.key", 40, 140), ("item.meat", 180, 140), ("item.coffee", 200, 80), ("item.plan", 120, 80),
              ("item.text", 220, 140), ("door.steel", 280, 120), ("sensor.left.armed", 250, 120), ("switch.on", 20, 120),
              ("goal.joystick", 240, 80), ("robot.walk", 150, 140), ("lamp.ceiling", 90, 20), ("lamp.glow", 80, 40),
              ("lift.up", 60, 160), ("sign.achtung", 150, 30)]
    for name, x, y in placed:
        screen.alpha_composite(sprite(name), (x, y))
    walk = hero_desc["tiber.go.right"]
    f = walk["frames"][1]
    screen.alpha_composite(hero.crop((f["x"], f["y"], f["x"] + 24, f["y"] + 36)), (88, 124))
    screen.alpha_composite(_picture(tree, "gfx/game/hud.png"), (0, 176))
    return screen
