"""Proves a level winnable on a model of the hero's movement, cell by cell on the 20-pixel grid.

The hero walks at 60 px/s and falls at 120 px/s; a jump is an arc 60 px long and 25 px high that
takes 1.2 s and cannot be steered; a lift carries him exactly 80 px in the direction its name
allows. On the grid that becomes: walk one cell and fall straight down off an edge; jump onto a
step one cell up; jump over gaps of up to two cells; jump up through a platform one cell above;
ride a lift four cells. The hero stands in a cell with his feet on the cell's floor; his body fills
that cell and the lower part of the one above, and a jump needs a third free cell above.

Some moves work only from a favourable spot inside a cell (landing on a platform one cell across,
a gap of three cells, a jump from a lift while off its centre). The model calls those "loose":
the level must be winnable without them, but everything they reach must stay winnable too, since
a player may well make them.

The search runs over (cell, keys held, keys taken, doors opened), because a door takes a key
without asking. It proves:
- every item is overlapped by the standing hero in some reachable state;
- every sensor the hero can walk up to can be passed within the rifle's 20 s switch-off;
- from every reachable state, every plan and text part and the goal can still be reached, so no
  trap, no key spent on the wrong door and no barrier on the way back can lose the game: every
  spot has a way back. A barrier counts as a way only from a switch on the near side, with the
  hero through it inside the switch-off and half of it to spare; doors once opened stay open; a
  drop, a one-way lift or a door may still close off a place that holds no part and not the goal.
"""
from collections import deque
import heapq

from . import game_rules
from .game_rules import LIFTS, SENSORS, SOLID
from .scene_read import overlaps

T = game_rules.CELL
WALK = float(game_rules.WALK)  # px/s
FALL = float(game_rules.FALL)
JUMP_TIME = game_rules.JUMP_MS / 1000 + game_rules.JUMP_COOLDOWN_MS / 1000  # the arc, then the cool-down
RIDE_TIME = game_rules.RIDE_MS / 1000
RIDE_CELLS = game_rules.RIDE_PX // T
RIFLE_OFF = game_rules.RIFLE_OFF_MS / 1000
# A switch-off counts as a way through a barrier only when he is through with half of it to spare at
# the model's pace: a first-time player takes several times as long, looks around and hesitates.
SPARE = RIFLE_OFF / 2
HERO = (-5, 4, 10, 32)  # the hero's collider: offset from his anchor (top centre), width, height

CELL_WALK = T / WALK
CELL_FALL = T / FALL


class Item:
    def __init__(self, obj, kind, rect, index):
        self.obj, self.kind, self.rect, self.index = obj, kind, rect, index
        self.cells = []  # standing cells where the hero overlaps it

    def where(self):
        return "%s at (%d, %d)" % (self.obj.name, self.obj.x, self.obj.y)


class Level:
    """Cells and the rule-relevant objects of a read scene."""

    def __init__(self, scene, resources, hero=HERO):
        self.scene, self.resources, self.hero = scene, resources, hero
        first = scene.layer(game_rules.BLACK_AND_OTHERS)
        matrix = next((o for o in first.objects if o.resource.kind == "tileset"), None) if first else None
        rows = matrix.entry.get("data", []) if matrix else []
        self.H = len(rows)
        self.W = len(rows[0]) if rows else 0
        self.solid, self.platform = set(), set()
        self.solid_rects = []  # solid objects other than tiles, in pixels
        self.lifts, self.door_at, self.hazard = {}, {}, {}
        self.doors, self.sensors, self.items, self.robots = [], [], [], []
        for layer in scene.layers:
            colliding = layer.group in ("backgrounds", "foregrounds") and layer.multiplier == (10, 10)
            for obj in layer.objects:
                for o in getattr(obj, "members", None) or [obj]:
                    self._add(layer, o, colliding)
        start = scene.doc["scene"].get("player.init.position", {})
        self.start_px = (start.get("x", 0), start.get("y", 0))
        for it in self.items:
            it.cells = [c for c in self._cells_near(it.rect) if self.stands(c, 0) and overlaps(self.body(c), it.rect)]

    # ---- building ---------------------------------------------------------------------------------

    def _add(self, layer, obj, colliding):
        if obj.resource is not None and obj.resource.kind == "tileset":
            if colliding:
                self._add_tiles(obj)
            return
        shape = obj.shape()
        if shape is None:
            return
        name = shape.name
        if layer.group == "foregrounds":
            if name == game_rules.ROBOT:
                self.robots.append(obj)
            elif colliding and name in SOLID:
                self._mark_solid(shape)
            return
        if layer.group != "backgrounds" or not colliding:
            return
        if name in SOLID:
            self._mark_solid(shape)
        elif name in LIFTS:
            self.lifts[(obj.x // T, obj.y // T)] = (obj, LIFTS[name])
        elif name == game_rules.DOOR:
            d = len(self.doors)
            self.doors.append(obj)
            for c in self._cells_in(shape.rect()):
                self.door_at[c] = d
        elif self._armed(obj) is not None:
            armed = self._armed(obj)
            self.sensors.append((obj, armed))
            for c in self._cells_in(armed.rect()):
                self.hazard.setdefault(c, obj)
        elif name in game_rules.ITEMS:
            self.items.append(Item(obj, name, shape.rect(), len(self.items)))

    def _armed(self, obj):
        """The sensor collider an object shows while the rifle is armed (status 1), if any."""
        shape = obj.shape()
        for m in obj.modifiers:
            if isinstance(m, dict) and m.get("type") == "resource" and m.get("variable") == "rifle.status":
                for e in m.get("values.map", []):
                    if e.get("value") == 1 and e.get("value") is not True:
                        res = self.resources.get(e.get("resource.ref.id"))
                        shape = res.shape.at(obj.x, obj.y) if res is not None and res.shape is not None else None
        return shape if shape is not None and shape.name in SENSORS else None

    def _add_tiles(self, obj):
        shapes = obj.resource.tile_shapes()
        x0, y0 = obj.x // T, obj.y // T
        for r, row in enumerate(obj.entry.get("data", [])):
            for c, idx in enumerate(row):
                s = shapes.get(idx) if idx is not None and idx >= 0 else None
                if s is None or s.name not in SOLID:
                    continue
                (self.solid if s.kind == "rect" else self.platform).add((x0 + c, y0 + r))

    def _mark_solid(self, shape):
        if shape.kind == "rect":
            self.solid_rects.append(shape.rect())
            self.solid.update(c for c in self._cells_in(shape.rect()) if self._stops_body(shape.rect(), c))
        elif shape.h == 0 and shape.y % T == 0:
            self.platform.update((c, shape.y // T) for c in range(shape.x // T, (shape.x + shape.w - 1) // T + 1))

    def _cells_in(self, rect):
        x, y, w, h = rect
        return [(c, r) for c in range(x // T, (x + max(w, 1) - 1) // T + 1) for r in range(y // T, (y + max(h, 1) - 1) // T + 1)]

    def _stops_body(self, rect, cell):
        """Whether a solid rectangle meets the hero's body centred in the cell's column: a post
        along a cell's edge, which only stops him at a lift, leaves the cell open."""
        x, _y, w, _h = rect
        left = cell[0] * T + T // 2 + self.hero[0]
        return x < left + self.hero[2] and left < x + w

    def _cells_near(self, rect):
        x, y, w, h = rect
        return [(c, r) for c in range(x // T - 1, (x + w) // T + 2) for r in range(y // T - 1, (y + h) // T + 3)]

    # ---- geometry ---------------------------------------------------------------------------------

    def body(self, cell):
        """The hero's collider standing centred in a cell."""
        c, r = cell
        ox, _oy, w, h = self.hero
        return c * T + T // 2 + ox, (r + 1) * T - h, w, h

    def inside(self, c, r):
        return 0 <= c < self.W and 0 <= r < self.H

    def blocked(self, c, r, opened, part):
        """Whether a cell stops the hero's body. part: 'feet' (the cell he stands in), 'head' (the
        cell above, of which he fills only the lower part) or 'arc' (the cell a jump rises into)."""
        if not self.inside(c, r) or (c, r) in self.solid:
            return True
        if (c, r) in self.lifts and part != "head":
            return True
        d = self.door_at.get((c, r))
        return d is not None and not opened >> d & 1

    def support(self, c, r, opened):
        if not self.inside(c, r):
            return True
        if (c, r) in self.solid or (c, r) in self.platform or (c, r) in self.lifts:
            return True
        d = self.door_at.get((c, r))
        return d is not None and not opened >> d & 1

    def stands(self, cell, opened):
        c, r = cell
        return not self.blocked(c, r, opened, "feet") and not self.blocked(c, r - 1, opened, "head") and self.support(c, r + 1, opened)


class Model:
    """Moves between states; a state is (cell, keys held, keys-taken mask, doors-opened mask)."""

    def __init__(self, level):
        self.lv = level
        self.keys = [it for it in level.items if it.kind == "key"]
        self.switches = [it for it in level.items if it.kind == "rifle.switcher"]
        self.key_at, self.switch_at = {}, set()
        for i, it in enumerate(self.keys):
            for c in it.cells:
                self.key_at.setdefault(c, []).append(i)
        for it in self.switches:
            self.switch_at.update(it.cells)

    # ---- single moves -----------------------------------------------------------------------------

    def _free(self, c, r, opened, armed, part):
        return not self.lv.blocked(c, r, opened, part) and not (armed and (c, r) in self.lv.hazard)

    def _fall(self, c, r, opened, armed):
        """Falls straight down from cell (c, r); the cell where he lands and the time, or None."""
        lv = self.lv
        start = r
        while not lv.support(c, r + 1, opened):
            r += 1
            if not lv.inside(c, r) or not self._free(c, r, opened, armed, "feet"):
                return None
        return (c, r), (r - start) * CELL_FALL

    def _enter(self, c, r, keys, opened, armed):
        """Walking into column c at row r: the body cells must be free, a closed door opens with a key.
        Returns (keys, opened) after it, or None when blocked."""
        lv = self.lv
        for rr, part in ((r, "feet"), (r - 1, "head")):
            d = lv.door_at.get((c, rr))
            if d is not None and not opened >> d & 1:
                if keys <= 0:
                    return None
                keys, opened = keys - 1, opened | 1 << d
        if not self._free(c, r, opened, armed, "feet") or not self._free(c, r - 1, opened, armed, "head"):
            return None
        return keys, opened

    def _land(self, c, r, opened, armed):
        """Standing in (c, r) if it has a floor, else falling from there."""
        if self.lv.support(c, r + 1, opened):
            return (c, r), 0.0
        return self._fall(c, r, opened, armed)

    def moves(self, state, armed=True):
        """Every move from a state: (next state, seconds, what, loose)."""
        cell, keys, taken, opened = state
        c, r = cell
        lv = self.lv
        out = []

        def add(res, secs, what, loose=False, k=keys, o=opened, t=taken):
            if res is not None and lv.stands(res[0], o):
                out.append(((res[0], k, t, o), secs + res[1], what, loose))

        for d in (-1, 1):
            entered = self._enter(c + d, r, keys, opened, armed)
            if entered is not None:
                k, o = entered
                add(self._land(c + d, r, o, armed), CELL_WALK, "walk", k=k, o=o)
        on_lift = (c, r + 1) in lv.lifts
        for res, what, loose in self._jumps(c, r, opened, armed):
            add(res, JUMP_TIME, what, loose or on_lift)
        if on_lift:
            obj, (up, down) = lv.lifts[(c, r + 1)]
            for ok, dr, what in ((up, -RIDE_CELLS, "ride up"), (down, RIDE_CELLS, "ride down")):
                if ok and self._ride_clear(c, r, dr, opened, armed):
                    add(self._land(c, r + dr, opened, armed), RIDE_TIME, what)
        for i in self.key_at.get(cell, []):
            if not taken >> i & 1:
                out.append(((cell, keys + 1, taken | 1 << i, opened), 0.0, "take key", False))
        return out

    def _ride_clear(self, c, r, dr, opened, armed):
        lv = self.lv
        dest = r + dr
        if not lv.inside(c, dest) or lv.blocked(c, dest, opened, "feet") or lv.blocked(c, dest - 1, opened, "head"):
            return False
        if armed:
            lo, hi = min(r, dest) - 1, max(r, dest)
            if any((c, rr) in lv.hazard for rr in range(lo, hi + 1)):
                return False
        return True

    def _jumps(self, c, r, opened, armed):
        """Where the jump arcs from (c, r) end: (landing, name, loose)."""
        lv = self.lv
        hit = lambda col, row: armed and (col, row) in lv.hazard  # noqa: E731
        wall = lambda col, row, part: lv.blocked(col, row, opened, part)  # noqa: E731
        if wall(c, r - 1, "head") or wall(c, r - 2, "arc") or hit(c, r - 1) or hit(c, r - 2):
            return []
        out = []
        if (c, r) in lv.platform and lv.stands((c, r - 1), opened):
            out.append((((c, r - 1), 0.0), "jump up", False))
        for d in (-1, 1):
            name = "jump " + ("left" if d < 0 else "right")
            for k in range(1, 5):
                col = c + d * k
                loose = k == 4
                if any(hit(col, row) for row in (r - 2, r - 1, r)):
                    break  # the arc would carry him into a sensor
                if wall(col, r - 2, "arc") or wall(col, r - 1, "head"):
                    if k > 1:
                        out.append((self._fall(c + d * (k - 1), r, opened, armed), name, loose))
                    break
                if wall(col, r, "feet"):
                    step = lv.support(col, r, opened) and lv.stands((col, r - 1), opened)
                    if step and k <= 3:
                        out.append((((col, r - 1), 0.0), name, k == 3))
                    if k > 1 and not (step and k <= 2):
                        out.append((self._fall(c + d * (k - 1), r, opened, armed), name, loose))
                    break
                if (col, r) in lv.platform and lv.stands((col, r - 1), opened):
                    if k == 2:
                        out.append((((col, r - 1), 0.0), name, False))
                        break
                    out.append((((col, r - 1), 0.0), name, True))
                if k >= 3:
                    out.append((self._land(col, r, opened, armed), name, loose))
        return [(res, what, loose) for res, what, loose in out if res is not None]

    # ---- the rifle switch-off ---------------------------------------------------------------------

    def window(self, state, parents=None):
        """States reached within the switch-off after using a rifle switcher in this state, with the
        time taken; sensors let him through meanwhile, but he must not stand in one when it re-arms.
        Given a dict as parents, it receives each state's previous state and move on its quickest way."""
        best = {state: 0.0}
        heap = [(0.0, 0, state)]
        n = 0
        while heap:
            t, _, s = heapq.heappop(heap)
            if t > best.get(s, float("inf")):
                continue
            for nxt, secs, what, loose in self.moves(s, armed=False):
                nt = t + secs
                if nt <= RIFLE_OFF and nt < best.get(nxt, float("inf")) and not loose:
                    best[nxt] = nt
                    if parents is not None:
                        parents[nxt] = (s, secs, what)
                    n += 1
                    heapq.heappush(heap, (nt, n, nxt))
        safe = lambda cell: cell not in self.lv.hazard and (cell[0], cell[1] - 1) not in self.lv.hazard  # noqa: E731
        return {s: t for s, t in best.items() if s != state and safe(s[0])}


def add_state(graph, state, queue):
    """The index of a state among the graph's states (index, states, edges); a new one is added,
    with no edges yet, and queued to be explored."""
    j = graph.index.get(state)
    if j is None:
        j = graph.index[state] = len(graph.states)
        graph.states.append(state)
        graph.edges.append([])
        queue.append(j)
    return j


class Graph:
    """The explored state graph: every state reached by any move, its edges flagged loose or not."""

    def __init__(self, model, start):
        self.model = model
        self.index = {start: 0}
        self.states = [start]
        self.edges = [[]]  # per state: (target index, seconds, what, loose)
        queue = deque([0])
        while queue:
            i = queue.popleft()
            s = self.states[i]
            out = list(model.moves(s))
            if s[0] in model.switch_at:
                for nxt, secs in model.window(s).items():
                    out.append((nxt, secs, "switch", secs > RIFLE_OFF - SPARE))
            for nxt, secs, what, loose in out:
                self.edges[i].append((add_state(self, nxt, queue), secs, what, loose))

    def forward(self, loose):
        seen = [False] * len(self.states)
        seen[0] = True
        queue = deque([0])
        while queue:
            i = queue.popleft()
            for j, _secs, _what, lo in self.edges[i]:
                if not seen[j] and (loose or not lo):
                    seen[j] = True
                    queue.append(j)
        return seen

    def backward(self, goal_cells):
        """States from which some state standing in one of goal_cells is reached without loose moves."""
        rev = [[] for _ in self.states]
        for i, out in enumerate(self.edges):
            for j, _secs, _what, lo in out:
                if not lo:
                    rev[j].append(i)
        seen = [s[0] in goal_cells for s in self.states]
        queue = deque(i for i, v in enumerate(seen) if v)
        while queue:
            j = queue.popleft()
            for i in rev[j]:
                if not seen[i]:
                    seen[i] = True
                    queue.append(i)
        return seen


def start_cell(level):
    """The cell the hero drops into from the start position."""
    x, y = level.start_px
    _ox, oy, _w, h = level.hero
    c = x // T
    r = (y + oy + h - 1) // T
    model = Model(level)
    res = model._land(c, r, 0, True)
    return res[0] if res else (c, r)


def describe(state):
    (c, r), keys, _taken, opened = state
    doors = bin(opened).count("1")
    return "cell (%d, %d) holding %d key(s) with %d door(s) opened" % (c, r, keys, doors)


def nearest(cells, target):
    tx, ty = target
    best = min(cells, key=lambda c: (abs(c[0] - tx) + abs(c[1] - ty), c), default=None)
    return "nearest reachable cell (%d, %d)" % best if best else "nothing is reachable"


def check(level, report, where):
    """Proves every item reachable and every sensor passable; reports each failure with the object
    and the nearest reachable cell. Returns the state graph, or None without a start, and whether
    the proof holds."""
    model = Model(level)
    start = (start_cell(level), 0, 0, 0)
    if not level.stands(start[0], 0):
        report.error(where, "the start %s does not stand on a floor" % (level.start_px,))
        return None, False
    graph = Graph(model, start)
    firm = graph.forward(loose=False)
    firm_cells = {graph.states[i][0] for i, v in enumerate(firm) if v}
    ok = True
    for it in level.items:
        if not it.cells:
            report.error(where, "%s: the standing hero never overlaps it (%s)" % (it.where(), nearest(firm_cells, _cell_of(it))))
            ok = False
        elif not firm_cells & set(it.cells):
            report.error(where, "%s: not reachable; %s" % (it.where(), nearest(firm_cells, it.cells[0])))
            ok = False
    ok = _check_sensors(level, model, firm_cells, report, where) and ok
    return graph, ok


def check_way_back(level, graph, report, where):
    """From every state the hero can get into, by any move, every part and the goal can still be
    reached by firm ones; reports the first that cannot and the first state it is lost from."""
    every = graph.forward(loose=True)
    targets = [it for it in level.items if it.kind in ("plan.part", "text.part", "joystick")]
    for it in targets:
        back = graph.backward(set(it.cells))
        lost = [i for i, v in enumerate(every) if v and not back[i]]
        if lost:
            s = graph.states[min(lost)]
            report.error(where, "%s: lost for good from the reachable %s" % (it.where(), describe(s)))
            return False
    return True


def _cell_of(it):
    x, y, w, h = it.rect
    return (x + w // 2) // T, (y + h // 2) // T


def _check_sensors(level, model, firm_cells, report, where):
    ok = True
    for obj, armed in level.sensors:
        x, y, w, h = armed.rect()
        c, r = (x + w // 2) // T, (y + h - 1) // T
        sides = []
        for d in (-1, 1):
            side = c + d
            while (side, r) in level.hazard:  # a barrier may be several sensors deep
                side += d
            sides.append((side, r))
        standable = [s for s in sides if level.stands(s, (1 << len(level.doors)) - 1)]
        reached = [s for s in standable if s in firm_cells]
        if reached and len(reached) < len(standable):
            report.error(where, "sensor %s at (%d, %d) cannot be passed within %d s of a rifle.switcher; %s" % (
                obj.name, obj.x, obj.y, RIFLE_OFF, nearest(firm_cells, (c, r))))
            ok = False
    return ok
