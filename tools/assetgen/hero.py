"""The hero, Tiber Varnek: a paper doll of pixel-map parts posed by per-frame tables.

Frames are 24x36, facing right; the left-facing animations are mirrors. The anchor is the
top centre (12, 0) and every animation carries the same collider rectangle.
"""
from PIL import Image

from . import pixel

W, H = 24, 36
ANCHOR = (12, 0)
COLLIDER = {"name": "hero", "rectangle": {"offset": {"x": -5, "y": 4}, "size": {"width": 10, "height": 32}}}
HIP_Y = 27

HEAD = """
....nnnnn...
...nnnnnnn..
...bbbbbbb..
.nnnnnnnnnnn
...bSsssks..
...bSssssss.
....Ssssss..
.....SssS...
......SS....
"""
HEAD_BLINK = """
....nnnnn...
...nnnnnnn..
...bbbbbbb..
.nnnnnnnnnnn
...bSssshs..
...bSssssss.
....Ssssss..
.....SssS...
......SS....
"""
HEAD_PAIN = """
....nnnnn...
...nnnnnnn..
...bbbbbbb..
.nnnnnnnnnnn
...bSsskks..
...bSssssss.
....SsssRs..
.....SssS...
......SS....
"""
HEAD_SICK = """
....nnnnn...
...nnnnnnn..
...bbbbbbb..
.nnnnnnnnnnn
...bSsssks..
...bSGssssG.
....SsssGG..
.....SssS...
......SS....
"""

COAT = """
....hSSh....
...thwwht...
..tthwRhtt..
..ttthRttth.
..ttttRtttt.
..tttttttth.
..tttttttth.
..nnnnnyynn.
..tttttttth.
..tttttttth.
.ttttttttth.
.tttttttttth
.tttt..ttttt
.ttt....tttt
.tt......ttt
"""

# Lying on the floor after the shot, hat rolled off; 24x9, drawn at the bottom of the frame.
LYING = """
........................
......................nn
.....................nnn
.SSs...hhttttttttttt2bbb
SsssShhtttttttttttt22bb.
SsssSwttnnnntttttt222...
.SSs.hhtttttttttth22b...
.bb...hhhtttthhhh.......
......nnn...............
"""


def _line(img, p0, p1, letter, thick=2):
    """A thick pixel line (square brush), deterministic and palette exact."""
    colour = pixel.col(letter)
    px = img.load()
    (x0, y0), (x1, y1) = p0, p1
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for dx in range(thick):
            for dy in range(thick):
                if 0 <= x + dx < img.width and 0 <= y + dy < img.height:
                    px[x + dx, y + dy] = colour


def _dot(img, x, y, letter):
    if 0 <= x < img.width and 0 <= y < img.height:
        img.load()[x, y] = pixel.col(letter)


def _leg(img, foot_x, lift, letter, bend=1, hip_dx=0, dy=0, kneel=0):
    hip = (11 + hip_dx, HIP_Y + dy)
    foot = (12 + foot_x, 34 - lift)
    knee = ((hip[0] + foot[0]) // 2 + bend + kneel, (hip[1] + foot[1]) // 2 - (lift + 1) // 2 + kneel // 3)
    _line(img, hip, knee, letter)
    _line(img, knee, (foot[0], foot[1] - 1), letter)
    _line(img, (foot[0], foot[1]), (foot[0] + 2, foot[1]), "b", 1)
    if lift == 0:  # a planted shoe shows its sole
        _line(img, (foot[0], foot[1] + 1), (foot[0] + 2, foot[1] + 1), "b", 1)


def _arm(img, elbow, hand, letter, shoulder=(12, 13), dy=0):
    s = (shoulder[0], shoulder[1] + dy)
    e = (elbow[0], elbow[1] + dy)
    h = (hand[0], hand[1] + dy)
    _line(img, s, e, letter)
    _line(img, e, h, letter)
    _line(img, h, (h[0] + 1, h[1] + 1), "s", 2)


# Pose table entries: head map, body dy, lean angle (degrees, negative = forward), arms, legs, extras.
def pose(**kw):
    base = {
        "head": HEAD,
        "dy": 0,
        "lean": 0,
        "back_arm": ((11, 19), (11, 23)),
        "front_arm": ((13, 19), (13, 23)),
        "legs": ((-3, 0), (2, 0)),  # (foot x, lift) back leg, front leg
        "bend": 1,
        "kneel": 0,
        "extra": None,
        "overlay": None,
    }
    base.update(kw)
    return base


def render(p):
    """Draws one right-facing frame from a pose."""
    legs = pixel.canvas(W, H)
    (bx, bl), (fx, fl) = p["legs"]
    _leg(legs, bx, bl, "1", p["bend"], -1, p["dy"], p["kneel"])
    _leg(legs, fx, fl, "2", p["bend"], 1, p["dy"], p["kneel"])
    upper = pixel.canvas(W, H)
    dy = p["dy"]
    ba, fa = p["back_arm"], p["front_arm"]
    _arm(upper, ba[0], ba[1], "o", (11, 13), dy)
    pixel.paste(upper, pixel.parse(COAT), 6, 11 + dy)
    pixel.paste(upper, pixel.parse(p["head"]), 6, 2 + dy)
    _arm(upper, fa[0], fa[1], "h", (13, 13), dy)
    if p["extra"]:
        p["extra"](upper, dy)
    if p["lean"]:
        upper = upper.rotate(p["lean"], resample=Image.Resampling.NEAREST, center=(12, HIP_Y + dy))
    frame = pixel.canvas(W, H)
    pixel.paste(frame, legs, 0, 0)
    pixel.paste(frame, upper, 0, 0)
    frame = pixel.outline(frame)
    if p["overlay"]:  # smoke and spills stay soft: no outline around them
        p["overlay"](frame, 0)
    return frame


def lying():
    frame = pixel.canvas(W, H)
    pixel.paste(frame, pixel.parse(LYING), 0, 26)
    return pixel.outline(frame)


def _cigarette(hand_x, hand_y, glow):
    def draw(img, dy):
        _line(img, (hand_x + 2, hand_y + dy), (hand_x + 4, hand_y + dy), "w", 1)
        _dot(img, hand_x + 5, hand_y + dy, "O" if glow else "r")

    return draw


def _smoke_puffs(puffs):
    def draw(img, dy):
        for x, y, letter in puffs:
            for dx, ddy in ((0, 0), (1, 0), (0, -1)):
                if not img.getpixel((min(W - 1, x + dx), max(0, y + ddy + dy)))[3]:
                    _dot(img, x + dx, y + ddy + dy, letter)

    return draw


def _vomit(drops):
    def draw(img, dy):
        for x, y in drops:
            _dot(img, x, y + dy, "G")
            _dot(img, x, y + 1 + dy, "g")

    return draw


# Walk: 8 frames at 16 fps = 3.75 px of travel per frame at 60 px/s; the planted foot moves back
# about 4 px a frame, so it stays put on the floor while the body passes over it.
WALK_FPS = 16
WALK_A = [(6, 0), (2, 0), (-2, 0), (-6, 0), (-8, 1), (-3, 3), (2, 2), (5, 1)]
WALK_BOB = [0, 0, -1, 0, 0, 0, -1, 0]


def walk_frames():
    frames = []
    for i in range(8):
        a = WALK_A[i]
        b = WALK_A[(i + 4) % 8]
        swing = a[0] // 2
        frames.append(
            render(
                pose(
                    dy=WALK_BOB[i],
                    legs=(b, a) if i < 4 else (a, b),
                    back_arm=((11 + swing // 2, 19), (11 + swing, 23)),
                    front_arm=((13 - swing // 2, 19), (13 - swing, 23)),
                )
            )
        )
    return frames


def idle_frames():
    return [
        render(pose()),
        render(pose(front_arm=((13, 19), (14, 23)))),
        render(pose(dy=1, back_arm=((11, 19), (10, 23)), front_arm=((13, 19), (14, 23)))),
        render(pose(head=HEAD_BLINK)),
    ]


def jump_frames():
    return [
        render(pose(dy=3, kneel=2, bend=3, legs=((-3, 0), (2, 0)), front_arm=((14, 18), (16, 21)), back_arm=((10, 18), (8, 21)))),
        render(pose(dy=-1, legs=((-4, 0), (1, 0)), front_arm=((15, 10), (16, 6)), back_arm=((10, 10), (9, 6)))),
        render(pose(dy=0, legs=((-2, 4), (3, 6)), bend=3, front_arm=((15, 11), (17, 8)), back_arm=((9, 12), (7, 9)))),
        render(pose(dy=0, legs=((-1, 5), (4, 6)), bend=3, front_arm=((16, 14), (18, 12)), back_arm=((9, 14), (7, 12)))),
        render(pose(dy=0, legs=((-3, 2), (3, 3)), bend=2, front_arm=((16, 15), (18, 14)), back_arm=((9, 15), (6, 14)))),
        render(pose(dy=1, kneel=1, bend=2, legs=((-3, 0), (3, 0)), front_arm=((15, 18), (17, 20)), back_arm=((10, 18), (8, 20)))),
    ]


def fall_frames():
    return [
        render(pose(legs=((-3, 1), (3, 3)), bend=2, front_arm=((16, 10), (18, 7)), back_arm=((9, 10), (7, 7)))),
        render(pose(legs=((-2, 3), (2, 1)), bend=2, front_arm=((16, 9), (17, 5)), back_arm=((9, 9), (6, 6)))),
    ]


SMOKE_HAND_LOW = ((14, 19), (15, 22))
SMOKE_HAND_MID = ((15, 18), (17, 16))
SMOKE_HAND_MOUTH = ((15, 17), (15, 9))


def smoke_frames():
    frames = []
    # (arm, glow, puffs) per frame: rest, lift, drag, lower, exhale and drift.
    steps = [
        (SMOKE_HAND_LOW, False, []),
        (SMOKE_HAND_LOW, False, [(22, 21, "4")]),
        (SMOKE_HAND_LOW, False, [(22, 19, "4")]),
        (SMOKE_HAND_MID, False, [(22, 16, "3")]),
        (SMOKE_HAND_MOUTH, True, []),
        (SMOKE_HAND_MOUTH, True, []),
        (SMOKE_HAND_MOUTH, True, []),
        (SMOKE_HAND_MID, False, []),
        (SMOKE_HAND_LOW, False, [(18, 7, "5"), (19, 7, "5")]),
        (SMOKE_HAND_LOW, False, [(18, 6, "5"), (19, 6, "5"), (20, 7, "5"), (19, 5, "4")]),
        (SMOKE_HAND_LOW, False, [(19, 4, "5"), (20, 4, "5"), (21, 5, "5"), (20, 3, "4"), (18, 5, "4")]),
        (SMOKE_HAND_LOW, False, [(20, 2, "5"), (21, 3, "5"), (22, 2, "4"), (19, 3, "4")]),
        (SMOKE_HAND_LOW, False, [(21, 1, "4"), (22, 0, "4"), (20, 1, "3")]),
        (SMOKE_HAND_LOW, False, [(22, 0, "3")]),
    ]
    for arm, glow, puffs in steps:
        hand = arm[1]
        cig = _cigarette(hand[0], hand[1], glow)
        head = HEAD_BLINK if glow else HEAD
        frames.append(render(pose(head=head, front_arm=arm, extra=cig, overlay=_smoke_puffs(puffs))))
    return frames


def die_frames():
    return [
        render(pose(head=HEAD_PAIN, lean=12, front_arm=((16, 12), (18, 9)), back_arm=((9, 12), (7, 9)), legs=((-4, 0), (3, 0)))),
        render(pose(head=HEAD_PAIN, lean=16, dy=1, front_arm=((16, 15), (19, 15)), back_arm=((9, 15), (6, 14)), legs=((-5, 0), (2, 0)))),
        render(pose(head=HEAD_PAIN, lean=6, dy=3, kneel=2, bend=3, front_arm=((15, 18), (17, 21)), back_arm=((10, 18), (8, 21)))),
        render(pose(head=HEAD_PAIN, lean=-10, dy=5, kneel=3, bend=4, front_arm=((15, 19), (16, 23)), back_arm=((10, 19), (10, 23)))),
        render(pose(head=HEAD_BLINK, lean=-25, dy=6, kneel=3, bend=4, front_arm=((15, 20), (16, 25)), back_arm=((10, 20), (10, 24)))),
        lying(),
    ]


def vomit_frames():
    hold = ((15, 18), (13, 20))
    return [
        render(pose(head=HEAD_SICK, front_arm=hold)),
        render(pose(head=HEAD_SICK, lean=-10, front_arm=hold)),
        render(pose(head=HEAD_SICK, lean=-16, dy=1, kneel=1, bend=2, front_arm=hold, overlay=_vomit([(17, 9), (18, 11)]))),
        render(pose(head=HEAD_SICK, lean=-16, dy=1, kneel=1, bend=2, front_arm=hold, overlay=_vomit([(17, 9), (18, 12), (18, 15), (19, 18)]))),
        render(pose(head=HEAD_SICK, lean=-14, dy=1, kneel=1, bend=2, front_arm=hold, overlay=_vomit([(18, 14), (19, 19), (19, 23)]))),
        render(pose(head=HEAD_SICK, lean=-8, front_arm=hold)),
    ]


# name, frames builder, fps, mode, mirrored pair?
ANIMATIONS = [
    ("idle", idle_frames, 3, "loop", True),
    ("go", walk_frames, WALK_FPS, "loop", True),
    ("jump", jump_frames, 5, "normal", True),
    ("fall", fall_frames, 6, "loop", True),
    ("die", die_frames, 8, "normal", True),
    ("vomit", vomit_frames, 6, "normal", True),
    ("smoke", smoke_frames, 7, "loop", False),
]


def _finish(img):
    assert img.size == (W, H)
    return pixel.hard_alpha(img)


def build(tree):
    sheet = pixel.Sheet(W, H, 14)
    entries = []
    for name, builder, fps, mode, pair in ANIMATIONS:
        right = [_finish(f) for f in builder()]
        variants = [("right", right), ("left", [pixel.mirror(f) for f in right])] if pair else [(None, right)]
        for side, frames in variants:
            rid = "tiber.%s.%s" % (name, side) if side else "tiber.%s" % name
            coords = [sheet.add(f) for f in frames]
            entry = {"name.id": rid, "width": W, "height": H, "anchor": "top", "fps": fps, "playback.mode": mode}
            if mode == "normal":
                entry["ntimes"] = 1
            entry["frames"] = [{"x": x, "y": y} for x, y in coords]
            entry["collider"] = COLLIDER
            entries.append(entry)
            tree.review(rid, _strip(frames))
    tree.png("gfx/game/tiber.png", sheet.image())
    tree.json("gfx/game/tiber.json", {"group": "game", "gfx": {"animations": entries}})
    return entries


def _strip(frames):
    out = pixel.canvas(len(frames) * W, H)
    for i, f in enumerate(frames):
        out.paste(f, (i * W, 0))
    return out


def controllers():
    """The player animator's controller names and the animations they play."""
    names = ["idle.left", "idle.right", "go.left", "go.right", "jump.left", "jump.right", "fall.left", "fall.right",
             "smoke", "die.left", "die.right", "vomit.left", "vomit.right"]
    return [(n, "tiber." + n) for n in names]

