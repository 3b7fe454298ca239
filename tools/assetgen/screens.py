"""Front-end pictures: logos, title, introduction pages, controls slides and the end frame."""
import math
import random

from PIL import Image, ImageFont

from . import device_pictures, pixel, story_pictures
from .pixel import canvas, col, outline, paste, vgradient
from .sprites import dot, rect, text
from .screen_facts import STORY_PICTURE_ROWS

BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"


def lettering(words, size, fill_top, fill_bottom, font=BOLD, spacing=1):
    """Big two-tone lettering with a dark outline and a drop shadow, hard-edged."""
    f = ImageFont.truetype(font, size)
    w = int(f.getlength(words)) + spacing * len(words) + 6
    h = size + 8
    mask = Image.new("L", (w, h), 0)
    d = pixel.draw(mask)
    d.fontmode = "1"
    x = 2
    for ch in words:
        d.text((x, 1), ch, font=f, fill=255)
        x += int(f.getlength(ch)) + spacing
    box = mask.getbbox()
    mask = mask.crop((box[0], box[1], box[2], box[3]))
    body = canvas(mask.width + 3, mask.height + 3)
    px = body.load()
    mp = mask.load()
    for y in range(mask.height):
        for x in range(mask.width):
            if mp[x, y]:
                px[x + 2, y + 2] = col("k")  # shadow
    for y in range(mask.height):
        t = y / max(1, mask.height - 1)
        for x in range(mask.width):
            if mp[x, y]:
                px[x + 1, y + 1] = col(pixel.dither(fill_top, fill_bottom, int(t * 16), x, y))
    return outline(body)


def game_logo():
    img = lettering("TIBER VARNEK", 22, "Y", "O")
    out = canvas(img.width, 26)
    paste(out, img, 0, (26 - img.height) // 2)
    return out


def _quill():
    """The maker's feather, 64x64: a quill curving up to the right from its nib, its vane wide and
    lit on the outer side, narrow and in shade on the inner, barbs sweeping towards the tip and
    parted in a few places, the bare quill below it."""
    size, nib, bend, tip = 64, (10, 61), (18, 22), (54, 3)
    steps, vane_from = 80, 0.2

    def at(t):
        return tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c for a, b, c in zip(nib, bend, tip))

    def normal(t):
        (x0, y0), (x1, y1) = at(max(0.0, t - 0.01)), at(min(1.0, t + 0.01))
        n = math.hypot(x1 - x0, y1 - y0)
        return -(y1 - y0) / n, (x1 - x0) / n

    def width(t, side):
        if t < vane_from:
            return 0.0
        u = (t - vane_from) / (1 - vane_from)
        return (10 if side > 0 else 6) * math.sin(math.pi * min(1.0, u * 1.15)) ** 0.7 * (1 - 0.15 * u)

    def across(t, side, share, sweep):
        """A point of the vane: share of its width out from the shaft at t, swept towards the tip."""
        x, y = at(min(1.0, t + sweep * share))
        nx, ny = normal(t)
        w = width(t, side) * share
        return round(x + side * nx * w), round(y + side * ny * w)

    img = canvas(size, size)
    spine = [at(vane_from + (1 - vane_from) * k / steps) for k in range(steps + 1)]
    for side, letter, splits in ((1, "w", (0.45, 0.72)), (-1, "5", (0.6,))):
        vane = canvas(size, size)
        edge = [across(vane_from + (1 - vane_from) * k / steps, side, 1.0, 0.06)
                for k in range(steps + 1)]
        pixel.draw(vane).polygon(edge + [(round(x), round(y)) for x, y in reversed(spine)], fill=col(letter))
        for t in splits:  # where the barbs have parted, from the edge half way in
            for k in range(5, 12):
                vane.putpixel(across(t, side, k / 11, 0.06), (0, 0, 0, 0))
        if side > 0:  # the barbs, faint strokes on the lit side
            for t in (0.33, 0.4, 0.52, 0.6, 0.66, 0.8, 0.87):
                for k in range(2, 8):
                    p = across(t, side, k / 10, 0.05)
                    if vane.getpixel(p)[3]:
                        vane.putpixel(p, col("5"))
        paste(img, outline(vane), 0, 0)
    for k in range(steps + 1):
        x, y = at(k / steps)
        dot(img, round(x), round(y), "4" if k / steps > vane_from else "5")
    rect(img, (nib[0] - 1, nib[1] - 1, nib[0], nib[1] + 1), "k")
    return img


def quillmark_logo():
    img = canvas(200, 64)
    paste(img, _quill(), 0, 0)
    word = lettering("QUILLMARK", 17, "C", "c", SERIF_BOLD)
    paste(img, word, 58, 16)
    text(img, 62, 42, "INTERACTIVE", "4")
    return outline(img)


def _sky(img, box, letters):
    vgradient(img, box, letters)


def _stars(img, count, seed, y_max):
    r = random.Random(seed)
    for _ in range(count):
        dot(img, r.randrange(img.width), r.randrange(y_max), r.choice("5w4"))


def _searchlight(img, base_x, base_y, angle_deg, length, letter="v", spread=6):
    a = math.radians(angle_deg)
    for i in range(length):
        cx = base_x + math.sin(a) * i
        cy = base_y - math.cos(a) * i
        half = 1 + i * spread // length
        for k in range(-half, half + 1):
            x = int(cx + math.cos(a) * k)
            y = int(cy + math.sin(a) * k)
            if 0 <= x < img.width and 0 <= y < img.height and pixel.BAYER4[y & 3][x & 3] < 9:
                dot(img, x, y, letter)


# The title's eye level and vanishing point: the bunker seen from the front and a little to its
# right, the eye a little above half its height.
TITLE_VP = (430, 152)


def _sandbags(img, x0, x1, top, rows):
    """A wall of sandbags, each row offset by half a bag, lit from above."""
    layer = canvas(img.width, img.height)
    for row in range(rows):
        y = top + row * 4
        for x in range(x0 + (row % 2) * 4, x1 - 6, 8):
            rect(layer, (x, y, x + 7, y + 3), "o")
            rect(layer, (x + 1, y, x + 6, y), "h")
            rect(layer, (x, y + 3, x + 7, y + 3), "b")
            dot(layer, x, y, "b")
            dot(layer, x + 7, y, "b")
    paste(img, outline(layer), 0, 0)


def _title_bunker(img):
    """The bunker under the searchlights: a slab-roofed block with its side receding to the right,
    a lit entrance between sandbag walls, firing slits, earth and wire in front."""
    vp = TITLE_VP
    # a dark tree line along the horizon, behind the bunker
    for x in range(img.width):
        top = 138 + int(5 * math.sin(x / 9.0) + 3 * math.sin(x / 3.7))
        rect(img, (x, top, x, 186), "k")
        if x % 2 == 0:
            dot(img, x, top, "v")
    block = canvas(img.width, img.height)
    wall, depth = (66, 128, 226, 186), 0.17
    front, side = story_pictures.box_faces(wall, vp, depth)
    story_pictures.poly(block, front, "2")
    for y in range(128, 186):  # lit from above by the searchlights, darker towards the ground
        for x in range(66, 227):
            if pixel.BAYER4[y & 3][x & 3] < max(0, 9 - (y - 128) // 5):
                dot(block, x, y, "3")
            elif pixel.BAYER4[y & 3][x & 3] < (y - 150) // 4:
                dot(block, x, y, "1")
    for y in range(136, 184, 8):  # board joints of the shuttering
        rect(block, (67, y, 225, y), "1")
    story_pictures.poly(block, side, "1")
    story_pictures.dither_poly(block, side, "2", 4)
    for y in (140, 160):
        story_pictures._line(block, [story_pictures.recede((226, y), vp, 0.02), story_pictures.recede((226, y), vp, depth - 0.02)], "k")
    roof_front, roof_side = story_pictures.box_faces((58, 114, 234, 128), vp, depth + 0.03)
    story_pictures.poly(block, roof_front, "3")
    rect(block, (58, 114, 234, 115), "4")  # the slab's lit upper edge
    rect(block, (58, 127, 234, 127), "2")
    story_pictures.poly(block, roof_side, "2")
    rect(block, (66, 128, 226, 130), "1")  # the slab's shadow on the wall
    for x0 in (82, 188):  # firing slits with a lit sill, rain streaks running down from them
        for x in range(x0 + 2, x0 + 21, 5):
            for y in range(152, 152 + 6 + (x * 7) % 11):
                if pixel.BAYER4[y & 3][x & 3] < 8:
                    dot(block, x, y, "1")
        rect(block, (x0, 146, x0 + 22, 150), "k")
        rect(block, (x0, 151, x0 + 22, 151), "4")
    story_pictures.poly(block, story_pictures.receding_band(226, 147, 151, vp, 0.05, 0.12), "k")
    # earth heaped against the side
    heap = [(226, 170), story_pictures.recede((226, 170), vp, depth), story_pictures.recede((240, 186), vp, depth),
            (240, 186), (226, 186)]
    story_pictures.poly(block, heap, "b")
    story_pictures.dither_poly(block, heap, "o", 5)
    # the entrance: a deep concrete frame, the steel door inside it, a hazard-striped lintel
    rect(block, (126, 140, 166, 186), "3")
    rect(block, (126, 140, 166, 141), "4")
    for x in range(126, 167):
        for y in (142, 143):
            dot(block, x, y, "y" if ((x + y) // 3) % 2 == 0 else "k")
    rect(block, (131, 146, 161, 186), "k")
    rect(block, (134, 149, 158, 186), "1")
    rect(block, (135, 150, 157, 186), "2")
    rect(block, (146, 150, 146, 186), "1")
    for y in (156, 168, 180):
        for x in (137, 144, 148, 155):
            dot(block, x, y, "4")
    rect(block, (151, 165, 153, 167), "y")
    paste(img, outline(block), 0, 0)
    # the lamp over the door and its light on the frame and the door
    rect(img, (143, 135, 149, 137), "Y")
    rect(img, (142, 134, 150, 134), "k")
    story_pictures.dither_poly(img, [(140, 138), (152, 138), (164, 160), (128, 160)], "t", 2)
    # the ground: trodden earth, grass, a concrete apron before the door
    ground = [(0, 186), (319, 186), (319, 199), (0, 199)]
    story_pictures.poly(img, ground, "b")
    story_pictures.dither_poly(img, ground, "g", 6)
    story_pictures.dither_poly(img, ground, "o", 2)
    apron = [(124, 186), (168, 186), story_pictures.recede((168, 186), vp, -0.12), story_pictures.recede((124, 186), vp, -0.12)]
    story_pictures.poly(img, apron, "2")
    story_pictures.dither_poly(img, apron, "3", 4)
    r = random.Random(7)
    for _ in range(40):  # tufts of grass and stones
        x, y = r.randrange(0, 320), r.randrange(188, 200)
        if not 118 <= x <= 170:
            dot(img, x, y, r.choice("GGo4"))
            if r.random() < 0.5:
                dot(img, x, y - 1, "G")
    _sandbags(img, 92, 126, 174, 3)
    _sandbags(img, 166, 202, 174, 3)
    # barbed wire on posts across the foreground, open before the entrance
    for x in (6, 40, 74, 226, 262, 298):
        rect(img, (x, 180, x + 1, 199), "n")
        dot(img, x, 180, "h")
    for y in (184, 191):
        for x in range(0, 320):
            if not 90 <= x <= 214 and (x + y) % 3:
                dot(img, x, y + (x // 4) % 2, "4")


def title_screen():
    img = canvas(320, 200)
    _sky(img, (0, 0, 320, 200), ["k", "v", "v", "1"])
    _stars(img, 70, 3, 90)
    _searchlight(img, 60, 170, 25, 190, "V")
    _searchlight(img, 270, 170, -30, 190, "V")
    _title_bunker(img)
    logo = game_logo()
    paste(img, logo, 160 - logo.width // 2, 60)
    text(img, 160 - 3 * len("AGENT Q-81"), 90, "AGENT Q-81", "5")
    return img


def pistol():
    """A generic self-loading pistol in side view, pointing left, with a wisp of smoke."""
    img = canvas(150, 100)
    rect(img, (20, 30, 128, 46), "2")  # slide
    rect(img, (20, 30, 128, 31), "4")
    rect(img, (20, 32, 128, 33), "3")
    for x in range(96, 124, 4):
        rect(img, (x, 35, x + 1, 44), "1")
    rect(img, (14, 34, 20, 42), "1")  # muzzle
    rect(img, (26, 27, 29, 29), "3")  # front sight
    rect(img, (120, 27, 125, 29), "3")
    rect(img, (40, 47, 126, 52), "1")  # frame
    # trigger guard
    for a in range(0, 181, 6):
        x = 78 + int(14 * math.cos(math.radians(a)))
        y = 52 + int(12 * math.sin(math.radians(a)))
        rect(img, (x, y, x + 1, y + 1), "1")
    rect(img, (80, 52, 82, 60), "3")  # trigger
    # grip
    for y in range(52, 96):
        x0 = 100 + (y - 52) // 5
        x1 = 128 + (y - 52) // 4
        rect(img, (x0, y, x1, y), "n")
        for x in range(x0 + 2, x1 - 1):
            if (x + y) % 4 == 0:
                dot(img, x, y, "b")
    rect(img, (104, 92, 139, 95), "1")
    img = outline(img)
    # smoke, drawn after the outline so it stays soft
    r = random.Random(5)
    for i in range(40):
        t = i / 39
        x = int(12 - t * 10 + 3 * math.sin(t * 9))
        y = int(38 - t * 36)
        for _ in range(2):
            dot(img, x + r.randrange(-1, 2), y + r.randrange(-1, 2), "4" if t < 0.6 else "3")
    return img


# The flying bomb in side view, nose to the left, seen a little from below, on a 48x20 grid:
# (letter, outline, lit or shaded strokes over it) of each part in drawing order, each part outlined
# apart from those before it. A stroke of two points is a line, of more a filled face.
FLYING_BOMB = [
    ("2", [(12, 8), (17, 8), (19, 3), (15, 3)], []),  # the far wing, straight, behind the body
    ("3", [(24, 2), (26, 2), (26, 3), (41, 3), (41, 5), (26, 5), (26, 6), (24, 6)],  # the pulse-jet tube
     [("4", [(25, 3), (41, 3)]), ("4", [(24, 2), (26, 2)])]),
    ("2", [(28, 6), (29, 6), (29, 8), (28, 8)], []),  # its front strut
    ("2", [(35, 6), (37, 6), (38, 9), (35, 9)], []),  # the fin under its tail end
    ("3", [(2, 11), (5, 9), (10, 8), (27, 8), (35, 9), (38, 11), (35, 13), (27, 14), (10, 14), (5, 13)],  # the body
     [("4", [(5, 9), (10, 8), (27, 8), (35, 9), (35, 10), (5, 10)]), ("2", [(8, 13), (30, 13)]),
      ("2", [(34, 11), (41, 11)])]),  # and the tailplane, edge on
    ("3", [(12, 13), (18, 13), (22, 19), (16, 19)], [("4", [(12, 13), (18, 13), (19, 15), (13, 15)])]),  # the near wing
]
FLYING_BOMB_FLAME = [(43, 4, "Y"), (44, 4, "O"), (45, 4, "O"), (43, 3, "O"), (43, 5, "O"), (46, 4, "e")]


def flying_bomb(scale=1.0):
    """The flying bomb at a scale of its 48x20 drawing: a cigar body, straight wings, the pulse-jet
    tube above the tail on a strut and the fin, its flame burning at the tube's mouth."""
    def at(points):
        return [(round(x * scale), round(y * scale)) for x, y in points]

    w, h = round(48 * scale), round(20 * scale)
    img = canvas(w, h)
    for letter, points, strokes in FLYING_BOMB:
        part = canvas(w, h)
        d = pixel.draw(part)
        d.polygon(at(points), fill=col(letter))
        for light, stroke in strokes:
            (d.line if len(stroke) == 2 else d.polygon)(at(stroke), fill=col(light))
        paste(img, outline(part), 0, 0)
    for x, y, letter in FLYING_BOMB_FLAME:
        dot(img, round(x * scale), round(y * scale), letter)
    return img


def london():
    img = canvas(270, 95)
    _sky(img, (0, 0, 270, 95), ["k", "v", "V", "R"])
    _stars(img, 30, 11, 40)
    _searchlight(img, 40, 95, 20, 90, "5", 4)
    _searchlight(img, 200, 95, -15, 90, "5", 4)
    for bx, by, scale in ((62, 22, 1.0), (150, 14, 0.7), (214, 30, 0.85)):
        paste(img, flying_bomb(scale), bx - 10, by - 10)
    r = random.Random(12)
    x = 0
    while x < 270:  # roofline
        w = r.randrange(8, 22)
        h = r.randrange(14, 34)
        rect(img, (x, 95 - h, x + w, 94), "k")
        for wy in range(95 - h + 4, 92, 5):
            for wx in range(x + 2, x + w - 1, 4):
                if r.random() < 0.08:
                    dot(img, wx, wy, "y")
        x += w
    rect(img, (120, 30, 130, 94), "k")  # clock tower
    rect(img, (118, 40, 132, 44), "k")
    for y in range(20, 30):
        rect(img, (125 - (y - 20) // 2, y, 125 + (y - 20) // 2, y), "k")
    rect(img, (123, 46, 127, 50), "Y")
    rect(img, (0, 88, 269, 94), "1")  # river
    for x in range(0, 270, 3):
        dot(img, x, 90 + (x // 3) % 3, "v")
    return img


def end_frame():
    """A wooden monitor cabinet; its screen is the transparent window for the picture and the ticker."""
    img = canvas(320, 200)
    _sky(img, (0, 0, 320, 200), ["1", "2", "1"])
    rect(img, (44, 12, 275, 187), "b")
    rect(img, (44, 12, 275, 13), "n")
    rect(img, (52, 20, 267, 167), "k")
    for y in range(28, 156):
        for x in range(64, 256):
            cx = min(x - 64, 255 - x)
            cy = min(y - 28, 155 - y)
            if cx < 4 and cy < 4 and (4 - cx) ** 2 + (4 - cy) ** 2 > 16:
                continue
            img.putpixel((x, y), (0, 0, 0, 0))
    for x in range(60, 260, 6):
        rect(img, (x, 172, x + 3, 182), "n")
    for cx in (240, 256):
        for y in range(171, 183):
            for x in range(cx - 6, cx + 7):
                if (x - cx) ** 2 + (y - 177) ** 2 <= 30:
                    dot(img, x, y, "3" if (x - cx) ** 2 + (y - 177) ** 2 > 9 else "4")
    dot(img, 66, 177, "e")
    return img


def story_page(builder):
    """The builder's picture with rows of sky cut from its top until it fits above the page text."""
    def build():
        img = builder()
        return img.crop((0, max(0, img.height - STORY_PICTURE_ROWS), img.width, img.height))

    return build


PICTURES = [
    # name, builder, folder file, group, anchor
    ("game.logo", game_logo, "gfx/logo", "menu", "center"),
    ("background.pistol", pistol, "gfx/pistol", "menu", "center"),
    ("quillmark.logo", quillmark_logo, "gfx/quillmark", "intro", "center"),
    ("title.screen", title_screen, "gfx/title", "intro", "center"),
    ("introduction.london", story_page(london), "gfx/introduction.london", "intro", None),
    ("introduction.plans", story_page(story_pictures.plans_desk), "gfx/introduction.plans", "intro", None),
    ("introduction.bunker.entry", story_page(story_pictures.bunker_entry), "gfx/introduction.bunker", "intro", None),
    ("controls.keyboard", device_pictures.keyboard, "gfx/controls.keyboard", "menu", None),
    ("controls.gamepad.joystick", device_pictures.gamepad_and_joystick, "gfx/controls.pad", "menu", None),
    ("end.screen", end_frame, "gfx/end", "finish", "center"),
    ("retro.screen", story_pictures.retro_screen, "gfx/retro", "finish", "center"),
]


def build(tree):
    for name, builder, stem, group, anchor in PICTURES:
        img = pixel.hard_alpha(builder())
        entry = {"name.id": name}
        if anchor:
            entry["anchor"] = anchor
        tree.png(stem + ".png", img)
        tree.json(stem + ".json", {"group": group, "gfx": {"images": [entry]}})
        tree.review(name, img)
