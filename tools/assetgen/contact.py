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


def sheet(tree, width=652, scale=4, only=None):
    items = [(label, img) for label, img in tree.sprites if only is None or only(label)]
    if only is None:
        from . import screen_review

        items += screen_review.shots(tree)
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

    from .level import SKIRTING, TILES, WALLS

    # Cells of a 16x9 room: concrete mass around it (edge pieces where it meets the room), a
    # floor, a free-standing block, a stone pillar, two jump-through platforms, the concrete back
    # wall as the level mixes it, with skirting along the floor.
    r = random.Random(1)
    walls = {(x, y): r.choice(WALLS["concrete"]["plain"]) for y in range(9) for x in range(16)}
    cells = {(x, y): SKIRTING if y == 7 else walls[x, y] for (x, y) in walls}
    floors = [TILES["floor"]["left.wall"][0]]
    for x in range(2, 14):  # the level's mix of floors, never one tile twice in a row
        floors.append(r.choice([i for i in TILES["floor"]["inner"] if i != floors[-1]]))
    floors.append(TILES["floor"]["right.wall"][0])
    for x in range(16):
        cells[x, 0] = 27
        cells[x, 8] = floors[x - 1] if 1 <= x <= 14 else 14
    for y in range(1, 8):
        cells[0, y], cells[15, y] = 24, 22
    cells[0, 0] = cells[15, 0] = cells[0, 8] = cells[15, 8] = 23
    for (x, y), i in {(11, 5): 11, (12, 5): 12, (13, 5): 13, (11, 6): 22, (12, 6): 16, (13, 6): 24,
                      (11, 7): 22, (12, 7): 23, (13, 7): 24}.items():
        cells[x, y] = i
    for y, i in ((4, 19), (5, 25), (6, 19), (7, 30)):
        cells[5, y] = i
    for x, i in ((7, 41), (8, 42), (9, 43), (2, 52), (3, 53), (4, 54)):
        cells[x, 4 if i > 40 and i < 44 else 5] = i
    cells[3, 2], cells[9, 2], cells[6, 1], cells[14, 3] = 31, 5, 29, 32
    screen = Image.new("RGBA", (320, 200), (0, 0, 0, 255))
    for (x, y), i in cells.items():
        screen.alpha_composite(tile(walls[x, y]), (x * 20, y * 20))  # the wall behind what hangs on it
        screen.alpha_composite(tile(i), (x * 20, y * 20))
    placed = [("item.key", 40, 140), ("item.meat", 180, 140), ("item.coffee", 60, 80), ("item.plan", 160, 60),
              ("item.text", 220, 140), ("door.steel", 280, 120), ("sensor.left.armed", 200, 120), ("switch.on", 20, 120),
              ("goal.joystick", 240, 80), ("robot.walk", 140, 140), ("lamp.ceiling", 190, 20), ("lamp.glow", 180, 40),
              ("lift.up", 120, 112), ("sign.achtung", 130, 30)]
    for name, x, y in placed:
        screen.alpha_composite(sprite(name), (x, y))
    walk = hero_desc["tiber.go.right"]
    f = walk["frames"][1]
    screen.alpha_composite(hero.crop((f["x"], f["y"], f["x"] + 24, f["y"] + 36)), (88, 124))
    screen.alpha_composite(_picture(tree, "gfx/game/hud.png"), (0, 176))
    return screen
