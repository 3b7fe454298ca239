"""The hero's moves frame by frame, as the playing screen makes them, for the checks that the cell
model cannot make: where a wall stops him beside a lift, how long the lift's arrow shows while he
walks, and whether a robot can be passed without a touch.

Positions are in thousandths of a pixel, as the game keeps them. A frame lasts 16 ms (the frame
timer's sleep at 60 frames a second, and every frame of the headless tests); in it the hero walks
0.96 px and falls 1.92 px, or follows the jump arc: 60 px across and a sine 25 px high over
1200 ms, in whole degrees and whole pixels, then 200 ms before the next jump. Colliders are
half-open rectangles; a platform is the top line of its cell and stops only a fall onto it. The
move is resolved one axis after the other, which differs from the game's sweep only at corners.

The lift's arrow shows while a lift platform lies under him and his pixel x leaves a remainder of
7 to 13 when divided by 20; the ride starts only from standing (the walking key released).
"""
import math

from . import game_rules

T = game_rules.CELL
FRAME_MS = game_rules.FRAME_MS
WALK_STEP = game_rules.WALK * FRAME_MS  # thousandths per frame: 60 px/s over 16 ms
FALL_STEP = game_rules.FALL * FRAME_MS
ARC_REACH, ARC_HEIGHT = game_rules.JUMP_REACH, game_rules.JUMP_HEIGHT
ARC_MS, ARC_COOLDOWN = game_rules.JUMP_MS, game_rules.JUMP_COOLDOWN_MS
WINDOW = game_rules.BOARDING  # the pixel x remainder, in a cell, from which a lift carries him
HERO = (-5000, 4000, 10000, 32000)  # his collider from his anchor, in thousandths


def arc_point(elapsed):
    """The jump arc's offset (across, up) in whole pixels after elapsed ms, as the game computes it."""
    degrees = elapsed * 180 // ARC_MS
    rise = int(ARC_HEIGHT * math.sin(degrees * math.pi / 180.0))
    return int(ARC_REACH * (elapsed / ARC_MS)), rise


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def hero_rect(x, y):
    ox, oy, w, h = HERO
    return x + ox, y + oy, w, h


def in_window(x):
    return WINDOW[0] <= (x // 1000) % T <= WINDOW[1] if x >= 0 else False


class World:
    """The solid rectangles, platform lines and lift platforms of a level, in thousandths."""

    def __init__(self, level, opened=None):
        self.level = level
        opened = opened if opened is not None else (1 << len(level.doors)) - 1
        cells = set(level.solid)
        cells.update(c for c, d in level.door_at.items() if not opened >> d & 1)
        self.cells = cells
        self.rects = [tuple(v * 1000 for v in r) for r in level.solid_rects]
        self.lifts = [tuple(v * 1000 for v in obj.shape().rect()) for obj, _dirs in level.lifts.values()]
        self.platforms = set(level.platform)
        # Solid objects by the cells they cover, so a move looks only at its neighbourhood.
        self._near = {}
        self.objects = {}
        for r in self.rects + self.lifts:
            for c in range(r[0] // 1000 // T, (r[0] + r[2] - 1) // 1000 // T + 1):
                for row in range(r[1] // 1000 // T, (r[1] + r[3] - 1) // 1000 // T + 1):
                    self.objects.setdefault((c, row), []).append(r)

    def solids_near(self, rect):
        """Every solid rectangle that may meet rect: cells, lift platforms, other solid objects."""
        x, y, w, h = rect
        key = ((x // 1000) // T - 1, ((x + w) // 1000) // T + 2, (y // 1000) // T - 1, ((y + h) // 1000) // T + 2)
        found = self._near.get(key)
        if found is None:
            found = []
            for c in range(key[0], key[1]):
                for r in range(key[2], key[3]):
                    if (c, r) in self.cells:
                        found.append((c * T * 1000, r * T * 1000, T * 1000, T * 1000))
                    found += self.objects.get((c, r), ())
            self._near[key] = found
        return found

    def lift_under(self, x, y):
        """Whether a lift platform lies under the hero standing at (x, y) within his collider's reach."""
        hx, hy, w, h = hero_rect(x, y)
        # The game asks in whole pixels, its query cut down to them.
        below = ((hx - 2000) // 1000 * 1000, (hy + h) // 1000 * 1000, (w + 4000) // 1000 * 1000, 2000)
        return any(overlaps(below, r) for r in self.lifts)

    def move(self, x, y, dx, dy):
        """The part of the move (dx, dy) the colliders allow from (x, y): one axis, then the other."""
        if dx:
            rect = hero_rect(x, y)
            swept = (min(rect[0], rect[0] + dx), rect[1], rect[2] + abs(dx), rect[3])
            for s in self.solids_near(swept):
                if overlaps(swept, s) and not overlaps(rect, s):
                    dx = s[0] - (rect[0] + rect[2]) if dx > 0 else s[0] + s[2] - rect[0]
                    swept = (min(rect[0], rect[0] + dx), rect[1], rect[2] + abs(dx), rect[3])
        if dy:
            rect = hero_rect(x + dx, y)
            swept = (rect[0], min(rect[1], rect[1] + dy), rect[2], rect[3] + abs(dy))
            for s in self.solids_near(swept):
                if overlaps(swept, s) and not overlaps(rect, s):
                    dy = s[1] - (rect[1] + rect[3]) if dy > 0 else s[1] + s[3] - rect[1]
                    swept = (rect[0], min(rect[1], rect[1] + dy), rect[2], rect[3] + abs(dy))
            if dy > 0:
                bottom = rect[1] + rect[3]
                for c in range(rect[0] // 1000 // T, (rect[0] + rect[2] - 1) // 1000 // T + 1):
                    for r in range((bottom - 1000) // 1000 // T, (bottom + dy) // 1000 // T + 1):
                        line = r * T * 1000
                        if (c, r) in self.platforms and bottom - 1000 <= line < bottom + dy and \
                                c * T * 1000 < rect[0] + rect[2] and rect[0] < (c + 1) * T * 1000:
                            dy = min(dy, line - bottom)
        return dx, dy


class Hero:
    """The hero between frames: position, pose and the jump arc, as a value."""
    __slots__ = ("x", "y", "pose", "arc", "ready")

    def __init__(self, x, y, pose="idle", arc=None, ready=0):
        # pose: idle, left, right (walking), jump, fall; arc: (start time, start x px, start y px,
        # sense, last offset) while it runs; ready: the time from which a jump may start.
        self.x, self.y, self.pose, self.arc, self.ready = x, y, pose, arc, ready

    def standing(self):
        return self.pose == "idle" and self.arc is None

    def copy(self):
        return Hero(self.x, self.y, self.pose, self.arc, self.ready)


def frame(world, hero, now, dx=0, jump=False):
    """One frame at game time now with the keys given: dx -1, 0 or 1 held, jump (up) held.
    Returns the hero after it and the move he made."""
    h = hero.copy()
    if h.arc is None and h.pose == "jump":
        h.pose = "fall"
    if h.pose in ("idle", "left", "right"):
        if dx:
            h.pose = "right" if dx > 0 else "left"
        if jump and h.arc is None and now >= h.ready:
            h.arc = (now, h.x // 1000, h.y // 1000, dx, (0, 0))
            h.pose = "jump"
    if h.arc is not None:
        t0, _sx, _sy, sense, (la, lr) = h.arc
        elapsed = now - t0
        if elapsed < ARC_MS:
            a, r = arc_point(elapsed)
        else:
            a, r = ARC_REACH, 0
        want = ((a - la) * sense * 1000, (lr - r) * 1000)
        h.arc = (t0, _sx, _sy, sense, (a, r)) if elapsed < ARC_MS else None
        if h.arc is None:
            h.ready = now + ARC_COOLDOWN
    else:
        want = (WALK_STEP * dx if h.pose in ("left", "right") else 0, FALL_STEP)
    mx, my = world.move(h.x, h.y, *want) if want != (0, 0) else (0, 0)
    if h.arc is not None and want[1] > 0 and my == 0:
        h.arc = None
        h.ready = now + ARC_COOLDOWN
    if (mx, my) == (0, 0):
        if h.pose in ("left", "right", "fall"):
            h.pose = "idle"
    elif h.pose in ("idle", "left", "right") and my > 0:
        h.pose = "fall"
    h.x += mx
    h.y += my
    return h, (mx, my)


def settle(world, hero, now, limit=400):
    """Frames with no key held until he stands; the hero and the time after them."""
    for _ in range(limit):
        hero, moved = frame(world, hero, now)
        now += FRAME_MS
        if hero.standing() and moved == (0, 0):
            break
    return hero, now


def stand_at(world, x_px, row):
    """The hero dropped at pixel x over the floor of the given cell row, settled."""
    y = ((row + 1) * T - 36) * 1000
    return settle(world, Hero(x_px * 1000, y), 0)[0]
