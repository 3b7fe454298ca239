"""The nine language flags, 48x32, geometric, drawn with the common palette."""
from . import pixel
from .pixel import canvas, col

FW, FH = 48, 32
LANGUAGES = ["english", "polish", "czech", "slovak", "hungarian", "italian", "german", "french", "spanish"]


def _fill(img, box, letter):
    x0, y0, x1, y1 = box
    px = img.load()
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[x, y] = col(letter)


def stripes(letters, vertical=False, weights=None):
    img = canvas(FW, FH)
    weights = weights or [1] * len(letters)
    total = sum(weights)
    pos = 0
    for letter, wgt in zip(letters, weights):
        span = FW if vertical else FH
        a = round(pos * span / total)
        b = round((pos + wgt) * span / total)
        _fill(img, (a, 0, b, FH) if vertical else (0, a, FW, b), letter)
        pos += wgt
    return img


def union():
    img = canvas(FW, FH, "u")
    d = pixel.draw(img)
    white, red = col("w"), col("e")
    d.line([(0, 0), (FW - 1, FH - 1)], fill=white, width=6)
    d.line([(0, FH - 1), (FW - 1, 0)], fill=white, width=6)
    px = img.load()
    for x in range(FW):
        y = round(x * (FH - 1) / (FW - 1))
        # thin red diagonals, offset as on the real pattern (counter-changed)
        for yy in ((y + 1) if x < FW // 2 else (y - 1),):
            if 0 <= yy < FH:
                px[x, yy] = red
        y2 = FH - 1 - y
        yy = (y2 - 1) if x < FW // 2 else (y2 + 1)
        if 0 <= yy < FH:
            px[x, yy] = red
    _fill(img, (FW // 2 - 5, 0, FW // 2 + 5, FH), "w")
    _fill(img, (0, FH // 2 - 5, FW, FH // 2 + 5), "w")
    _fill(img, (FW // 2 - 3, 0, FW // 2 + 3, FH), "e")
    _fill(img, (0, FH // 2 - 3, FW, FH // 2 + 3), "e")
    return img


def czech():
    img = stripes("we")
    px = img.load()
    for y in range(FH):
        reach = round((FH / 2 - abs(y - (FH - 1) / 2)) * (FW / 2) / (FH / 2))
        for x in range(reach):
            px[x, y] = col("u")
    return img


def slovak():
    img = stripes("wue")
    # simplified shield: red field, white double cross, blue hills
    sx, sy, sw, sh = 10, 7, 13, 18
    px = img.load()
    for y in range(sh):
        inset = 0 if y < sh - 6 else (y - (sh - 6)) // 1
        for x in range(inset, sw - inset):
            px[sx + x, sy + y] = col("w")
    for y in range(1, sh - 1):
        inset = 0 if y < sh - 7 else (y - (sh - 7))
        for x in range(1 + inset, sw - 1 - inset):
            px[sx + x, sy + y] = col("e")
    _fill(img, (sx + 6, sy + 2, sx + 7, sy + 13), "w")
    _fill(img, (sx + 4, sy + 4, sx + 9, sy + 5), "w")
    _fill(img, (sx + 3, sy + 7, sx + 10, sy + 8), "w")
    for x in range(2, sw - 2):
        top = 13 if x in (5, 6, 7) else 14
        for y in range(top, sh - 2):
            if sx + x < sx + sw - 1 - max(0, y - (sh - 7)) and x > max(0, y - (sh - 7)):
                px[sx + x, sy + y] = col("u")
    return img


def flag(lang):
    return {
        "english": union,
        "polish": lambda: stripes("we"),
        "czech": czech,
        "slovak": slovak,
        "hungarian": lambda: stripes("ewG"),
        "italian": lambda: stripes("Gwe", vertical=True),
        "german": lambda: stripes("key"),
        "french": lambda: stripes("uwe", vertical=True),
        "spanish": lambda: stripes("eye", weights=[1, 2, 1]),
    }[lang]()


def framed(img):
    out = img.copy()
    px = out.load()
    for x in range(FW):
        px[x, 0] = px[x, FH - 1] = col("k")
    for y in range(FH):
        px[0, y] = px[FW - 1, y] = col("k")
    return out


def build(tree):
    for lang in LANGUAGES:
        img = framed(flag(lang))
        tree.png("gfx/flags/%s.png" % lang, img)
        tree.json("gfx/flags/%s.json" % lang, {"group": "ui-flags", "gfx": {"images": [{"name.id": lang + ".lang", "anchor": "center"}]}})
        tree.review(lang + ".lang", img)
