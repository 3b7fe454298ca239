"""The one palette every picture is drawn with, keyed by the letters the pixel maps use."""

# Letter -> RGB. '.' is transparent and has no entry.
COLOURS = {
    "k": (20, 16, 24),  # outline black
    "1": (38, 38, 48),  # concrete, darkest
    "2": (62, 62, 74),
    "3": (94, 94, 106),
    "4": (134, 134, 142),
    "5": (178, 178, 182),
    "w": (238, 236, 226),  # paper white
    "b": (66, 40, 30),  # dark brown
    "n": (110, 68, 42),  # brown
    "r": (160, 92, 48),  # rust
    "t": (204, 156, 98),  # tan coat
    "h": (152, 142, 92),  # khaki
    "o": (82, 84, 52),  # olive
    "s": (236, 186, 146),  # skin
    "S": (186, 124, 92),  # skin shade
    "R": (118, 24, 30),  # dark red
    "e": (208, 44, 40),  # red
    "O": (234, 124, 40),  # orange
    "y": (242, 202, 60),  # warning yellow
    "Y": (250, 238, 158),  # pale yellow
    "v": (40, 36, 86),  # blue-violet, dark
    "V": (86, 74, 156),  # blue-violet
    "u": (36, 72, 172),  # flag blue
    "T": (38, 108, 122),  # teal
    "c": (72, 192, 212),  # cyan
    "C": (168, 232, 240),  # light cyan
    "g": (38, 84, 44),  # dark green
    "G": (84, 156, 64),  # green
}

TRANSPARENT = (0, 0, 0, 0)


def rgba(letter):
    """The RGBA value of a palette letter ('.' and ' ' are transparent)."""
    if letter in (".", " "):
        return TRANSPARENT
    r, g, b = COLOURS[letter]
    return (r, g, b, 255)


def nearest(rgb):
    """The palette letter closest to an RGB value (used when quantising drawn scenes)."""
    best, best_d = "k", None
    for letter in sorted(COLOURS):
        c = COLOURS[letter]
        d = (c[0] - rgb[0]) ** 2 * 3 + (c[1] - rgb[1]) ** 2 * 4 + (c[2] - rgb[2]) ** 2 * 2
        if best_d is None or d < best_d:
            best, best_d = letter, d
    return best
