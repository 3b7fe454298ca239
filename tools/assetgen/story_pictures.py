"""Pictures of the story: the plans on the intelligence officer's desk, the entrance of the bunker
in the forest, and the closing picture on the old monitor.

Each object is drawn as its own layer, shaded (light from the upper left, or from the lamp) and
then outlined, so the shapes read at 1x the way the title screen's do.
"""
import math
import random

from PIL import Image

from . import device_pictures, hero, palette, pixel
from .pixel import canvas, col, outline, paste
from .sprites import dot, rect


def poly(img, points, letter):
    pixel.draw(img).polygon(points, fill=col(letter))


def _line(img, points, letter, width=1):
    pixel.draw(img).line(points, fill=col(letter), width=width)


def dither_poly(img, points, letter, level):
    """Ordered-dither a polygon's area with a letter, for soft light and shade."""
    mask = Image.new("L", img.size, 0)
    pixel.draw(mask).polygon(points, fill=255)
    mp = mask.load()
    for y in range(img.height):
        for x in range(img.width):
            if mp[x, y] and pixel.BAYER4[y & 3][x & 3] < level:
                dot(img, x, y, letter)


def _layer(size):
    return canvas(*size)


# ---- the plans on the desk (210x95) ------------------------------------------------------------------

def plans_desk():
    w, h = 210, 95
    img = canvas(w, h)
    # the office wall: dark panelling with a lit patch where the lamp throws its light
    pixel.vgradient(img, (0, 0, w, 56), ["k", "1", "1"])
    for x in range(0, w, 18):
        rect(img, (x, 0, x, 55), "k")
        rect(img, (x + 1, 0, x + 1, 55), "2")
    dither_poly(img, [(120, 0), (200, 0), (206, 56), (104, 56)], "2", 6)
    # a framed map on the wall
    frame = _layer((w, h))
    rect(frame, (14, 8, 62, 40), "b")
    rect(frame, (16, 10, 60, 38), "h")
    dither_poly(frame, [(16, 10), (60, 10), (60, 38), (16, 38)], "o", 4)
    _line(frame, [(18, 30), (26, 24), (34, 27), (44, 18), (58, 22)], "T")
    for x, y in ((26, 24), (44, 18), (50, 31)):
        rect(frame, (x, y, x + 1, y + 1), "e")
    paste(img, outline(frame), 0, 0)
    # the desk top in perspective: the back edge at y 56, the front edge at y 88, wider
    desk = _layer((w, h))
    poly(desk, [(8, 56), (202, 56), (209, 88), (0, 88)], "n")
    dither_poly(desk, [(8, 56), (202, 56), (209, 88), (0, 88)], "r", 3)
    for k in range(1, 6):  # the planks' seams, converging to the back
        x_back, x_front = 8 + k * 194 // 6, k * 209 // 6
        _line(desk, [(x_back, 57), (x_front, 87)], "b")
    rect(desk, (0, 89, 209, 94), "b")
    rect(desk, (0, 89, 209, 89), "r")
    paste(img, outline(desk), 0, 0)
    # the lamp's pool of light on the desk
    dither_poly(img, [(132, 58), (200, 58), (209, 84), (112, 86)], "t", 5)
    # the blueprint, lying at an angle, with the weapon's side view in light lines
    sheet = _layer((w, h))
    corners = [(44, 60), (126, 58), (134, 84), (38, 86)]
    poly(sheet, corners, "u")
    dither_poly(sheet, corners, "v", 3)
    _line(sheet, [(50, 73), (58, 69), (104, 68), (118, 71), (104, 75), (58, 76), (50, 73)], "C")
    _line(sheet, [(72, 76), (78, 81), (86, 81), (84, 76)], "C")
    _line(sheet, [(96, 66), (122, 65)], "c")
    _line(sheet, [(110, 68), (116, 63), (120, 63)], "C")
    paste(img, outline(sheet), 0, 0)
    # the typed report with its red stamp and a paper clip
    report = _layer((w, h))
    page = [(112, 54), (150, 52), (156, 80), (116, 83)]
    poly(report, page, "w")
    dither_poly(report, [(146, 52), (150, 52), (156, 80), (152, 80)], "5", 8)
    for k in range(7):
        y0 = 58 + k * 3
        _line(report, [(117, y0 + 1), (146 - (k * 5) % 11, y0)], "4")
    _line(report, [(123, 72), (151, 71), (152, 79), (124, 80), (123, 72)], "e")
    device_pictures.tiny_text(report, 126, 74, "GEHEIM", "e")
    rect(report, (114, 51, 115, 57), "4")
    paste(img, outline(report), 0, 0)
    # the desk lamp: a green shade on a jointed arm, the bulb glowing under it
    lamp = _layer((w, h))
    rect(lamp, (178, 78, 200, 82), "1")
    rect(lamp, (178, 78, 200, 78), "3")
    _line(lamp, [(190, 78), (196, 48), (174, 26)], "2", 2)
    poly(lamp, [(160, 24), (180, 14), (190, 30), (170, 40)], "g")
    poly(lamp, [(162, 26), (178, 18), (182, 22), (166, 30)], "G")
    paste(img, outline(lamp), 0, 0)
    poly(img, [(170, 40), (180, 35), (182, 37), (172, 42)], "Y")
    # the coffee mug, steaming
    mug = _layer((w, h))
    rect(mug, (16, 64, 30, 80), "w")
    rect(mug, (16, 64, 30, 66), "b")
    rect(mug, (24, 64, 30, 80), "5")
    rect(mug, (31, 68, 34, 76), "5")
    rect(mug, (32, 70, 32, 74), "k")
    paste(img, outline(mug), 0, 0)
    for x, y in ((20, 60), (21, 58), (21, 56), (20, 54), (25, 59), (26, 57), (26, 55), (25, 53)):
        dot(img, x, y, "4" if y > 56 else "5")
    # a fountain pen across the corner of the blueprint
    pen = _layer((w, h))
    _line(pen, [(30, 90), (56, 82)], "k", 2)
    _line(pen, [(56, 82), (60, 81)], "y")
    paste(img, pen, 0, 0)
    return img


# ---- the bunker entrance in the forest (150x95) -----------------------------------------------------

def _pine(img, x, base, height, body, light):
    layer = _layer(img.size)
    for i in range(height):
        half = 1 + i * 9 // height
        if i % 6 in (4, 5):
            half -= 2  # the tiers of the branches
        rect(layer, (x - half, base - height + i, x + half, base - height + i), body)
        if half > 1:
            dot(layer, x - half + 1, base - height + i, light)
    rect(layer, (x - 1, base, x + 1, base + 3), "b")
    paste(img, outline(layer), 0, 0)


def recede(point, vp, t):
    """A point of a box's front plane moved back by t towards the vanishing point vp (0 stays on
    the front plane, 1 reaches the horizon). Every receding edge of a picture is drawn through this
    one rule, so its perspective holds together."""
    return (round(point[0] + (vp[0] - point[0]) * t), round(point[1] + (vp[1] - point[1]) * t))


def box_faces(front, vp, depth):
    """The front face and the right side face of a box whose front is the rectangle (x0, y0, x1, y1),
    seen from the right of it with the eye level at vp's height."""
    x0, y0, x1, y1 = front
    return ([(x0, y0), (x1, y0), (x1, y1), (x0, y1)],
            [(x1, y0), recede((x1, y0), vp, depth), recede((x1, y1), vp, depth), (x1, y1)])


def receding_band(x, y0, y1, vp, t0, t1):
    """A band on a right side face between the heights y0 and y1 of its front edge x, from depth t0 to t1."""
    return [recede((x, y0), vp, t0), recede((x, y0), vp, t1), recede((x, y1), vp, t1), recede((x, y1), vp, t0)]


# The entrance picture's eye level and vanishing point: the viewer stands right of the door, his
# eye about two thirds up the wall.
ENTRY_VP = (175, 60)


def bunker_entry():
    w, h = 150, 95
    vp = ENTRY_VP
    img = canvas(w, h)
    pixel.vgradient(img, (0, 0, w, 66), ["k", "v", "v", "V"])
    r = random.Random(21)
    for _ in range(14):
        dot(img, r.randrange(w), r.randrange(40), r.choice("45"))
    # the moon
    for y in range(6, 20):
        for x in range(112, 126):
            d = (x - 119) ** 2 + (y - 13) ** 2
            if d <= 42:
                dot(img, x, y, "Y" if (x - 117) ** 2 + (y - 11) ** 2 > 8 else "w")
    # far tree line, standing just below the horizon, then the ground
    for x in range(w):
        top = 50 + int(4 * math.sin(x / 7.0) + 3 * math.sin(x / 3.1))
        rect(img, (x, top, x, 66), "v")
    rect(img, (0, 66, w - 1, h - 1), "g")
    dither_poly(img, [(0, 66), (w, 66), (w, h), (0, h)], "o", 4)
    # pines behind the bunker
    for x, height in ((8, 44), (24, 52), (130, 48), (144, 40)):
        _pine(img, x, 72, height, "g", "G")
    # the bunker: a front face, a side face receding to the right, a thick roof slab
    bunker = _layer((w, h))
    wall, depth = (38, 44, 96, 84), 0.28
    front, side = box_faces(wall, vp, depth)
    roof_front, roof_side = box_faces((32, 38, 100, 44), vp, depth + 0.04)
    poly(bunker, front, "4")
    dither_poly(bunker, front, "3", 5)
    poly(bunker, side, "2")
    dither_poly(bunker, side, "1", 4)
    poly(bunker, roof_front, "3")
    poly(bunker, roof_front[:2] + [(100, 39), (32, 39)], "5")  # the slab's lit upper edge
    poly(bunker, roof_side, "2")
    rect(bunker, (38, 45, 96, 46), "2")  # the roof's shadow on the front
    for x in range(42, 94, 9):  # board marks of the shuttering
        rect(bunker, (x, 48, x, 82), "3")
    for y in (56, 68):  # the same boards along the side
        _line(bunker, [recede((96, y), vp, 0.02), recede((96, y), vp, depth - 0.02)], "1")
    poly(bunker, receding_band(96, 57, 60, vp, 0.07, 0.2), "k")  # a firing slit in the side
    # earth heaped against the side, sloping from a third up the wall down to the ground
    heap = [(96, 72), recede((96, 72), vp, depth), recede((108, 84), vp, depth), (108, 84), (96, 84)]
    poly(bunker, heap, "o")
    dither_poly(bunker, heap, "g", 6)
    paste(img, outline(bunker), 0, 0)
    # the steel door, lit by the lamp over it
    door = _layer((w, h))
    rect(door, (56, 56, 78, 84), "1")
    rect(door, (58, 58, 76, 84), "2")
    rect(door, (58, 58, 76, 58), "3")
    for y in (62, 70, 78):
        for x in (60, 74):
            dot(door, x, y, "4")
    rect(door, (72, 69, 74, 71), "y")
    paste(img, outline(door), 0, 0)
    rect(img, (65, 50, 69, 52), "Y")
    dither_poly(img, [(62, 53), (72, 53), (80, 62), (54, 62)], "t", 2)
    # a warning sign on a post beside the door
    sign = _layer((w, h))
    rect(sign, (86, 62, 86, 84), "b")
    rect(sign, (81, 56, 92, 64), "y")
    rect(sign, (86, 57, 87, 61), "k")
    rect(sign, (86, 63, 87, 63), "k")
    paste(img, outline(sign), 0, 0)
    # the gravel path from the door towards the viewer, its edges on lines from the vanishing point
    path = [(58, 85), (76, 85), recede((76, 85), vp, -0.4), recede((58, 85), vp, -0.4)]
    poly(img, path, "h")
    dither_poly(img, path, "4", 5)
    dither_poly(img, path, "b", 2)
    # a barbed-wire fence across the foreground
    for x in (4, 26, 124, 146):
        rect(img, (x, 72, x + 1, 94), "b")
        dot(img, x, 72, "n")
    for y in (76, 82):
        for x in range(0, w):
            if not 30 <= x <= 120 and (x + y) % 3:
                dot(img, x, y + (x // 4) % 2, "4")
    return img


# ---- the closing picture on the monitor (192x128) ----------------------------------------------------

# The dawn sky of the closing picture in bands, top down: (last row, colour). Each border waves a
# little, like the edges of thin cloud.
DAWN_BANDS = [(9, "v"), (18, "V"), (26, "R"), (35, "O"), (44, "y")]
# The meadow in bands, from the hills down: (last row, colour).
MEADOW_BANDS = [(49, "o"), (55, "g"), (63, "k")]


def _darker(letter):
    """The palette colour nearest to a letter's colour at two thirds of its brightness."""
    r, g, b = palette.COLOURS[letter]
    return palette.nearest((r * 2 // 3, g * 2 // 3, b * 2 // 3))


def retro_screen():
    """The agent walking out into the dawn, drawn at half size and doubled, so the figure and
    the landscape share one pixel size; sky, sun and meadow shaded in bands, no dither. Then the
    monitor's scanlines: every other doubled row a shade darker."""
    w, h = 96, 64
    img = canvas(w, h)
    for x in range(w):
        wave = round(1.2 * math.sin(x / 7.0) + 0.8 * math.sin(x / 3.3 + 1))
        for y in range(45):
            dot(img, x, y, next((c for end, c in DAWN_BANDS if y <= end + wave), DAWN_BANDS[-1][1]))
    for y in range(30, 45):  # the sun, half risen: a pale disc with a white core
        for x in range(35, 61):
            d = (x - 48) ** 2 + (y - 45) ** 2
            if d <= 13 ** 2:
                dot(img, x, y, "w" if d <= 8 ** 2 else "Y")
    for x in range(w):  # far hills, then the meadow
        top = 42 + int(2 * math.sin(x / 9.0) + math.sin(x / 4.0))
        rect(img, (x, top, x, 45), "o")
    for y in range(45, h):  # the bands' borders ragged, but for the straight top of the ticker's strip
        for x in range(w):
            ragged = 1 if (x * 7) % 11 < 3 else 0
            dot(img, x, y, next(c for end, c in MEADOW_BANDS if y <= end + (0 if end == MEADOW_BANDS[-2][0] else ragged)))
    r = random.Random(31)
    strip = palette.rgba(MEADOW_BANDS[-1][1])
    for _ in range(40):  # tufts of grass catching the light, on the meadow's green only
        x, y = r.randrange(w), r.randrange(47, h)
        if img.getpixel((x, y)) != strip:  # the dark strip at the foot is the ticker's line
            dot(img, x, y, "G" if y < 56 else "g")
    paste(img, hero.walk_frames()[2], 58, 19)  # feet above the ticker that crosses the meadow
    img = img.resize((w * 2, h * 2), Image.Resampling.NEAREST)
    px = img.load()
    darker = {letter: palette.rgba(_darker(letter)) for letter in palette.COLOURS}
    shade = {palette.rgba(letter): darker[letter] for letter in palette.COLOURS}
    for y in range(1, h * 2, 2):
        for x in range(w * 2):
            if px[x, y][3]:
                px[x, y] = shade.get(px[x, y], px[x, y])
    return img
