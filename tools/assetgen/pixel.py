"""A small sprite toolkit: palette-letter pixel maps, outlines, mirroring, dithering, sheets."""
from PIL import Image, ImageDraw

from .palette import TRANSPARENT, nearest, rgba

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def parse(rows):
    """Turns a pixel map (a string of equal-length rows, or a list of rows) into an RGBA image."""
    if isinstance(rows, str):
        rows = [r.strip() for r in rows.strip("\n").splitlines()]
        rows = [r for r in rows if r]
    width = len(rows[0])
    for r in rows:
        if len(r) != width:
            raise ValueError("ragged pixel map row %r (expected %d columns)" % (r, width))
    img = Image.new("RGBA", (width, len(rows)), TRANSPARENT)
    px = img.load()
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            px[x, y] = rgba(ch)
    return img


def canvas(w, h, fill="."):
    return Image.new("RGBA", (w, h), rgba(fill))


def paste(dst, src, x, y):
    """Pastes opaque pixels of src over dst at (x, y); transparent pixels leave dst unchanged."""
    sx, sy = max(0, -x), max(0, -y)  # alpha_composite refuses negative destinations
    part = src.crop((sx, sy, src.width, src.height)) if sx or sy else src
    dst.alpha_composite(part, (max(0, x), max(0, y)))
    return dst


def mirror(img):
    return img.transpose(Image.Transpose.FLIP_LEFT_RIGHT)


def outline(img, letter="k"):
    """Adds a 1-pixel outline around every opaque area (4-neighbourhood)."""
    src = img.load()
    out = img.copy()
    dst = out.load()
    colour = rgba(letter)
    w, h = img.size
    for y in range(h):
        for x in range(w):
            if src[x, y][3]:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and src[nx, ny][3]:
                    dst[x, y] = colour
                    break
    return out


def hard_alpha(img):
    """Forces every pixel fully opaque or fully transparent."""
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = px[x, y]
            px[x, y] = (r, g, b, 255) if a >= 128 else TRANSPARENT
    return img


def dither(a, b, level, x, y):
    """Ordered dithering between two letters; level 0..16 is the share of b."""
    return b if BAYER4[y & 3][x & 3] < level else a


def draw(img):
    return ImageDraw.Draw(img)


def col(letter):
    return rgba(letter)


def fill_dither(img, box, a, b, level):
    x0, y0, x1, y1 = box
    px = img.load()
    for y in range(max(0, y0), min(img.height, y1)):
        for x in range(max(0, x0), min(img.width, x1)):
            px[x, y] = rgba(dither(a, b, level, x, y))


def vgradient(img, box, letters):
    """A dithered vertical ramp through a list of letters over a box."""
    x0, y0, x1, y1 = box
    px = img.load()
    steps = len(letters) - 1
    h = max(1, y1 - y0 - 1)
    for y in range(max(0, y0), min(img.height, y1)):
        t = (y - y0) / h * steps
        i = min(int(t), steps - 1) if steps else 0
        level = int((t - i) * 16) if steps else 0
        for x in range(max(0, x0), min(img.width, x1)):
            px[x, y] = rgba(dither(letters[i], letters[min(i + 1, steps)], level, x, y))


def runs(values):
    """Ascending whole numbers as [first, last] runs of consecutive ones: 3, 4, 5, 9 -> [[3, 5], [9, 9]]."""
    out = []
    for v in values:
        if out and out[-1][1] == v - 1:
            out[-1][1] = v
        else:
            out.append([v, v])
    return out


def joined(start, belongs):
    """The cells (or pixels) joined side by side to start, start among them, that belongs accepts."""
    group, todo = {start}, [start]
    while todo:
        c, r = todo.pop()
        for cell in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            if cell not in group and belongs(cell):
                group.add(cell)
                todo.append(cell)
    return group


def quantise(img):
    """Snaps every opaque pixel to the palette and alpha to 0/255."""
    cache = {}
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = px[x, y]
            if a < 128:
                px[x, y] = TRANSPARENT
                continue
            key = (r, g, b)
            if key not in cache:
                cache[key] = rgba(nearest(key))
            px[x, y] = cache[key]
    return img


class Sheet:
    """Packs frames left to right in rows of a fixed cell size and remembers their rectangles."""

    def __init__(self, cell_w, cell_h, columns):
        self.cell_w, self.cell_h, self.columns = cell_w, cell_h, columns
        self.frames = []

    def add(self, img):
        if img.size != (self.cell_w, self.cell_h):
            raise ValueError("frame size %s differs from the sheet cell %dx%d" % (img.size, self.cell_w, self.cell_h))
        i = len(self.frames)
        self.frames.append(img)
        return ((i % self.columns) * self.cell_w, (i // self.columns) * self.cell_h)

    def image(self):
        rows = (len(self.frames) + self.columns - 1) // self.columns
        out = canvas(self.columns * self.cell_w, rows * self.cell_h)
        for i, f in enumerate(self.frames):
            out.paste(f, ((i % self.columns) * self.cell_w, (i // self.columns) * self.cell_h))
        return out


class Atlas:
    """Packs images of any size into shelves; returns the top-left of each placed image."""

    def __init__(self, width, gap=1):
        self.width, self.gap = width, gap
        self.items = []
        self.x = self.y = self.shelf_h = 0

    def add(self, img):
        if self.x + img.width > self.width:
            self.x, self.y = 0, self.y + self.shelf_h + self.gap
            self.shelf_h = 0
        pos = (self.x, self.y)
        self.items.append((img, pos))
        self.x += img.width + self.gap
        self.shelf_h = max(self.shelf_h, img.height)
        return pos

    def image(self):
        out = canvas(self.width, self.y + self.shelf_h)
        for img, pos in self.items:
            out.paste(img, pos)
        return out
