"""Where the way on leads from one back wall to another: every place on a walkable floor where the
wall behind the hero changes (one room's wall to another's, or a room's wall to the far wall of a
hall). Where nothing frames such a place, a player takes the new wall for the end of the room and
never walks on; a door or a lintel over the floor there (solid at most three cells above it) shows
it as an opening.
"""
from . import level

WALL_STYLES = {i: style for style, wall in level.WALLS.items() for i in wall["plain"]}
LINTEL_ROWS = range(2, 5)  # how far above the floor a lintel may hang: at most three cells of opening


def backdrop(back, c, r):
    """The back wall of a cell by its tile in the first matrix: a room's style, or the far wall."""
    return WALL_STYLES.get(back[r][c], "far")


def stands(m, c, r):
    """Whether the hero stands in the cell: free for his body, a floor, platform or lift under it."""
    if m.solid(c, r) or m.solid(c, r - 1):
        return False
    return m.solid(c, r + 1) or m.at(c, r + 1) in ("girder", "planks") or m.rows[r + 1][c] in level.LIFTS


def framed(m, c, r):
    """Whether a door stands on the floor, or a lintel hangs over it, at the boundary right of (c, r):
    solid at most three cells up that comes down lower than the ceiling beside it."""
    def lintel(x, y):
        return m.solid(x, y) and not (m.solid(x - 1, y) and m.solid(x + 1, y))

    return any(m.rows[r][x] == "d" or any(lintel(x, r - up) for up in LINTEL_ROWS) for x in (c, c + 1))


def places(m, back=None):
    """Every place where the hero walks from one back wall to another: (c, r, the wall on the
    left, the wall on the right, framed), the boundary lying right of cell (c, r)."""
    back = back if back is not None else level.tile_matrices(m)[0]
    out = []
    for r in range(1, m.H - 1):
        for c in range(m.W - 1):
            if stands(m, c, r) and stands(m, c + 1, r):
                left, right = backdrop(back, c, r), backdrop(back, c + 1, r)
                if left != right:
                    out.append((c, r, left, right, framed(m, c, r)))
    return out
