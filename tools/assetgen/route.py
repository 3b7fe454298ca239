"""The intended winning route through the level, found on the movement model.

It visits the items room by room in the order of the level's room table, each time taking the
quickest way (by the model's timings) to the nearest item left in the earliest room that still has
one, and ends at the goal. Along it, food and drink are drained as in play (one unit every 2 s and
3 s) at a first-time player's pace, four times the model's, with a whole cycle of each robot's
patrol waited out where the route crosses it (robots are passed untouched, see frame_checks), and
refilled by the meat and coffee it takes. One failed timed run, walked again from its switch, must
not starve him either. It prints a step list a scripted playthrough can follow, and per-room
times; regenerate.sh keeps it in route.txt beside the map.

Usage: python3 -m assetgen.route <asset folder>
"""
import heapq
import sys

from . import level as level_map
from . import catalogue, game_rules, reach, scene_read

FOOD_PERIOD, DRINK_PERIOD = game_rules.FOOD_PERIOD_MS / 1000, game_rules.DRINK_PERIOD_MS / 1000
PACE = 4.0  # a first-time player takes about this many times the model's quickest moves
LOW_MARK = 10
SWITCH_COST = 1.0  # so the planner throws a switch only where a barrier needs it


def load(root):
    report = catalogue.Report()
    cat = catalogue.scan(root, report)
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


def robot_patrols(lv):
    """Each robot's patrol as (the rectangle its collider sweeps, its back-and-forth cycle in s)."""
    out = []
    for obj in lv.robots:
        x0, y0, w, h = obj.shape().rect()
        mod = next((m for m in obj.modifiers if m.get("type") == "position"), {})
        dx = mod.get("target", {}).get("x", obj.x) - obj.x
        cycle = 2.0 * abs(dx) * mod.get("time", 1000) / mod.get("distance", 1000) / 1000.0 if mod else 0.0
        out.append(((min(x0, x0 + dx), y0, w + abs(dx), h), cycle))
    return out


def moves_of(model, states, path):
    """The single moves of a leg as (state, next state, seconds, what, run), with each use of a
    switcher opened up into the moves made meanwhile; run is the seconds those take, given with
    the switch itself."""
    for i, j, secs, what, _loose in path:
        a, b = states[i], states[j]
        if what != "switch":
            yield a, b, secs, what, 0.0
            continue
        parents = {}
        model.window(a, parents)
        chain = []
        s = b
        while s != a:
            prev, step_secs, step_what = parents[s]
            chain.append((prev, s, step_secs, step_what))
            s = prev
        yield a, a, 0.0, "switch", secs
        for move in reversed(chain):
            yield move + (0.0,)


class Walk:
    """The route walked at a player's pace: the lowest food and drink, the model's seconds per
    room, the steps with their model times, the model's total and the seconds played."""

    def __init__(self, low_food, low_drink, rooms, steps, clock, played):
        self.low_food, self.low_drink, self.rooms = low_food, low_drink, rooms
        self.steps, self.clock, self.played = steps, clock, played


def simulate(lv, legs, states, model, retry_at=None):
    """Food and drink along the route, as a Walk. With retry_at, the index of a switch step, that
    timed run fails once: the switch-off runs out before he is through, and he walks back to the
switch before he makes it."""
    patrols = robot_patrols(lv)
    food = drink = 99.0
    low_food = low_drink = 99.0
    clock = played = 0.0
    rooms = {}
    steps = []
    near = set()

    def drain(secs):
        nonlocal food, drink, low_food, low_drink, played
        played += secs
        food -= secs / FOOD_PERIOD
        drink -= secs / DRINK_PERIOD
        low_food, low_drink = min(low_food, food), min(low_drink, drink)

    for it, _t, path in legs:
        for a, b, secs, what, run in moves_of(model, states, path):
            room = room_name(a[0])
            rooms[room] = rooms.get(room, 0.0) + secs
            clock += secs
            drain(secs * PACE)
            if what == "switch" and len(steps) == retry_at:
                drain(reach.RIFLE_OFF + run * PACE)
            now = {n for n, (rect, _c) in enumerate(patrols) if scene_read.overlaps(lv.body(b[0]), rect)}
            for n in now - near:
                drain(patrols[n][1])
            near = now
            steps.append((clock, room, what, a, b))
        if it.kind == "meat":
            food = 99.0
        elif it.kind == "coffee":
            drink = min(99.0, drink + 50)
        steps.append((clock, room_name(it.cells[0]), "take " + it.kind, None, it))
    return Walk(low_food, low_drink, rooms, steps, clock, played)


def retries(lv, legs, states, model, walk):
    """For each timed run of the walk: (its room, the switch's position, the lowest food and
    drink when it fails once)."""
    out = []
    for i, (_clock, room, what, a, _b) in enumerate(walk.steps):
        if what == "switch":
            failed = simulate(lv, legs, states, model, retry_at=i)
            out.append((room, hero_px(a[0]), failed.low_food, failed.low_drink))
    return out


def pace_lines(lv, planner=None):
    """The figures of the route at a player's pace, as lines, and the faults among them."""
    planner = planner or Planner(lv)
    legs = planner.plan()
    states, model = planner.graph.states, planner.model
    walk = simulate(lv, legs, states, model)
    lines = ["food and drink at %.0fx the route model's %.0f s (%.0f s played, robots waited out): lowest food %.0f, "
             "lowest drink %.0f" % (PACE, walk.clock, walk.played, walk.low_food, walk.low_drink)]
    faults = []
    if min(walk.low_food, walk.low_drink) <= LOW_MARK:
        faults.append("at %.0fx the model's time food or drink falls to %.0f, at most %d" % (
            PACE, min(walk.low_food, walk.low_drink), LOW_MARK))
    for room, (x, y), low_food, low_drink in retries(lv, legs, states, model, walk):
        lines.append("a failed run from the switch at (%d, %d) in the %s, walked again: lowest food %.0f, drink %.0f"
                     % (x, y, room, low_food, low_drink))
        if min(low_food, low_drink) <= 0:
            faults.append("a failed run from the switch at (%d, %d) in the %s, walked again, starves him" % (x, y, room))
    return lines, faults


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
    walk = simulate(lv, legs, planner.graph.states, planner.model)
    x, y = hero_px(planner.start[0])
    lines = [HEADER, "%6.1f  %-14s start %d %d" % (0.0, room_name(planner.start[0]), x, y)]
    lines += [describe(step) for step in compress(walk.steps)]
    lines.append("# seconds per room: " + ", ".join("%s %.0f" % (room.name, walk.rooms.get(room.name, 0.0)) for room in level_map.ROOMS))
    lines += ["# " + line for line in pace_lines(lv, planner)[0]]
    return "\n".join(lines) + "\n", min(walk.low_food, walk.low_drink)


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    text, lowest = report(load(argv[0] if argv else "../assets"))
    sys.stdout.write(text)
    return 0 if lowest > LOW_MARK else 1


if __name__ == "__main__":
    sys.exit(main())
