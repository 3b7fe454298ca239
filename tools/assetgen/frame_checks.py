"""The level's checks on the frame model (frames.py): every lift boards the way a player boards
it, and every robot can be passed without a touch.

Boarding. A ride starts only while the hero stands with the walking key released and his pixel x
in the window of 7 to 13 of the station's cell. From each side a player can walk onto a station
from, he either walks until something stops him there, or releases the key on seeing the arrow:
between 150 and 250 ms later, at the walking speed. Both must leave him inside the window; so
must walking from the station into whatever stops him on a closed side.

Robots. A touch costs food and drink at twenty times the rate, so a robot must be passable
untouched. The proof works over the hero's standing positions near the patrol and the robot's
phase (a frame of its back-and-forth cycle), with moves a player makes in steps of 6 frames
(about 100 ms): wait, walk left or right, jump left, right or up (to where he stands again). From
a waiting spot beside the patrol that the robot never reaches, and from which the player sees the
whole patrol, some moment to set off must lead to such a spot on the other side without a touch
in any frame, and must still work with every move, waiting included, begun up to 700 ms late: a
person who sees the robot move, decides and presses is that late, so a jump timed over a walking
robot does not count, while a ledge, step or platform over its path to wait on does. It reports
the quickest such way and the lateness it bears. Phases are sets of bits, one per frame of the
cycle.

Turns. A robot that turns within reach of a wall, a closed door or a dead end pins a hero caught
there and drains him until he gets out. Beyond each end of a patrol he must find the hero's width
and 10 px more of free floor, a drop, or a step he climbs out of the robot's reach.
"""
from collections import deque

from . import frames
from .frames import FRAME_MS, T

REACTION_MS = (150, 250)
STEP_FRAMES = 6
REGION = 5  # cells beside a patrol that the proof may use
VIEW = (130, 90)  # how far from the hero a player always sees, in pixels: the camera keeps him 130 px
# from the screen's side edges and 50 from its top


# ---- lifts ---------------------------------------------------------------------------------------

def _walk(world, hero, now, dx, frames_max, stop=None):
    """Walks with dx held until he stops, falls, or stop(hero, frame) says so; the frames as
    (hero, moved) after each."""
    out = []
    for i in range(frames_max):
        hero, moved = frames.frame(world, hero, now, dx=dx)
        now += FRAME_MS
        out.append((hero, moved))
        if moved == (0, 0) or hero.pose == "fall" or (stop and stop(hero, i)):
            break
    return out


def _on_station(hero, c):
    return c * T * 1000 <= hero.x < (c + 1) * T * 1000


def station_figures(level, world, cell):
    """What a player meets at the station whose platform fills cell: a line per way onto it,
    and the faults."""
    c, r = cell
    opened = (1 << len(level.doors)) - 1
    lines, faults = [], []
    for d, side in ((-1, "left"), (1, "right")):
        hero = frames.stand_at(world, c * T + T // 2, r - 1)
        steps = _walk(world, hero, 0, d, 40, stop=lambda h, _i: not _on_station(h, c))
        last = steps[-1][0]
        if steps[-1][1] == (0, 0) and _on_station(last, c):
            rest = (last.x // 1000) % T
            ok = frames.in_window(last.x) and world.lift_under(last.x, last.y)
            lines.append("the %s stop holds him at %d" % (side, rest))
            if not ok:
                faults.append("walked into its %s side it stops him at %d of the cell, outside the window %d..%d"
                              % (side, rest, *frames.WINDOW))
            continue
        if not level.stands((c + d, r - 1), opened):
            continue  # a drop: he cannot walk onto the station from there
        figures = _approach(world, c, r, -d)
        where_left = _spread(figures)
        lines.append("walking in from the %s and letting go on the arrow leaves him at %s" % (side, where_left))
        if any(not frames.WINDOW[0] <= f <= frames.WINDOW[1] for f in figures):
            faults.append("walking on from the %s and releasing %d-%d ms after the arrow shows leaves him at %s, "
                          "outside the window %d..%d" % (side, REACTION_MS[0], REACTION_MS[1], where_left, *frames.WINDOW))
    if not lines:
        faults.append("no wall stops him on it and no floor leads onto it: a player cannot stand where it carries him")
    return lines, faults


def _spread(figures):
    """Where the hero ends in the cell, as a range of remainders, or off the lift."""
    on = sorted(f for f in figures if f >= 0)
    text = ("%d" % on[0] if on[0] == on[-1] else "%d..%d" % (on[0], on[-1])) if on else ""
    if len(on) < len(figures):
        text += (" or " if text else "") + "off the lift"
    return text


def _approach(world, c, r, dx):
    """Where the hero stands, as the remainder of his x in the cell, when he walks onto the
    station from the neighbouring cell with dx held and lets go 150 to 250 ms after the arrow
    shows (or stands where he was stopped before)."""
    start = frames.stand_at(world, (c - dx) * T + T // 2 - dx * (T // 2 - 6), r - 1)
    steps = _walk(world, start, 0, dx, 3 * T * 1000 // frames.WALK_STEP)
    shown = next((i for i, (h, _m) in enumerate(steps) if world.lift_under(h.x, h.y) and frames.in_window(h.x)), None)
    if shown is None:
        return [-1]  # the arrow never shows: he walks on past
    out = []
    for delay in range(REACTION_MS[0], REACTION_MS[1] + 1, FRAME_MS):
        i = min(shown + -(-delay // FRAME_MS), len(steps) - 1)
        h = steps[i][0]
        out.append((h.x // 1000) % T if _on_station(h, c) else -1)
    return out


def check_boarding(level, report, where, summary=None):
    world = frames.World(level)
    for (c, r), (obj, _dirs) in sorted(level.lifts.items()):
        lines, faults = station_figures(level, world, (c, r))
        for fault in faults:
            report.error(where, "%s: %s" % (obj.where(), fault))
        if summary is not None:
            summary.append("%s at (%d, %d), window %d..%d: %s" % (obj.name, obj.x, obj.y, frames.WINDOW[0], frames.WINDOW[1],
                                                                   "; ".join(lines)))


# ---- robots --------------------------------------------------------------------------------------

class Patrol:
    """A robot's back-and-forth walk: its collider at each frame of the cycle."""

    def __init__(self, obj):
        mod = next(m for m in obj.modifiers if isinstance(m, dict) and m.get("type") == "position")
        self.obj = obj
        self.shape = obj.resource.shape.rect()
        self.x0, self.y = obj.x, obj.y
        self.x1 = mod["target"].get("x", obj.x)
        length = abs(self.x1 - self.x0)
        self.way_ms = length * mod.get("time", 1000) // mod.get("distance", 1000)
        self.period = max(1, round(2 * self.way_ms / FRAME_MS))
        self.full = (1 << self.period) - 1
        self.cells = (min(self.x0, self.x1) // T, max(self.x0, self.x1) // T)
        self.row = self.y // T
        self._bad = {}
        self.at_box = {}  # the left edge of its collider -> the phases it is there
        for p in range(self.period):
            left = self.box(*self.x_at(p))[0]
            self.at_box[left] = self.at_box.get(left, 0) | 1 << p

    def x_at(self, phase):
        """Its position and whether it walks back (flipped) at a phase."""
        ms = phase * 2 * self.way_ms / self.period
        ways, part = divmod(ms, self.way_ms) if self.way_ms else (0, 0)
        back = int(ways) % 2 == 1
        a, b = (self.x1, self.x0) if back else (self.x0, self.x1)
        t = part / self.way_ms if self.way_ms else 0
        return int(a + (b - a) * t), back

    def box(self, x, back=False):
        """Its collider standing at x; walking back it is flipped, which mirrors the collider
        about its position."""
        bx, by, bw, bh = self.shape
        return (x - bx - bw if back else x + bx), self.y + by, bw, bh

    def span(self):
        lo, hi = sorted((self.x0, self.x1))
        boxes = [self.box(x, back) for x in (lo, hi) for back in (False, True)]
        left = min(b[0] for b in boxes)
        right = max(b[0] + b[2] for b in boxes)
        return left, boxes[0][1], right - left, boxes[0][3]

    def touching(self, hx, hy):
        """The phases at which the robot touches a hero whose anchor stands at pixel (hx, hy)."""
        key = (hx, hy)
        if key not in self._bad:
            rect = (hx - 5, hy + 4, 10, 32)
            bits = 0
            if frames.overlaps(rect, self.span()):
                # The collider meets his for a left edge in (hx - 5 - its width, hx + 5).
                width = self.shape[2]
                for left in range(hx - 5 - width + 1, hx + 5):
                    bits |= self.at_box.get(left, 0)
            self._bad[key] = bits
        return self._bad[key]

    def rot(self, bits, k):
        """The phases p with p + k in bits."""
        k %= self.period
        return ((bits >> k) | (bits << (self.period - k))) & self.full


# ---- where a patrol turns --------------------------------------------------------------------------

HERO_WIDTH = frames.HERO[2] // 1000
TURN_ROOM = HERO_WIDTH + 10  # free floor beyond a turn, px: he stands there with room to spare
TURN_SCAN = 3 * T  # how far beyond a turn the floor is measured


def _ends(robot):
    """Each end of the patrol: (sense outward, side, the robot's position there, the outer edge of
    its reach)."""
    left, _y, width, _h = robot.span()
    lo, hi = sorted((robot.x0, robot.x1))
    return ((-1, "left", lo, left), (1, "right", hi, left + width))


def turn_room(level, robot):
    """What a hero who walks out past each end of the patrol meets, doors closed: per end (side,
    words, fault or None). A turn within reach of a wall, a closed door or a dead end pins a hero
    caught there and drains him until he gets out; beyond it he needs the room to stand clear, a
    drop, or a step he climbs out of the robot's reach."""
    world = frames.World(level, opened=0)
    out = []
    for d, side, at, edge in _ends(robot):
        hero = frames.stand_at(world, at, robot.row)

        def seen(h, _i):
            return d * (h.x // 1000 + d * HERO_WIDTH // 2 - edge) >= TURN_SCAN

        steps = _walk(world, hero, 0, d, 6 * T * 1000 // frames.WALK_STEP, stop=seen)
        last = steps[-1][0] if steps else hero
        room = d * (last.x // 1000 + d * HERO_WIDTH // 2 - edge)
        if last.pose == "fall":
            out.append((side, "the floor drops away %d px beyond its turn" % max(0, room), None))
        elif room >= TURN_ROOM:
            out.append((side, "%d px%s of free floor beyond its turn" % (min(room, TURN_SCAN), " or more" if room >= TURN_SCAN else ""),
                        None))
        elif _climbs(world, robot, last, d):
            out.append((side, "a step %d px beyond its turn that he climbs out of its reach" % max(0, room), None))
        else:
            out.append((side, "%d px of floor beyond its turn" % max(0, room),
                        "turns %d px from a wall or closed door on its %s, less than the %d px a hero needs to stand "
                        "clear of it, with no step to climb there: it pins him and drains him until he gets out"
                        % (max(0, room), side, TURN_ROOM)))
    return out


def _climbs(world, robot, hero, d):
    """Whether a jump outward from where a wall stops him ends one cell up, out of the robot's reach."""
    now = 0
    for i in range(240):
        hero, moved = frames.frame(world, hero, now, dx=d, jump=i == 0)
        now += FRAME_MS
        if i and hero.standing() and moved == (0, 0):
            break
    up = hero.y // 1000
    return hero.standing() and up % T == (T - 36) % T and not robot.touching(hero.x // 1000, up) and \
        up < (robot.row + 1) * T - 36


# ---- passing a robot -------------------------------------------------------------------------------

LATE_MS = 700  # how late a person may make any move of a way past a robot: see, decide, press
MIN_SLACK = -(-LATE_MS // FRAME_MS)  # in frames: 44, 704 ms
SLACKS = (0, 6, 12, 18, 25, 31, 37, MIN_SLACK, 50, 62, 75, 94, 125, 156, 188, 250)  # lateness tried, in frames


MOVES = (("wait", 0, False), ("left", -1, False), ("right", 1, False),
         ("jump left", -1, True), ("jump right", 1, True), ("jump up", 0, True))


def _macro(world, state, dx, jump):
    """One move from standing: the pixel position after each of its frames, and the standing
    state it ends in (his position, and the frames of the jump's pause left), or None when it
    does not start or does not end on a floor. A walk holds the key for 6 frames; a jump presses
    up once; both then run until he stands, and on to a whole number of steps."""
    x, y, cool = state
    if jump and cool:
        return None
    hero = frames.Hero(x, y, ready=cool * FRAME_MS)
    path = []
    moved = (0, 0)
    for i in range(240):
        if i >= STEP_FRAMES and len(path) % STEP_FRAMES == 0 and hero.arc is None and \
                hero.pose in ("idle", "left", "right") and moved[1] == 0:
            left = -(-max(0, hero.ready - i * FRAME_MS) // FRAME_MS)
            return path, (hero.x, hero.y, left)
        held = dx if jump or i < STEP_FRAMES else 0
        hero, moved = frames.frame(world, hero, i * FRAME_MS, dx=held, jump=jump and i == 0)
        if jump and i == 0 and hero.arc is None:
            return None
        path.append((hero.x // 1000, hero.y // 1000))
    return None


def standing_cell(state):
    """The cell a standing state's hero stands in."""
    x, y, _cool = state
    return x // 1000 // T, (y // 1000 + 36) // T - 1


def robot_pass(level, world, robot, others=()):
    """Whether the robot can be passed untouched each way: a line per way (how, and how late its
    moves may come), and faults."""
    c0, c1 = robot.cells
    r = robot.row
    opened = (1 << len(level.doors)) - 1
    cols = range(c0 - REGION, c1 + REGION + 1)
    rows = range(r - 4, r + 1)
    blocked = [o.span() for o in others]

    def safe(cell):
        c, rr = cell
        if not level.stands(cell, opened):
            return False
        x, y = c * T + T // 2, (rr + 1) * T - 36
        return not any(robot.touching(x + dx, y) for dx in range(-T // 2, T // 2)) and \
            not any(frames.overlaps((x - 5, y + 4, 10, 32), b) for b in blocked)

    def watch(cell):
        c, rr = cell
        x, y = c * T + T // 2, (rr + 1) * T - 20
        sx, sy, sw, sh = robot.span()
        return max(abs(sx - x), abs(sx + sw - x)) <= VIEW[0] and abs(sy + sh // 2 - y) <= VIEW[1]

    sides = {}
    for name, side_cols in (("left", [c for c in cols if c < c0]), ("right", [c for c in cols if c > c1])):
        spots = [(c, rr) for c in side_cols for rr in rows if safe((c, rr))]
        spots.sort(key=lambda cell: (abs(cell[1] - r), abs(cell[0] - (c0 if name == "left" else c1))))
        sides[name] = spots
    lines, faults = [], []
    if not sides["left"] or not sides["right"]:
        if not sides["left"] and not sides["right"]:
            faults.append("no place beside its patrol where a player can stand and watch it untouched")
        return lines, faults
    graph = _Graph(world, robot, cols, rows, blocked)
    for start_side, goal_side in (("left", "right"), ("right", "left")):
        start = sides[start_side][0]
        goals = set(sides[goal_side])
        late, way = graph.slack(start, goals)
        if not watch(start):
            faults.append("from the %s, the waiting spot (%d, %d) is too far to watch the whole patrol" % ((start_side,) + start))
        if late is None or late < MIN_SLACK:
            faults.append("cannot be passed from the %s without a touch%s, less than a person's %d ms" % (
                start_side, " unless every move is made within %d ms" % (late * FRAME_MS) if late is not None else "",
                LATE_MS))
        if late is None:
            lines.append("from the %s: no way past untouched" % start_side)
            continue
        how = "%d ms or more" % (late * FRAME_MS) if late == SLACKS[-1] else "up to %d ms" % (late * FRAME_MS)
        lines.append("from the %s (%d, %d): %s; every move %s late" % (start_side, start[0], start[1], describe_way(way), how))
    return lines, faults


def describe_way(way):
    """A way past as a player makes it: waits with their length, walks and jumps with the cell
    each ends in."""
    words = []
    last = None
    for name, before, after, n in way:
        cell = standing_cell(after)
        down = after[1] > before[1] + 4000
        if name == "wait":
            if last and last[0] == "wait":
                last[1] += n
            else:
                last = ["wait", n]
                words.append(last)
            continue
        if not name.startswith("jump") and last and last[0] == name:
            last[2], last[3] = cell, last[3] or down
            continue
        last = [name, n, cell, down]
        words.append(last)
    out = []
    for step in words:
        if step[0] == "wait":
            out.append("wait %.1f s" % (step[1] * FRAME_MS / 1000.0))
        else:
            name, _n, (c, rr), down = step
            out.append("%s%s to (%d, %d)" % (name, " and down" if down else "", c, rr))
    return ", ".join(out) or "stay"


class _Graph:
    """Standing states near a patrol and the moves between them, with the phases each move is
    touched at."""

    def __init__(self, world, robot, cols, rows, blocked):
        self.world, self.robot = world, robot
        self.x_range = (cols[0] * T * 1000, (cols[-1] + 1) * T * 1000)
        self.y_range = (rows[0] * T * 1000 - 40000, (rows[-1] + 1) * T * 1000)
        self.blocked = blocked
        self.edges = {}
        self.canon = {}

    def inside(self, state):
        x, y, _cool = state
        return self.x_range[0] <= x < self.x_range[1] and self.y_range[0] <= y < self.y_range[1]

    def moves(self, state):
        if state not in self.edges:
            out = []
            for name, dx, jump in MOVES:
                if not dx and not jump:
                    path = [(state[0] // 1000, state[1] // 1000)] * STEP_FRAMES
                    nxt = (state[0], state[1], max(0, state[2] - STEP_FRAMES))
                else:
                    made = _macro(self.world, state, dx, jump)
                    if made is None:
                        continue
                    path, nxt = made
                if not self.inside(nxt):
                    continue
                if any(frames.overlaps((px - 5, py + 4, 10, 32), b) for px, py in path for b in self.blocked):
                    continue
                bad = 0
                for i, (px, py) in enumerate(path):
                    bad |= self.robot.rot(self.robot.touching(px, py), i + 1)
                out.append((self._key(nxt), len(path), bad, name))
            self.edges[state] = out
        return self.edges[state]

    def _key(self, state):
        """States closer than two pixels are one: the first one met stands for them."""
        x, y, cool = state
        key = (x // 2000, y // 1000, cool)
        return self.canon.setdefault(key, state)

    def slack(self, start, goals):
        """The largest lateness, in frames, that every move of some untouched way from start to a
        goal cell bears (each move, waiting included, still works when begun that many frames
        later), with the quickest such way as (move, state before, state after, frames); None and
        no way when none exists at all."""
        c, r = start
        s0 = self._key((c * T * 1000 + T * 500, ((r + 1) * T - 36) * 1000, 0))
        states, order = {s0}, [s0]
        while order:
            s = order.pop()
            for nxt, _n, _bad, _name in self.moves(s):
                if nxt not in states:
                    states.add(nxt)
                    order.append(nxt)
        preds = {s: [] for s in states}
        for s in states:
            for nxt, n, bad, name in self.moves(s):
                preds[nxt].append((s, n, bad, name))
        goal = {s for s in states if standing_cell(s) in goals}
        if not self._passes(s0, goal, preds, 0)[0]:
            return None, []
        lo, hi = 0, len(SLACKS) - 1  # SLACKS[lo] passes; find the last that does
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if self._passes(s0, goal, preds, SLACKS[mid])[0]:
                lo = mid
            else:
                hi = mid - 1
        _ok, co, why = self._passes(s0, goal, preds, SLACKS[lo])
        return SLACKS[lo], self._quickest(s0, goal, co[s0], why)

    def _passes(self, s0, goal, preds, late):
        """Whether some phase at s0 leads to a goal when every move bears `late` frames; the phases
        from which each state does, and why: per state, the phases each move added, in the order
        they were found, so that a way traced back through them always ends at a goal."""
        robot = self.robot
        co = {s: robot.full if s in goal else 0 for s in preds}
        why = {}
        work = deque(goal)  # first in, first out: what a state gets first comes the fewest moves from a goal
        while work:
            nxt = work.popleft()
            for s, n, bad, name in preds[nxt]:
                steady = ~bad & robot.rot(co[nxt], n) & robot.full
                covered = 1  # steady holds the phases p for which p .. p + covered - 1 all work
                while covered <= late:
                    step = min(covered, late + 1 - covered)
                    steady &= robot.rot(steady, step)
                    covered += step
                more = co[s] | steady
                if more != co[s] and s not in goal:
                    why.setdefault(s, []).append((more & ~co[s], nxt, n, name))
                    co[s] = more
                    work.append(s)
        return co[s0] != 0, co, why

    def _quickest(self, s0, goal, phases, why):
        """Of the ways from s0 at each phase it may set off at, the one that takes fewest frames."""
        best = None
        for p in range(self.robot.period):
            if not phases >> p & 1:
                continue
            way, s, total = [], s0, 0
            while s not in goal:
                _bits, nxt, n, name = next(e for e in why[s] if e[0] >> p & 1)
                way.append((name, s, nxt, n))
                total += n
                p = (p + n) % self.robot.period
                s = nxt
            if best is None or total < best[0]:
                best = (total, way)
        return best[1]


def check_robots(level, report, where, summary=None):
    world = frames.World(level)
    patrols = [Patrol(obj) for obj in level.robots]
    for robot in patrols:
        others = [p for p in patrols if p is not robot and abs(p.row - robot.row) <= 5 and
                  p.cells[1] + REGION >= robot.cells[0] - REGION and p.cells[0] - REGION <= robot.cells[1] + REGION]
        turns = turn_room(level, robot)
        lines, faults = robot_pass(level, world, robot, others)
        for fault in [f for _side, _words, f in turns if f] + faults:
            report.error(where, "%s: %s" % (robot.obj.where(), fault))
        if summary is not None:
            summary.append("%s at (%d, %d), patrol (%d..%d, %d): %s" % (
                robot.obj.name, robot.obj.x, robot.obj.y, robot.cells[0], robot.cells[1], robot.row,
                "; ".join("on the %s %s" % (side, words) for side, words, _f in turns)))
            summary += ["  " + line for line in lines] or ["  guards no way"]
