"""The legends on the keys of the controls slide's keyboard. A key is a face of one colour inside a
dark border; a legend's ink that reaches the face's edge runs into the border (or the light and
shade above and below it), and the letters it touches read as other letters, or as none: a C
cut by the border reads as an O or a bracket.
"""
import os

from PIL import Image

from .device_pictures import LIT_CAP, PLAIN_CAP
from .palette import rgba
from .pixel import joined

KEYBOARD = "controls.keyboard"
FACES = {rgba(LIT_CAP[0]), rgba(PLAIN_CAP[0])}
INK = rgba("k")  # the dark of a key's border and of its legend


def key_faces(img):
    """(box (x0, y0, x1, y1), colour) of every key's face: the pixels of one face colour joined side
    by side, directly or through the dark of a legend (whose stroke may cut a face in two, or ring
    a bowl of face inside a letter), and the box they span. A legend of spaced letters leaves face
    in every row and column of its key, so the face's own pixels span the whole face."""
    w, h = img.size
    px = img.load()
    seen, faces = set(), []
    for start in ((x, y) for y in range(h) for x in range(w)):
        if start in seen or px[start] not in FACES:
            continue
        colour = px[start]
        key = joined(start, lambda p: 0 <= p[0] < w and 0 <= p[1] < h and px[p] in (colour, INK))
        face = [p for p in key if px[p] == colour]
        seen |= set(face)
        xs, ys = [x for x, _y in face], [y for _x, y in face]
        faces.append(((min(xs), min(ys), max(xs), max(ys)), colour))
    return faces


def legends(img):
    """(face box, ink) of every key with a legend: its ink is every pixel inside the face's box
    that is not the face's colour."""
    px = img.load()
    out = []
    for box, face in key_faces(img):
        x0, y0, x1, y1 = box
        ink = {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if px[x, y] != face}
        if ink:
            out.append((box, ink))
    return out


def check_picture(report, name, img):
    """Every legend keeps a pixel of its key's face between its ink and the face's edge on every
    side."""
    for (x0, y0, x1, y1), ink in legends(img):
        sides = [side for side, touches in (("left", any(x == x0 for x, _y in ink)),
                                             ("right", any(x == x1 for x, _y in ink)),
                                             ("top", any(y == y0 for _x, y in ink)),
                                             ("bottom", any(y == y1 for _x, y in ink))) if touches]
        if sides:
            named = sides[0] + " edge" if len(sides) == 1 else ", ".join(sides[:-1]) + " and " + sides[-1] + " edges"
            report.error(name, "the legend on the key whose face is (%d, %d)-(%d, %d) touches its %s: no pixel of "
                               "face parts its ink from the key's rim" % (x0, y0, x1, y1, named))


def check_keycap_legends(report, cat):
    """The legends of the keyboard picture."""
    found = cat.resources.get(KEYBOARD)
    if found is None or found[0] != "image":
        return
    _kind, rel, entry, size = found
    with Image.open(os.path.join(cat.root, rel[: -len(".json")] + ".png")) as sheet:
        x, y = entry.get("offset.x", 0), entry.get("offset.y", 0)
        w, h = entry.get("width", size[0] - x), entry.get("height", size[1] - y)
        check_picture(report, KEYBOARD, sheet.convert("RGBA").crop((x, y, x + w, y + h)))
