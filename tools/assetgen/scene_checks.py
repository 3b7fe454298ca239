"""Checks of the scene "secret.bunker": what would stop it loading, crash play, or make it unwinnable.

Each check is a function of the read scene that reports what it finds; `check` runs them all, then
the proof of reachability, and returns the object counts the validator prints.
"""
import json
import os

from . import frame_checks, frames, game_rules, reach, route, sight
from .game_rules import ITEMS, LIFTS, MINIMAP_LAYERS, SENSORS
from .scene_read import SceneError, find_scene, read_scene, resources_of, zone

SCENE_NAME = "secret.bunker"
PLAN_PARTS, TEXT_PARTS = game_rules.PLAN_PARTS, game_rules.TEXT_PARTS
VARIABLES = {"rifle.status": int, "riding.lift": bool}
COLLECTABLES = set(ITEMS) | {game_rules.DOOR} | set(LIFTS) | set(SENSORS)
VIEW = game_rules.VIEW
RIDE = game_rules.RIDE_PX


def _key_type(v):
    if isinstance(v, bool):
        return bool
    if isinstance(v, int):
        return int
    if isinstance(v, float):
        return float
    if isinstance(v, str):
        return str
    return int  # the loader reads any other JSON value as the int 0


def _shape_names(obj, resources):
    """Every collider name an object can show: its own and those of the resources its modifiers map."""
    names = set()
    if obj.resource is not None and obj.resource.shape is not None:
        names.add(obj.resource.shape.name)
    for m in obj.modifiers:
        if isinstance(m, dict) and m.get("type") == "resource":
            for e in m.get("values.map", []) if isinstance(m.get("values.map"), list) else []:
                res = resources.get(e.get("resource.ref.id")) if isinstance(e, dict) else None
                if res is not None and res.shape is not None:
                    names.add(res.shape.name)
    return names


def _all_objects(scene):
    """Layer objects and prefab members alike."""
    for layer in scene.layers:
        for obj in layer.objects:
            yield obj
            yield from getattr(obj, "members", None) or []


def check_minimap_layers(report, scene, resources, where):
    names = [layer.name for layer in scene.layers]
    for n in set(names):
        if names.count(n) > 1:
            report.error(where, "layer name %r is used twice; the later layer hides the earlier" % n)
    sizes = []
    for name in MINIMAP_LAYERS:
        layer = scene.layer(name)
        if layer is None:
            report.error(where, "the mini-map layer %r is missing" % name)
            continue
        if layer.group != "backgrounds":
            report.error(where, "the mini-map layer %r must be a background layer" % name)
        if name == game_rules.LIFT_LAYER:
            continue
        if "draw.order" in layer.entry:
            report.error(where, "layer %r must not have 'draw.order': it would reorder its tiles matrix" % name)
        first = layer.objects[0] if layer.objects else None
        if first is None or first.resource is None or first.resource.kind != "tileset":
            report.error(where, "the first object of layer %r must be a tiles matrix" % name)
            continue
        if (first.x, first.y) != (0, 0):
            report.error(where, "the tiles matrix of layer %r must stand at (0, 0), not (%d, %d)" % (name, first.x, first.y))
        rows = first.entry.get("data") or []
        widths = {len(row) for row in rows}
        if len(widths) > 1:
            report.error(where, "the tiles matrix of layer %r has rows of different lengths" % name)
        if (first.resource.w, first.resource.h) != (reach.T, reach.T):
            report.error(where, "the tiles of layer %r must be %dx%d, one mini-map cell each" % (name, reach.T, reach.T))
        sizes.append((len(rows), max(widths) if widths else 0))
    if len(sizes) == 2 and sizes[0] != sizes[1]:
        report.error(where, "the two tiles matrices differ in size: %dx%d and %dx%d rows x columns" % (sizes[0] + sizes[1]))


def check_tile_indices(report, scene, resources, where):
    for layer, obj in scene.tiles:
        count = obj.resource.tile_count()
        bad = sorted({i for row in obj.entry.get("data") or [] for i in row if i is not None and i >= count})
        if bad:
            report.error(where, "layer %r: tile indices %s do not exist in %r (%d tiles)" % (layer.name, bad[:8], obj.name, count))


def check_multipliers(report, scene, resources, where):
    for layer in scene.layers:
        colliding = any(o.resource is not None and (o.resource.shape is not None or o.resource.tile_shapes())
                        for o in _all_objects_of(layer))
        if colliding and layer.multiplier != (10, 10):
            report.error(where, "layer %r has colliders, so its 'direction.multiplier' must be 10/10, not %s/%s" % ((layer.name,) + layer.multiplier))


def _all_objects_of(layer):
    for obj in layer.objects:
        yield obj
        yield from getattr(obj, "members", None) or []


def check_parts(report, scene, resources, where):
    counts = {"plan.part": 0, "text.part": 0}
    for obj in _all_objects(scene):
        for name in counts:
            if name in _shape_names(obj, resources):
                if obj.layer.group != "backgrounds":
                    report.error(where, "%s: a %r outside the background layers can never be picked up" % (obj.where(), name))
                else:
                    counts[name] += 1
    for name, want in (("plan.part", PLAN_PARTS), ("text.part", TEXT_PARTS)):
        if counts[name] != want:
            report.error(where, "%d %r objects, exactly %d are needed (fewer: the goal never opens; more: no slot left)" % (counts[name], name, want))


def check_robots(report, scene, resources, where):
    for obj in _all_objects(scene):
        if game_rules.ROBOT not in _shape_names(obj, resources):
            continue
        if obj.layer.group != "foregrounds":
            report.error(where, "%s: a robot in a %s layer never touches the hero; robots belong in a foreground layer" % (obj.where(), obj.layer.group[:-1]))
        if "attributes" not in obj.entry:
            report.error(where, "%s: a robot needs explicit 'attributes', or it stays flipped after its first return" % obj.where())


def check_lifts(report, scene, resources, where):
    layer = scene.layer(game_rules.LIFT_LAYER)
    for obj in _all_objects(scene):
        names = _shape_names(obj, resources) & set(LIFTS)
        if names and obj.layer is not layer:
            report.error(where, "%s: lift platforms belong only in 'background:lifts'" % obj.where())
    if layer is None:
        return
    lifts = {}
    for obj in layer.objects:
        shape = obj.shape()
        if shape is None or shape.name not in LIFTS:
            report.error(where, "%s: 'background:lifts' must hold only lift platforms; anything else shifts the lift indexes" % obj.where())
            continue
        if obj.x % reach.T or obj.y % reach.T:
            report.error(where, "%s: a lift must stand on the %d-px grid (x %% 20 = %d); the hero boards it only when centred" % (obj.where(), reach.T, obj.x % reach.T))
            continue
        if shape.rect() != (obj.x, obj.y, reach.T, shape.h):
            report.error(where, "%s: a lift platform must be %d px wide and start at its position" % (obj.where(), reach.T))
        lifts[(obj.x, obj.y)] = obj
    level = reach.Level(scene, resources)
    for (x, y), obj in sorted(lifts.items()):
        up, down = LIFTS[obj.shape().name]
        c, r = x // reach.T, y // reach.T
        for ok, dy, word in ((up, -RIDE, "above"), (down, RIDE, "below")):
            there = (c, r + dy // reach.T)
            if ok and not ((x, y + dy) in lifts or there in level.solid or there in level.platform):
                report.error(where, "%s: no station 80 px %s it; the ride ends in mid-air" % (obj.where(), word))
        landing = any(level.support(c + d, r, 0) and (c + d, r) not in level.lifts for d in (-1, 1))
        if not landing:
            report.error(where, "%s: the station has no landing beside it" % obj.where())
        if (x, y - RIDE) in lifts and (x, y + RIDE) in lifts and not (up and down):
            # A player who rode through it and stands on it later takes a missing direction for a fault.
            report.error(where, "%s: a middle stop, with stops above and below it, must go both ways; it goes only %s"
                         % (obj.where(), "up" if up else "down"))


def shafts(level):
    """A line per lift shaft: its stops from the top and the ways each goes."""
    columns = {}
    for (c, r), (obj, (up, down)) in level.lifts.items():
        columns.setdefault(obj.x, []).append((obj.y, up, down))
    lines = []
    for x, stops in sorted(columns.items()):
        ways = ["y %d %s" % (y, "up and down" if up and down else "up" if up else "down") for y, up, down in sorted(stops)]
        lines.append("lift shaft at x %d: %s" % (x, ", ".join(ways)))
    return lines


def check_prefabs(report, scene, resources, where):
    for obj in _all_objects(scene):
        if obj.prefab is not None and _shape_names(obj, resources) & COLLECTABLES:
            report.error(where, "prefab %r holds %r: removing or moving it would take the whole placement" % (obj.prefab, obj.name))


def check_modifiers(report, scene, resources, where):
    for obj in _all_objects(scene):
        for m in obj.modifiers:
            if not isinstance(m, dict):
                report.error(where, "%s: a modifier must be an object" % obj.where())
                continue
            kind, var = m.get("type"), m.get("variable")
            if kind == "show.hide" and VARIABLES.get(var) is not bool:
                report.error(where, "%s: 'show.hide' needs the bool variable 'riding.lift', not %r" % (obj.where(), var))
            if kind != "resource":
                continue
            if obj.resource is None or obj.resource.kind not in ("image", "animation"):
                report.error(where, "%s: a resource modifier works only on an image or an animation" % obj.where())
                continue
            want = VARIABLES.get(var)
            if want is None:
                report.error(where, "%s: the variable %r does not exist in play (only %s)" % (obj.where(), var, ", ".join(sorted(VARIABLES))))
                continue
            entries = m.get("values.map")
            if not isinstance(entries, list) or not entries:
                report.error(where, "%s: 'values.map' must be a non-empty array" % obj.where())
                continue
            types = {_key_type(e.get("value")) for e in entries if isinstance(e, dict)}
            if types != {want}:
                report.error(where, "%s: the keys for %r must all be %s, found %s" % (obj.where(), var, want.__name__, sorted(t.__name__ for t in types)))
            for e in entries:
                res = resources.get(e.get("resource.ref.id")) if isinstance(e, dict) else None
                if res is None or res.kind != obj.resource.kind:
                    report.error(where, "%s: %r maps to %r, which is not an %s" % (obj.where(), var, e.get("resource.ref.id") if isinstance(e, dict) else e, obj.resource.kind))


def check_sensors(report, scene, resources, where):
    for obj in _all_objects(scene):
        if not _shape_names(obj, resources) & set(SENSORS):
            continue
        if obj.layer.group != "backgrounds":
            report.error(where, "%s: a sensor outside the background layers never fires" % obj.where())
        off = None
        for m in obj.modifiers:
            if isinstance(m, dict) and m.get("type") == "resource" and m.get("variable") == "rifle.status":
                for e in m.get("values.map") or []:
                    if isinstance(e, dict) and e.get("value") == 0 and e.get("value") is not False:
                        off = resources.get(e.get("resource.ref.id"))
        if off is None:
            report.error(where, "%s: a sensor needs a 'rifle.status' resource modifier with a 0 entry, or the switch cannot disarm it" % obj.where())
        elif off.shape is not None and off.shape.name in SENSORS:
            report.error(where, "%s: its 0 entry %r still carries the sensor collider %r" % (obj.where(), off.name, off.shape.name))


def check_zones(report, scene, resources, where):
    body = scene.doc["scene"]
    try:
        move = zone(body["move.zone"], _grid(body["move.zone"]), "move.zone")
        cam = body["camera"]
        cg = _grid(cam)
        limit = zone(cam["limit.zone"], cg, "camera limit.zone")
        inner = zone(cam["inner.move.zone"], cg, "camera inner.move.zone")
    except (KeyError, TypeError) as e:
        report.error(where, "move.zone or camera zones are incomplete (%s)" % e)
        return
    if not _within(inner, move):
        report.error(where, "the camera's inner.move.zone %s does not lie inside the move.zone %s" % (inner, move))
    if not _within(move, limit):
        report.error(where, "the move.zone %s does not lie inside the camera's limit.zone %s" % (move, limit))
    if limit[2] < VIEW[0] or limit[3] < VIEW[1]:
        report.error(where, "the camera's limit.zone %s is smaller than the %dx%d view" % ((limit,) + VIEW))
    if inner[0] + inner[2] > VIEW[0] or inner[1] + inner[3] > VIEW[1]:
        report.error(where, "the inner.move.zone %s reaches outside the view" % (inner,))
    start = body.get("player.init.position", {})
    sx, sy = start.get("x"), start.get("y")
    if not (isinstance(sx, int) and isinstance(sy, int)) or not _within((sx, sy, 1, 1), move):
        report.error(where, "player.init.position (%s, %s) lies outside the move.zone" % (sx, sy))


def _grid(d):
    g = d["grid.definition"]
    return g["width"], g["height"]


def _within(a, b):
    return b[0] <= a[0] and b[1] <= a[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]


def check_no_music(report, scene, resources, where):
    for obj in _all_objects(scene):
        if obj.resource is not None and obj.resource.kind == "music":
            report.error(where, "%s: a Music object would stop the menu music for the rest of the run" % obj.where())


def check_item_spots(report, scene, resources, where, level):
    """The action button reaches only the first record under the hero, so nothing else with a name
    may overlap him where he takes an item: no door, sensor or other item, and no platform edge
    through his body (the platforms' layer is scanned before the items')."""
    named = []
    for obj in level.doors:
        named.append((obj, obj.shape().rect()))
    for obj, armed in level.sensors:
        named.append((obj, armed.rect()))
    for it in level.items:
        named.append((it.obj, it.rect))
    for it in level.items:
        for cell in it.cells:
            body = level.body(cell)
            others = [o.name for o, rect in named if o is not it.obj and reach.overlaps(body, rect)]
            others += ["a platform's edge" for pc, pr in level.platform if _crosses(body, pc, pr)]
            if others:
                report.error(where, "%s: taken at cell %s where %s also touches the hero" % (it.where(), cell, others[0]))
                break


def check_switch_spots(report, level, where):
    """The action key acts on the first record under the hero, so where he touches a rifle switch
    and an item at once a press may take the item and leave the rifle armed, and nothing on the
    screen tells him: no spot where he stands may touch both."""
    world = frames.World(level)
    switches = [it for it in level.items if it.kind == "rifle.switcher"]
    for sw in switches:
        for it in level.items:
            if it.kind == "rifle.switcher":
                continue
            spot = _standing_spot_touching(world, sw.rect, it.rect)
            if spot is not None:
                report.error(where, "%s: the hero standing with his middle at x %d in row %d touches it and %s at once; "
                             "a press of the action key acts on only one of them" % ((sw.where(),) + spot + (it.where(),)))


def _standing_spot_touching(world, a, b):
    """The first (pixel x of his anchor, cell row) where the hero stands, in the frame model, with
    his collider overlapping both rectangles; None if there is none."""
    ox, oy, w, h = (v // 1000 for v in frames.HERO)
    top, bottom = min(a[1], b[1]), max(a[1] + a[3], b[1] + b[3])
    for r in range(top // reach.T, (bottom + h) // reach.T + 1):
        y = (r + 1) * reach.T - oy - h  # his anchor with his feet on the row's floor
        for left in range(max(a[0], b[0]) - w + 1, min(a[0] + a[2], b[0] + b[2])):
            body = (left, y + oy, w, h)
            if not (reach.overlaps(body, a) and reach.overlaps(body, b)):
                continue
            x = left - ox
            milli = tuple(v * 1000 for v in body)
            if any(frames.overlaps(milli, s) for s in world.solids_near(milli)):
                continue
            if world.move(x * 1000, y * 1000, 0, frames.FALL_STEP)[1] == 0:
                return x, r
    return None


def _crosses(body, c, r):
    """Whether the top edge of the platform tile in cell (c, r) runs through the hero's collider."""
    x, y, w, h = body
    return y <= r * reach.T < y + h and c * reach.T < x + w and x < (c + 1) * reach.T


def check_pace(report, level, where, summary=None):
    """Food and drink along the intended route at a first-time player's pace, and after one
    failed timed run."""
    try:
        lines, faults = route.pace_lines(level)
    except RuntimeError as e:
        report.error(where, "no route through the level (%s)" % e)
        return
    for fault in faults:
        report.error(where, fault)
    if summary is not None:
        summary += lines


def _scene_name(root, rel):
    try:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            doc = json.load(f)
        return doc["scene"]["name.id"]
    except (OSError, ValueError, KeyError, TypeError):
        return None


STRUCTURE = [check_minimap_layers, check_tile_indices, check_multipliers, check_parts, check_robots, check_lifts,
             check_prefabs, check_modifiers, check_sensors, check_zones, check_no_music]


def counts(scene, resources, level):
    def n(name):
        return sum(1 for it in level.items if it.kind == name)

    lifts = {}
    for obj, _dirs in level.lifts.values():
        lifts[obj.shape().name] = lifts.get(obj.shape().name, 0) + 1
    parts = ["%d plan parts" % n("plan.part"), "%d text parts" % n("text.part"), "%d keys" % n("key"),
             "%d doors" % len(level.doors), "%d meat" % n("meat"), "%d coffee" % n("coffee"),
             "%d robots" % len(level.robots), "%d sensors" % len(level.sensors), "%d switchers" % n("rifle.switcher")]
    parts += ["%d %s" % (lifts.get(k, 0), k) for k in sorted(LIFTS)]
    return ", ".join(parts)


def check(report, cat, root, required=True, summary=None):
    scenes = find_scene(root)
    if not scenes:
        if required:
            report.error("scenes", "the scene %r is missing" % SCENE_NAME)
        return
    resources = resources_of(cat)
    for rel in scenes:
        if _scene_name(root, rel) != SCENE_NAME:
            continue  # the scan has reported it: the loader would stop at its name
        try:
            scene = read_scene(root, rel, cat, resources)
        except (SceneError, ValueError, KeyError, TypeError, AttributeError, OSError) as e:
            report.error(rel, "cannot be read as the loader reads it (%s)" % e)
            continue
        before = len(report.errors)
        for stage in STRUCTURE:
            try:
                stage(report, scene, resources, rel)
            except (KeyError, TypeError, AttributeError, ValueError) as e:
                report.error(rel, "%s stopped on a malformed entry (%r)" % (stage.__name__, e))
        if len(report.errors) > before:
            continue
        level = reach.Level(scene, resources)
        check_item_spots(report, scene, resources, rel, level)
        if summary is not None:
            summary.append("%s: %s" % (rel, counts(scene, resources, level)))
        if len(report.errors) > before:
            continue
        graph, proved = reach.check(level, report, rel)
        if not proved:
            continue
        if summary is not None:
            summary.append("all reachable")
        if not reach.check_way_back(level, graph, report, rel):
            continue
        if summary is not None:
            summary.append("every spot has a way back")
        sight.check(level, scene, report, rel, summary)
        if summary is not None:
            summary += shafts(level)
        frame_checks.check_boarding(level, report, rel, summary)
        frame_checks.check_robots(level, report, rel, summary)
        check_switch_spots(report, level, rel)
        check_pace(report, level, rel, summary)
