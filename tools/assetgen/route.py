"""The intended winning route through the level, found on the movement model.

It visits the items room by room in the order of the level's room table, each time taking the
quickest way (by the model's timings) to the nearest item left in the earliest room that still has
one, and ends at the goal. Along it, food and drink are drained as in play (one unit every 2 s and
3 s, at a player's pace of 2.5 times the model's; a robot's touch counted as a full second at
twenty times the rate) and refilled by the meat and coffee it takes. It prints a step list a scripted playthrough can follow, and per-room times;
regenerate.sh keeps it in route.txt beside the map.

Usage: python3 -m assetgen.route <asset folder>
"""
import heapq
import sys

from . import level as level_map
from . import reach, scene_read, validate

FOOD_PERIOD, DRINK_PERIOD = 2.0, 3.0
PACE = 2.5  # a player takes about this many times the model's quickest moves
ROBOT_TOUCH = 1.0  # seconds of contact counted for each pass through a robot's patrol
ROBOT_FACTOR = 20
LOW_MARK = 10
SWITCH_COST = 1.0  # so the planner throws a switch only where a barrier needs it


def load(root):
    report = validate.Report()
    cat = validate.scan(root, report)
    resources = scene_read.resources_of(cat)
    scenes = scene_read.find_scene(root)
    scene = scene_read.read_scene(root, scenes[0], cat, resources)
    return reach.Level(scene, resources)


def room_name(cell):
    room = level_map.room_at(*cell)
    return room.name if room else "-"


def room_rank(cell):
    for i, room in enumerate(level_map.ROOMS):
        if room.holds(*cell):
            return i
    return len(level_map.ROOMS)


class Planner:
    def __init__(self, lv):
        self.lv = lv
        self.model = reach.Model(lv)
        self.start = (reach.start_cell(lv), 0, 0, 0)
        self.graph = reach.Graph(self.model, self.start)

    def quickest(self, src, goals):
        """Dijkstra over firm moves from state index src to the nearest state in goals."""
        best = {src: 0.0}
        parent = {}
        heap = [(0.0, src)]
        while heap:
            t, i = heapq.heappop(heap)
            if i in goals:
                path = []
                while i != src:
                    p, edge = parent[i]
                    path.append(edge)
                    i = p
                return t, path[::-1]
            if t > best[i]:
                continue
            for edge in self.graph.edges[i]:
                j, secs, what, loose = edge
                cost = secs + (SWITCH_COST if what == "switch" else 0.0)
                if not loose and t + cost < best.get(j, float("inf")):
                    best[j] = t + cost
                    parent[j] = (i, (i,) + edge)
                    heapq.heappush(heap, (t + cost, j))
        return None, None

    def plan(self):
        """The route as a list of legs: (item, seconds, [edges])."""
        items = [it for it in self.lv.items if it.kind not in ("rifle.switcher", "joystick")]
        goal = [it for it in self.lv.items if it.kind == "joystick"]
        todo = sorted(items, key=lambda it: (room_rank(it.cells[0]), it.index))
        here = 0
        legs = []
        while todo:
            rank = min(room_rank(it.cells[0]) for it in todo)
            choices = [it for it in todo if room_rank(it.cells[0]) == rank]
            found = None
            for it in choices:
                goals = self._goals(it, here)
                t, path = self.quickest(here, goals)
                if t is not None and (found is None or t < found[1]):
                    found = (it, t, path)
            if found is None:
                raise RuntimeError("no way on to %s" % ", ".join(it.where() for it in choices))
            it, t, path = found
            todo.remove(it)
            legs.append((it, t, path))
            here = path[-1][1] if path else here
            if it.kind == "key":
                here = self._take_key(here, it)
        t, path = self.quickest(here, self._goals(goal[0], here))
        legs.append((goal[0], t, path))
        return legs

    def _goals(self, it, here):
        cells = set(it.cells)
        return {i for i, s in enumerate(self.graph.states) if s[0] in cells}

    def _take_key(self, here, it):
        k = self.model.keys.index(it)
        for j, _secs, what, _loose in self.graph.edges[here]:
            if what == "take key" and self.graph.states[j][2] >> k & 1:
                return j
        return here


def _robot_rects(lv):
    rects = []
    for obj in lv.robots:
        shape = obj.shape()
        x0, y0, w, h = shape.rect()
        target = obj.modifiers[0].get("target", {}) if obj.modifiers else {}
        dx = target.get("x", obj.x) - obj.x
        rects.append((min(x0, x0 + dx), y0, w + abs(dx), h))
    return rects


def moves_of(model, states, path):
    """The single moves of a leg, with each use of a switcher opened up into the moves made meanwhile."""
    for i, j, secs, what, _loose in path:
        a, b = states[i], states[j]
        if what != "switch":
            yield a, b, secs, what
            continue
        parents = {}
        model.window(a, parents)
        chain = []
        s = b
        while s != a:
            prev, step_secs, step_what = parents[s]
            chain.append((prev, s, step_secs, step_what))
            s = prev
        yield a, a, 0.0, "switch"
        yield from reversed(chain)


def simulate(lv, legs, states, model):
    """Food and drink along the route; returns (lowest food, lowest drink, per-room seconds, steps, time)."""
    robots = _robot_rects(lv)
    food = drink = 99.0
    low_food = low_drink = 99.0
    clock = 0.0
    rooms = {}
    steps = []
    touching = set()
    for it, _t, path in legs:
        for a, b, secs, what in moves_of(model, states, path):
            room = room_name(a[0])
            rooms[room] = rooms.get(room, 0.0) + secs
            clock += secs
            food -= secs * PACE / FOOD_PERIOD
            drink -= secs * PACE / DRINK_PERIOD
            now = {n for n, rect in enumerate(robots) if scene_read.overlaps(lv.body(b[0]), rect)}
            for _n in now - touching:
                food -= ROBOT_TOUCH * ROBOT_FACTOR / FOOD_PERIOD
                drink -= ROBOT_TOUCH * ROBOT_FACTOR / DRINK_PERIOD
            touching = now
            low_food, low_drink = min(low_food, food), min(low_drink, drink)
            steps.append((clock, room, what, a, b))
        if it.kind == "meat":
            food = 99.0
        elif it.kind == "coffee":
            drink = min(99.0, drink + 50)
        steps.append((clock, room_name(it.cells[0]), "take " + it.kind, None, it))
    return low_food, low_drink, rooms, steps, clock


def hero_px(cell):
    c, r = cell
    return c * reach.T + reach.T // 2, (r + 1) * reach.T - level_map.HERO_FEET


def compress(steps):
    """Merges runs of walking in one direction into one step."""
    out = []
    for clock, room, what, a, b in steps:
        if what == "walk" and out and out[-1][2] == "walk" and a is not None:
            prev = out[-1]
            same_dir = (b[0][0] - a[0][0]) * (prev[4][0][0] - prev[3][0][0]) > 0
            if same_dir and b[0][1] == a[0][1] == prev[4][0][1]:
                out[-1] = (clock, room, what, prev[3], b)
                continue
        out.append((clock, room, what, a, b))
    return out


HEADER = """# The intended winning route through secret.bunker, found on the movement model (assetgen.route).
# One step per line: seconds at the model's pace, room, then the step and the hero's position after
# it (his anchor, the top centre of his frame, in pixels, as the centre of his cell; the real hero
# may stand anywhere in that cell):
#   start X Y              the hero stands here after the first frames
#   walk X Y               hold left or right until he stands at X (walking off an edge drops him to Y)
#   jump left|right|up X Y from standing, jump that way; he lands at X Y
#   ride up|down X Y       stand centred on the lift and press up or down; the ride ends at X Y
#   switch X Y             the action button on the rifle switcher here; the steps up to the next
#                          switch or take run inside its 20 s
#   take KIND X Y          the action button here takes the item (key, meat, coffee, plan.part,
#                          text.part; joystick ends the game)
# A comment after a step says when it opens a door or when the keys held change."""


def describe(step):
    clock, room, what, a, b = step
    if a is None:
        x, y = hero_px(b.cells[0])
        return "%6.1f  %-14s take %s %d %d" % (clock, room, b.kind, x, y)
    (ca, keys, _, opened), (cb, keys_b, _, opened_b) = a, b
    x, y = hero_px(cb)
    if what == "switch":
        text = "switch %d %d" % hero_px(ca)
    else:
        text = "%s %d %d" % (what, x, y)
    notes = []
    if opened_b != opened:
        notes.append("opens a door")
    if keys_b != keys:
        notes.append("keys %d" % keys_b)
    return "%6.1f  %-14s %s%s" % (clock, room, text, "  # " + ", ".join(notes) if notes else "")


def report(lv):
    """The route file: the header, the steps, the time per room and the lowest food and drink."""
    planner = Planner(lv)
    legs = planner.plan()
    low_food, low_drink, rooms, steps, clock = simulate(lv, legs, planner.graph.states, planner.model)
    x, y = hero_px(planner.start[0])
    lines = [HEADER, "%6.1f  %-14s start %d %d" % (0.0, room_name(planner.start[0]), x, y)]
    lines += [describe(step) for step in compress(steps)]
    lines.append("# seconds per room: " + ", ".join("%s %.0f" % (room.name, rooms.get(room.name, 0.0)) for room in level_map.ROOMS))
    lines.append("# total %.0f s at the model's pace; at a player's (x%.1f) the lowest food is %.0f, the lowest drink %.0f"
                 % (clock, PACE, low_food, low_drink))
    return "\n".join(lines) + "\n", min(low_food, low_drink)


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    text, lowest = report(load(argv[0] if argv else "../assets"))
    sys.stdout.write(text)
    return 0 if lowest > LOW_MARK else 1


if __name__ == "__main__":
    sys.exit(main())
