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
    placed, height = layout(items, width)
    out = Image.new("RGBA", (width, height + 4), BACKDROP)
    font = ImageFont.truetype(MISC_FIXED, 8)
    d = ImageDraw.Draw(out)
    d.fontmode = "1"
    for label, img, x, y in placed:
        d.text((x, y), label, font=font, fill=LABEL)
        out.alpha_composite(img.crop((0, 0, min(img.width, width), img.height)), (x, y + 10))
    return out.resize((out.width * scale, out.height * scale), Image.Resampling.NEAREST)
