"""The hero, Tiber Varnek: a paper doll of pixel-map parts posed by per-frame tables.

Frames are 24x36, facing right; the left-facing animations are mirrors. The dying, vomiting and
smoking poses reach beyond the body (a falling hat, the corpse, the spill, the drifting smoke), so
their frames are 40 wide with the figure in the middle. Every frame is anchored at its top centre,
which is the same point of the body in both widths, and every animation carries the same collider.
"""
import math

from PIL import Image

from . import pixel

W, H = 24, 36
WIDE = 40  # frame width of the poses that reach beyond the body
ANCHOR = (12, 0)
COLLIDER = {"name": "hero", "rectangle": {"offset": {"x": -5, "y": 4}, "size": {"width": 10, "height": 32}}}
HIP_Y = 27
HEM_ROW = 10  # the coat's rows from here down swing with the stride
CHEST_ROWS = 7  # the coat's rows that a breath lifts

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

# Bare head for the corpse: the hat has rolled away, the eyes are shut.
HEAD_FALLEN = """
............
............
....bbbbb...
...bbbbbbb..
...bSssshs..
...bSssssss.
....SsssRs..
.....SssS...
......SS....
"""
# The hat on its crown, as it lies on the floor beside him.
HAT_DROPPED = """
..nnnnn..
nnnnnnnnn
.bbbbbbb.
..nnnnn..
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


def _leg(img, foot_x, lift, letter, bend=1, hip_dx=0, dy=0, kneel=0, ox=0, lit=None):
    """A trouser leg two pixels thick from the hip over the knee to the shoe; lit, when given, is
    the colour of its edge toward the light, so dark cloth keeps its shape against a dark wall."""
    hip = (ox + 11 + hip_dx, HIP_Y + dy)
    foot = (ox + 12 + foot_x, 34 - lift)
    knee = ((hip[0] + foot[0]) // 2 + bend + kneel, (hip[1] + foot[1]) // 2 - (lift + 1) // 2 + kneel // 3)
    _line(img, hip, knee, letter)
    _line(img, knee, (foot[0], foot[1] - 1), letter)
    if lit:
        _line(img, hip, knee, lit, 1)
        _line(img, knee, (foot[0], foot[1] - 1), lit, 1)
    _line(img, (foot[0], foot[1]), (foot[0] + 2, foot[1]), "b", 1)
    if lift == 0:  # a planted shoe shows its sole
        _line(img, (foot[0], foot[1] + 1), (foot[0] + 2, foot[1] + 1), "b", 1)


def _arm(img, elbow, hand, letter, shoulder=(12, 13), dy=0, ox=0, fist=False):
    s = (ox + shoulder[0], shoulder[1] + dy)
    e = (ox + elbow[0], elbow[1] + dy)
    h = (ox + hand[0], hand[1] + dy)
    _line(img, s, e, letter)
    _line(img, e, h, letter)
    if fist:  # a small fist, lit on its upper left and shaded under, so it reads as a hand on the coat
        _line(img, h, (h[0] + 1, h[1] + 1), "S", 2)
        _dot(img, h[0], h[1], "s")
    else:
        _line(img, h, (h[0] + 1, h[1] + 1), "s", 2)


def _coat(sway=0, breath=0):
    """The coat, 4 pixels wider than its map (2 either side) and breath rows taller: its hem swung
    sideways by sway pixels (half as far just above it), its shoulders and chest raised by breath
    rows over a stretched waist, so the hem stays where it was."""
    coat = pixel.parse(COAT)
    out = pixel.canvas(coat.width + 4, coat.height + breath)
    for y in range(coat.height):
        row = coat.crop((0, y, coat.width, y + 1))
        shift = sway if y >= HEM_ROW + 2 else (int(sway / 2) if y >= HEM_ROW else 0)
        for to in ([y] if y < CHEST_ROWS - 1 else range(y, y + breath + 1) if y == CHEST_ROWS - 1 else [y + breath]):
            out.alpha_composite(row, (2 + shift, to))
    return out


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
        "sway": 0,
        "breath": 0,
        "fists": False,
    }
    base.update(kw)
    return base


def render(p, width=W):
    """Draws one right-facing frame from a pose, the figure centred in a frame of the given width."""
    ox = (width - W) // 2
    legs = pixel.canvas(width, H)
    (bx, bl), (fx, fl) = p["legs"]
    _leg(legs, bx, bl, "1", p["bend"], -1, p["dy"], p["kneel"], ox, lit="2")
    _leg(legs, fx, fl, "2", p["bend"], 1, p["dy"], p["kneel"], ox, lit="3")
    upper = pixel.canvas(width, H)
    dy = p["dy"]
    ba, fa = p["back_arm"], p["front_arm"]
    lift = dy - p["breath"]  # shoulders and arms rise with a breath, the head at most a pixel; the hem stays
    _arm(upper, ba[0], ba[1], "o", (11, 13), lift, ox, p["fists"])
    pixel.paste(upper, _coat(p["sway"], p["breath"]), ox + 4, 11 + lift)
    pixel.paste(upper, pixel.parse(p["head"]), ox + 6, 2 + dy - min(p["breath"], 1))  # the hat keeps in the frame
    _arm(upper, fa[0], fa[1], "h", (13, 13), lift, ox, p["fists"])
    if p["lean"]:
        upper = upper.rotate(p["lean"], resample=Image.Resampling.NEAREST, center=(ox + 12, HIP_Y + dy))
    frame = pixel.canvas(width, H)
    pixel.paste(frame, legs, 0, 0)
    pixel.paste(frame, upper, 0, 0)
    frame = pixel.outline(frame)
    if p["extra"]:  # drawn over the outline, with an outline of its own, so it stands out of the coat
        p["extra"](frame, dy, ox, p["lean"])
    if p["overlay"]:  # smoke and spills stay soft: no outline around them
        p["overlay"](frame, dy, ox)
    return frame


def lying(width=WIDE):
    """The corpse: the standing body turned onto its back, head to the left, the hat beside it."""
    body = render(pose(head=HEAD_FALLEN, front_arm=((14, 19), (15, 24)), back_arm=((10, 19), (9, 24))))
    body = body.rotate(90, expand=True)  # the top of the figure turns to the left
    body = body.crop(body.getbbox())
    frame = pixel.canvas(width, H)
    hat = pixel.outline(_padded(pixel.parse(HAT_DROPPED)))
    pixel.paste(frame, hat, 0, H - hat.height)  # behind the head it rolled off
    pixel.paste(frame, body, width - 1 - body.width, H - body.height)
    return frame


def _padded(img):
    out = pixel.canvas(img.width + 2, img.height + 2)
    pixel.paste(out, img, 1, 1)
    return out


def _held_cigarette(hand_x, hand_y, glow):
    """A fist (with its own dark edge, so it reads against the coat) pinching a cigarette."""

    def draw(img, dy, ox, _lean):
        x, y = ox + hand_x, hand_y + dy
        for px, py in ((x - 1, y - 1), (x, y - 1), (x + 1, y - 1), (x + 2, y - 1), (x - 1, y), (x - 1, y + 1), (x - 1, y + 2),
                       (x, y + 2), (x + 1, y + 2), (x + 2, y + 2)):
            _dot(img, px, py, "k")
        for px, py, c in ((x, y, "s"), (x + 1, y, "s"), (x, y + 1, "S"), (x + 1, y + 1, "s")):
            _dot(img, px, py, c)
        _line(img, (x + 2, y), (x + 4, y), "w", 1)
        _dot(img, x + 2, y + 1, "k")
        _dot(img, x + 5, y, "O" if glow else "r")

    return draw


def _smoke_puffs(puffs):
    def draw(img, dy, ox):
        for x, y, letter in puffs:
            for dx, ddy in ((0, 0), (1, 0), (0, -1)):
                px, py = ox + x + dx, max(0, y + ddy + dy)
                if px < img.width and not img.getpixel((px, py))[3]:
                    _dot(img, px, py, letter)

    return draw


# Where the spill leaves the mouth of the bent-over figure, and where it lands on the floor.
VOMIT_MOUTH, VOMIT_LANDING = (21, 11), (26, 34)


def _vomit(reach=0, puddle=0, drip=None):
    """The spill as matter: a thick gush from the mouth, falling forward and down; its front has
    fallen to the row reach (0: no gush). Under it a puddle spreads on the floor, puddle pixels to
    each side of the landing point, with lumps in it; drip is where a last string hangs from the
    mouth once the figure straightens up."""
    (mx, my), (lx, ly) = VOMIT_MOUTH, VOMIT_LANDING

    def draw(img, dy, ox):
        for y in range(my, reach + 1):
            t = (y - my) / (ly - my)
            x = mx + round((lx - mx) * t ** 0.5)  # thrown forward, then falling
            lump = (x * 3 + y * 5) % 7 == 0
            _dot(img, ox + x, y + dy, "o" if lump else "G")
            _dot(img, ox + x + 1, y + dy, "g")
            if y - my < 3:  # the gush is widest where it leaves the mouth
                _dot(img, ox + x - 1, y + 1 + dy, "G")
        if drip:
            dx, dy0 = drip
            for y in range(dy0, dy0 + 3):
                _dot(img, ox + dx, y + dy, "G" if y < dy0 + 2 else "g")
        if puddle:
            for x in range(lx - puddle, lx + puddle + 1):
                _dot(img, ox + x, ly + 1, "g")
                if abs(x - lx) < puddle:
                    _dot(img, ox + x, ly, "h" if (x * 5) % 7 == 3 else ("o" if x % 3 == 0 else "G"))
            if puddle > 2:
                _dot(img, ox + lx - 1, ly - 1, "G")
                _dot(img, ox + lx, ly - 1, "o")

    return draw


# Walk: 8 frames at 16 fps = 3.75 px of travel per frame at 60 px/s; the planted foot moves back
# about 4 px a frame, so it stays put on the floor while the body passes over it. The near leg
# plants in frames 0-3 and swings through in 4-7, the far leg the other way round.
WALK_FPS = 16
WALK_A = [(6, 0), (2, 0), (-2, 0), (-6, 0), (-8, 1), (-3, 3), (2, 2), (5, 1)]
WALK_BOB = [0, 0, -1, 0, 0, 0, -1, 0]
# Each arm swings against the leg on its side: degrees forward of hanging straight down, near arm
# (back while the near leg is planted ahead, forward as it pushes off behind).
WALK_SWING = [-28, -12, 6, 22, 28, 12, -6, -22]
# The hem lags the stride: pixels it hangs back (negative) or swings forward.
WALK_SWAY = [1, 0, -1, -1, -1, 0, 1, 1]
ARM = 10  # shoulder to knuckles, in pixels


def _swung(shoulder, degrees):
    """(elbow, hand) of an arm swung by degrees forward of hanging down, the elbow bent a little
    more the further it swings forward."""
    a = math.radians(degrees)
    bend = math.radians(degrees + max(0, degrees) * 0.6)
    elbow = (round(shoulder[0] + ARM / 2 * math.sin(a * 0.7)), round(shoulder[1] + ARM / 2 * math.cos(a * 0.7)))
    hand = (round(elbow[0] + ARM / 2 * math.sin(bend)), round(elbow[1] + ARM / 2 * math.cos(bend)))
    return elbow, hand


def walk_frames():
    frames = []
    for i in range(8):
        near = WALK_A[i]
        far = WALK_A[(i + 4) % 8]
        frames.append(
            render(
                pose(
                    dy=WALK_BOB[i],
                    legs=(far, near),
                    back_arm=_swung((11, 13), -WALK_SWING[i]),
                    front_arm=_swung((13, 13), WALK_SWING[i]),
                    sway=WALK_SWAY[i],
                    fists=True,
                )
            )
        )
    return frames


# Idle: a slow breath, rising and falling over four frames (rows the chest is lifted by), with a
# blink as it goes out. The arms hang at his sides, the near hand by the coat's edge, the far one
# behind it; the near hand rises and falls a little behind the chest.
IDLE_FPS = 2
IDLE_BREATH = [(0, 22, HEAD), (1, 22, HEAD), (2, 21, HEAD), (1, 21, HEAD_BLINK)]
IDLE_ARMS = (((10, 18), (9, 22)), (15, 18))


def idle_frames():
    (back, elbow), frames = IDLE_ARMS, []
    for breath, hand_y, head in IDLE_BREATH:
        frames.append(render(pose(head=head, breath=breath, back_arm=back, front_arm=(elbow, (16, hand_y)), fists=True)))
    return frames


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


# The hand holding the cigarette: by the hip, half raised, at the mouth.
SMOKE_HAND_LOW = ((14, 19), (15, 22))
SMOKE_HAND_MID = ((15, 18), (17, 16))
SMOKE_HAND_MOUTH = ((15, 17), (15, 9))


def smoke_frames():
    frames = []
    # (arm, glow, puffs) per frame: rest, lift, drag, lower, exhale and drift up and away.
    steps = [
        (SMOKE_HAND_LOW, False, []),
        (SMOKE_HAND_LOW, False, [(22, 21, "4")]),
        (SMOKE_HAND_LOW, False, [(23, 19, "4")]),
        (SMOKE_HAND_MID, False, [(24, 15, "3")]),
        (SMOKE_HAND_MOUTH, True, []),
        (SMOKE_HAND_MOUTH, True, []),
        (SMOKE_HAND_MOUTH, True, []),
        (SMOKE_HAND_MID, False, []),
        (SMOKE_HAND_LOW, False, [(19, 8, "5"), (20, 8, "5")]),
        (SMOKE_HAND_LOW, False, [(20, 7, "5"), (21, 7, "5"), (22, 8, "5"), (21, 6, "4")]),
        (SMOKE_HAND_LOW, False, [(22, 5, "5"), (23, 5, "5"), (24, 6, "5"), (23, 4, "4"), (21, 6, "4")]),
        (SMOKE_HAND_LOW, False, [(24, 4, "5"), (25, 4, "5"), (26, 3, "4"), (23, 5, "4"), (27, 5, "4")]),
        (SMOKE_HAND_LOW, False, [(26, 3, "4"), (27, 2, "4"), (25, 4, "3"), (28, 4, "4")]),
        (SMOKE_HAND_LOW, False, [(27, 2, "3"), (29, 3, "3")]),
    ]
    for arm, glow, puffs in steps:
        hand = arm[1]
        head = HEAD_BLINK if glow else HEAD
        frames.append(render(pose(head=head, front_arm=arm, extra=_held_cigarette(hand[0], hand[1], glow),
                                  overlay=_smoke_puffs(puffs)), WIDE))
    return frames


def die_frames():
    # Hit from the front: he reels back, his knees give, he sinks back and lies still.
    return [
        render(pose(head=HEAD_PAIN, lean=12, front_arm=((16, 12), (18, 9)), back_arm=((9, 12), (7, 9)), legs=((-4, 0), (3, 0))), WIDE),
        render(pose(head=HEAD_PAIN, lean=18, dy=1, front_arm=((16, 15), (19, 15)), back_arm=((9, 15), (6, 14)), legs=((-5, 0), (2, 0))), WIDE),
        render(pose(head=HEAD_PAIN, lean=14, dy=3, kneel=2, bend=3, front_arm=((15, 18), (17, 21)), back_arm=((10, 18), (8, 21))), WIDE),
        render(pose(head=HEAD_PAIN, lean=24, dy=5, kneel=3, bend=4, front_arm=((15, 19), (17, 23)), back_arm=((10, 19), (9, 23))), WIDE),
        render(pose(head=HEAD_BLINK, lean=40, dy=7, kneel=3, bend=4, front_arm=((15, 20), (17, 25)), back_arm=((10, 20), (9, 24))), WIDE),
        lying(),
    ]


def vomit_frames():
    # Bent forward, the mouth moves out over the toes; the spill gushes down and spreads.
    hold = ((15, 18), (13, 20))
    bent = {"head": HEAD_SICK, "lean": -16, "dy": 1, "kneel": 1, "bend": 2, "front_arm": hold}
    return [
        render(pose(head=HEAD_SICK, front_arm=hold), WIDE),
        render(pose(head=HEAD_SICK, lean=-10, front_arm=hold), WIDE),
        render(pose(**bent, overlay=_vomit(reach=15)), WIDE),
        render(pose(**bent, overlay=_vomit(reach=24)), WIDE),
        render(pose(**dict(bent, lean=-14), overlay=_vomit(reach=33, puddle=3)), WIDE),
        render(pose(head=HEAD_SICK, lean=-8, front_arm=hold, overlay=_vomit(puddle=4, drip=(18, 10))), WIDE),
    ]


# name, frames builder, fps, mode, mirrored pair?
ANIMATIONS = [
    ("idle", idle_frames, IDLE_FPS, "loop", True),
    ("go", walk_frames, WALK_FPS, "loop", True),
    ("jump", jump_frames, 5, "normal", True),
    ("fall", fall_frames, 6, "loop", True),
    ("die", die_frames, 8, "normal", True),
    ("vomit", vomit_frames, 6, "normal", True),
    ("smoke", smoke_frames, 7, "loop", False),
]


def _finish(img):
    assert img.size in ((W, H), (WIDE, H))
    return pixel.hard_alpha(img)


def build(tree):
    sheets = {W: pixel.Sheet(W, H, 14), WIDE: pixel.Sheet(WIDE, H, 8)}
    placed = []  # (entry, frame width, coordinates within that width's sheet)
    for name, builder, fps, mode, pair in ANIMATIONS:
        right = [_finish(f) for f in builder()]
        width = right[0].width
        variants = [("right", right), ("left", [pixel.mirror(f) for f in right])] if pair else [(None, right)]
        for side, frames in variants:
            rid = "tiber.%s.%s" % (name, side) if side else "tiber.%s" % name
            coords = [sheets[width].add(f) for f in frames]
            entry = {"name.id": rid, "width": width, "height": H, "anchor": "top", "fps": fps, "playback.mode": mode}
            if mode == "normal":
                entry["ntimes"] = 1
            placed.append((entry, width, coords))
            tree.review(rid, _strip(frames))
    narrow, wide = sheets[W].image(), sheets[WIDE].image()
    sheet = pixel.canvas(max(narrow.width, wide.width), narrow.height + wide.height)
    sheet.paste(narrow, (0, 0))
    sheet.paste(wide, (0, narrow.height))
    entries = []
    for entry, width, coords in placed:
        top = 0 if width == W else narrow.height
        entry["frames"] = [{"x": x, "y": y + top} for x, y in coords]
        entry["collider"] = COLLIDER
        entries.append(entry)
    tree.png("gfx/game/tiber.png", sheet)
    tree.json("gfx/game/tiber.json", {"group": "game", "gfx": {"animations": entries}})
    return entries


def _strip(frames):
    w = frames[0].width
    out = pixel.canvas(len(frames) * w, H)
    for i, f in enumerate(frames):
        out.paste(f, (i * w, 0))
    return out


def controllers():
    """The player animator's controller names and the animations they play."""
    names = ["idle.left", "idle.right", "go.left", "go.right", "jump.left", "jump.right", "fall.left", "fall.right",
             "smoke", "die.left", "die.right", "vomit.left", "vomit.right"]
    return [(n, "tiber." + n) for n in names]
