"""Whether a player who has never seen the level finds every plan and text part on his way.

He finds a part by seeing it. For every way from the start to the goal there must be a spot of
that way, before it leaves the part's room, from which the whole part is on the screen above the
status bar ("seen from the way"). A part off the way must be a short detour in plain sight: from a
spot of every way where it is seen, there and back in at most NEAR seconds of the model's moves,
never lower than the floor he left the way on (a drop into a pit or a pocket under it), past no
armed sensor and through no robot's patrol.

The ways are the movement model's firm moves through its states (cell, keys held, keys taken,
doors opened), with the rifle off wherever a way crosses a barrier (a switch does that), and robots
passed as a person passes them: from a ledge over the patrol, stepping into it behind the robot
only to get up there.
The rooms and their order are the level's room table.

What the screen shows depends on how he came. The camera follows his anchor (the top middle of his
frame) so that it stays inside the scene's inner zone of the view, and keeps the view inside the
limit zone. Its height is carried along every way exactly, move by move and through the top of
every jump arc; its side, which depends on which way he walked last, is taken as the whole range
his spot allows, and the part must be in view across all of it.
"""
import heapq
import math
from collections import deque

from . import frames, game_rules, reach, route, scene_read

NEAR = 5.0  # the longest detour, there and back, in seconds of the model's moves
PARTS = ("plan.part", "text.part")
GOAL = "joystick"
# How high the jump arc lifts his anchor at its top, in whole pixels as the game moves him.
APEX = max(frames.arc_point(t)[1] for t in range(0, game_rules.JUMP_MS + 1, game_rules.FRAME_MS))


class Camera:
    """The scene's camera on the game's screen, in whole pixels."""

    def __init__(self, scene):
        cam = scene.doc["scene"]["camera"]
        grid = scene_read.grid_of(cam, "camera")
        self.limit = scene_read.zone(cam["limit.zone"], grid, "camera limit.zone")
        self.inner = scene_read.zone(cam["inner.move.zone"], grid, "camera inner.move.zone")
        self.position = scene_read.position(cam["position"], grid, "camera position")
        self.w, self.h = game_rules.VIEW
        self.shown = self.h - game_rules.STATUS_BAR  # rows of the level above the status bar

    def first_y(self, target):
        """The view's top in the first frame of play: the scene's position, which the camera then
        moves to follow his anchor at height target."""
        return self.follow_y(self._clamp(self.position[1], self.limit[1], self.limit[3], self.h), target)

    def follow_y(self, view, target):
        """The view's top after the camera follows his anchor to height target."""
        top, bottom = self.inner[1], self.inner[1] + self.inner[3] - 1
        if target < view + top:
            view = target - top
        elif target > view + bottom:
            view = target - bottom
        return self._clamp(view, self.limit[1], self.limit[3], self.h)

    def x_range(self, x):
        """The lowest and highest left edge of the view while his anchor stands at x."""
        left, right = self.inner[0], self.inner[0] + self.inner[2] - 1
        return (self._clamp(x - right, self.limit[0], self.limit[2], self.w),
                self._clamp(x - left, self.limit[0], self.limit[2], self.w))

    @staticmethod
    def _clamp(view, first, size, length):
        if first > view:
            return first
        if view + length > first + size:
            return first + size - length
        return view

    def shows(self, rect, x, view_y):
        """Whether the whole rectangle is on screen above the status bar, wherever the view's side
        may stand while his anchor is at x, with the view's top at view_y."""
        rx, ry, rw, rh = rect
        lo, hi = self.x_range(x)
        return hi <= rx and rx + rw <= lo + self.w and view_y <= ry and ry + rh <= view_y + self.shown


def anchor(level, cell):
    """His anchor, standing in the middle of a cell."""
    c, r = cell
    _ox, oy, _w, h = level.hero
    return c * reach.T + reach.T // 2, (r + 1) * reach.T - oy - h


def _image_rect(obj):
    res = obj.resource
    ax, ay = res.anchor
    return obj.x - ax, obj.y - ay, res.w, res.h


class Ways:
    """Every state a way can stand in, and the moves between them with the heights his anchor
    passes through on each (the top of a jump, then where he stands)."""

    def __init__(self, level, model=None):
        self.level = level
        self.model = model or reach.Model(level)
        self._patrols = [rect for rect, _cycle in route.robot_patrols(level)]
        self._swept = {}
        start = (reach.start_cell(level), 0, 0, 0)
        self.index = {start: 0}
        self.states = [start]
        self.edges = [[]]
        queue = deque([0])
        while queue:
            i = queue.popleft()
            s = self.states[i]
            y0 = anchor(level, s[0])[1]
            for nxt, _secs, what, loose in self.model.moves(s, armed=False):
                if loose or not self._past_robots(s[0], nxt[0], what):
                    continue
                heights = (y0 - APEX,) if what.startswith("jump") else ()
                self.edges[i].append((reach.add_state(self, nxt, queue), heights + (anchor(level, nxt[0])[1],)))
        self.goal = {c for it in level.items if it.kind == GOAL for c in it.cells}
        self.rooms = [route.room_name(s[0]) for s in self.states]
        self.xs = [anchor(level, s[0])[0] for s in self.states]
        self.back = [[] for _ in self.states]
        for i, out in enumerate(self.edges):
            for j, _heights in out:
                self.back[j].append(i)
        self._gone = {}

    def gone_from(self, room):
        """Per state: whether the goal can be reached from it without standing in the room again,
        so that a way through it may have left the room for good."""
        if room not in self._gone:
            inside = [name == room for name in self.rooms]
            reached = [s[0] in self.goal and not inside[i] for i, s in enumerate(self.states)]
            queue = deque(i for i, v in enumerate(reached) if v)
            while queue:
                for i in self.back[queue.popleft()]:
                    if not reached[i] and not inside[i]:
                        reached[i] = True
                        queue.append(i)
            self._gone[room] = reached
        return self._gone[room]


    def _past_robots(self, cell, nxt, what):
        """Whether a person makes the move where robots patrol: he steps or jumps into the near half
        of a patrol behind its robot and leaves it only up onto a ledge or a step, or back to the
        side he came from; he never moves along a patrol, nor across it."""
        if nxt == cell:
            return True
        here, there = self.swept(cell), self.swept(nxt)
        for n in here | there:
            side, side_next = self._side(n, cell), self._side(n, nxt)
            if n in here and n in there:
                return False
            if n in there and side_next not in (0, side):
                return False
            if n in here and nxt[1] >= cell[1] and (side == 0 or side_next != side):
                return False
        return True

    def _side(self, n, cell):
        """Which half of robot n's patrol the cell's middle lies in: -1 left, 1 right, 0 the middle."""
        x, _y, w, _h = self._patrols[n]
        middle = cell[0] * reach.T + reach.T // 2
        return (middle * 2 > 2 * x + w) - (middle * 2 < 2 * x + w)

    def swept(self, cell):
        """The robots whose patrols reach the hero standing in the cell."""
        if cell not in self._swept:
            body = self.level.body(cell)
            self._swept[cell] = frozenset(n for n, p in enumerate(self._patrols) if reach.overlaps(body, p))
        return self._swept[cell]


class Detours:
    """The quickest way there and back between a spot and a part's cells, keeping at or above the
    spot's floor, clear of armed sensors and robots' patrols, every door open."""

    def __init__(self, ways):
        opened = (1 << len(ways.level.doors)) - 1
        self.next, self.prev = {}, {}
        queue = deque({s[0] for s in ways.states})
        while queue:
            cell = queue.popleft()
            if cell in self.next:
                continue
            self.next[cell] = []
            for (n, _k, _t, _o), secs, _what, loose in ways.model.moves((cell, 0, 0, opened)):
                if not loose and n != cell and not ways.swept(n):
                    self.next[cell].append((n, secs))
                    self.prev.setdefault(n, []).append((cell, secs))
                    queue.append(n)
        self.cache = {}

    def _quickest(self, sources, floor, edges):
        best = {c: 0.0 for c in sources}
        heap = [(0.0, c) for c in sources]
        while heap:
            t, c = heapq.heappop(heap)
            if t > best[c]:
                continue
            for n, secs in edges.get(c, ()):
                if n[1] <= floor and t + secs < best.get(n, math.inf):
                    best[n] = t + secs
                    heapq.heappush(heap, (t + secs, n))
        return best

    def seconds(self, cells, spot):
        """There and back from spot to the nearest of cells; inf when there is no such detour."""
        floor = spot[1]
        key = (tuple(cells), floor)
        if key not in self.cache:
            there = [c for c in cells if c[1] <= floor]
            self.cache[key] = (self._quickest(there, floor, self.prev), self._quickest(there, floor, self.next))
        to_part, back = self.cache[key]
        return to_part.get(spot, math.inf) + back.get(spot, math.inf)


class Finding:
    """What the rules found of a part: its room, a way that passes it unseen (its cells) or None,
    and its detour in seconds (0 on every way, inf where none is allowed)."""

    def __init__(self, item, room, unseen_way, detour):
        self.item, self.room, self.unseen_way, self.detour = item, room, unseen_way, detour


def find(level, scene, ways=None):
    """For each plan and text part: the way that passes it unseen, if any, and the longest of the
    shortest detours to it from the ways that pass it seen (0 when it lies on every way)."""
    ways = ways or Ways(level)
    camera = Camera(scene)
    detours = Detours(ways)
    view0 = camera.first_y(anchor(level, ways.states[0][0])[1])
    out = []
    for it in level.items:
        if it.kind not in PARTS or not it.cells:
            continue
        room = route.room_name(it.cells[0])
        gone = ways.gone_from(room)
        rect = _image_rect(it.obj)

        def seen(i, view_y):
            return camera.shows(rect, ways.xs[i], view_y)

        def leaves(i, j):
            """Whether the move from state i to j ends the way's stay in the part's room: it leaves the
            room for good, or arrives at the goal."""
            return ways.states[j][0] in ways.goal or (ways.rooms[i] == room and gone[j])

        def cost(i, view_y):
            return detours.seconds(it.cells, ways.states[i][0]) if seen(i, view_y) else math.inf

        out.append(Finding(it, room, _unseen_way(ways, camera, view0, seen, leaves),
                           _widest(ways, camera, view0, cost, leaves)))
    return out


def _follow(camera, view_y, heights):
    for h in heights:
        view_y = camera.follow_y(view_y, h)
    return view_y


def _unseen_way(ways, camera, view0, seen, leaves):
    """A way from the start that leaves the room with the part never in view, as its cells, or None."""
    first = (0, view0)
    if seen(*first):
        return None
    parent = {first: None}
    queue = deque([first])
    while queue:
        s = queue.popleft()
        i, view_y = s
        for j, heights in ways.edges[i]:
            if leaves(i, j):
                path = [ways.states[j][0]]
                while s is not None:
                    path.append(ways.states[s[0]][0])
                    s = parent[s]
                return path[::-1]
            n = (j, _follow(camera, view_y, heights))
            if n not in parent and not seen(*n):
                parent[n] = s
                queue.append(n)
    return None


def _widest(ways, camera, view0, cost, leaves):
    """The largest, over the ways that leave the room, of the smallest cost of a spot on the way:
    the detour that the way passing the part farthest away still leaves."""
    first = (0, view0)
    best = {first: cost(*first)}
    heap = [(-best[first], first)]
    worst = 0.0
    while heap:
        neg, s = heapq.heappop(heap)
        value = -neg
        if value < best[s] or value <= worst:
            continue
        i, view_y = s
        for j, heights in ways.edges[i]:
            if leaves(i, j):
                worst = max(worst, value)
                continue
            n = (j, _follow(camera, view_y, heights))
            v = min(value, cost(*n))
            if v > best.get(n, -1.0):
                best[n] = v
                heapq.heappush(heap, (-v, n))
    return worst


def _cells(path):
    return ", ".join("(%d, %d)" % c for c in path)


def check(level, scene, report, where, summary=None):
    """Reports each part that a way passes unseen or leaves too far off; a line per part."""
    for f in find(level, scene):
        name = "%s in the %s" % (f.item.where(), f.room)
        if f.unseen_way is not None:
            report.error(where, "%s: not seen from the way that leaves the room by %s: from no spot of it is the whole part "
                         "on screen above the status bar" % (name, _cells(f.unseen_way[-3:])))
        elif math.isinf(f.detour):
            report.error(where, "%s: seen from the way, but no detour fetches it from there without a drop below the floor "
                         "the way walks, an armed sensor or a robot's patrol" % name)
        elif f.detour > NEAR:
            report.error(where, "%s: seen from the way, but the detour from it takes %.1f s there and back, more than %.0f s"
                         % (name, f.detour, NEAR))
        elif summary is not None:
            summary.append("%s: seen from the way, %s" % (
                name, "detour %.1f s there and back" % f.detour if f.detour > 0 else "on every way"))
