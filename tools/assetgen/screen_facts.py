"""What the screens' pictures and texts are made to fit, shared by the generators that draw them
and the checks that measure them."""

# The dossier lines drawn with the blackletter font.
DOSSIER_LINES = [
    "Fieseler Fi-103 / Deckname: V1", "-" * 35, "L\u00e4nge: 8,3 m, Spannweite: 5,3 m", "Startgewicht: 2.160 kg",
    "Sprengkopf: 850 kg", "Pulsstrahltriebwerk Argus As 014", "Reichweite: 250 km bei 640 km/h",
    "Maximale Flugh\u00f6he: 3.600 Meter",
]

# A story page draws its picture from y 5 and its text from y 100, whose top row holds the marks
# of accented capitals: the picture keeps three rows clear above them.
STORY_PICTURE_ROWS = 92


def anchor_point(anchor, w, h):
    """The anchor of a description against a size, as the loader resolves it."""
    named = {"center": (w // 2, h // 2), "top": (w // 2, 0), "top.right": (w - 1, 0), "right.top": (w - 1, 0),
             "right": (w - 1, h // 2), "right.bottom": (w - 1, h - 1), "bottom.right": (w - 1, h - 1),
             "bottom": (w // 2, h - 1), "bottom.left": (0, h - 1), "left.bottom": (0, h - 1), "left": (0, h // 2)}
    if isinstance(anchor, dict):
        return anchor["x"], anchor["y"]
    return named.get(anchor, (0, 0))
