"""The scene checks and the movement model, on small levels made by the level generator itself."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from assetgen import audio, catalogue, frame_checks, frames, level, reach, route, scene_read, sprites, tiles, validate
from assetgen.output import Tree

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))

# A level with every rule-relevant object, winnable: parts on the floor and on the top ledge up a
# lift shaft against the left wall (a stop beside each station), the key and meat there too, a
# ledge between that ends at a wall, so that every way comes back down the shaft, a robot below
# the ledge with a low shelf over its right end to wait on while it passes, the door, a switcher
# before and after the sensor, the goal at the end, and a pit that can be climbed out of by a step.
GOOD = [
    "########################################",
    "#..........................%..%........#",
    "#..........................%..%........#",
    "#[...........TTTTTT..m.k......%........#",
    "#D============================%........#",
    "#.............................%........#",
    "#.............................%........#",
    "#[............................%........#",
    "#B============================%........#",
    "#.............................%........#",
    "#......................................#",
    "#[@PPPPPPPPP.TTTTTT...R..-R--cd.w.<.w.J#",
    "#U======================..=============#",
    "########################%.##############",
    "########################==##############",
    "########################################",
]
assert {len(row) for row in GOOD} == {40}
BEYOND_THE_SET = tiles.COLUMNS * tiles.ROWS


def with_cell(rows, c, r, ch):
    rows = list(rows)
    rows[r] = rows[r][:c] + ch + rows[r][c + 1:]
    return rows


class SceneTree(unittest.TestCase):
    """A tree holding the real sprites and tiles, and a scene written per test."""

    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="assetgen-scene-")
        tree = Tree()
        sprites.build(tree)
        tiles.build(tree)
        tree.write(cls.root)
        for folder in catalogue.MEDIA_FOLDERS.keys() | set(catalogue.JSON_FOLDERS):
            os.makedirs(os.path.join(cls.root, folder), exist_ok=True)
        with open(os.path.join(cls.root, "scenes/prefabs/decor.json"), "w") as f:
            json.dump(level.PREFABS, f)
        # The menu music is there only for the scene to name; a short silence passes the sound checks.
        pcm = os.path.join(cls.root, "silence.wav")
        audio.write_wav(pcm, [0] * 2205, 22050)
        subprocess.run(["oggenc", "-Q", "-o", os.path.join(cls.root, "msx/menu.ogg"), pcm], check=True)
        os.remove(pcm)
        with open(os.path.join(cls.root, "msx/menu.json"), "w") as f:
            json.dump({"msx": {"musics": [{"name.id": "main.menu.music", "loop": -1}]}}, f)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def write(self, doc):
        with open(os.path.join(self.root, "scenes/secret.bunker.json"), "w") as f:
            json.dump(doc, f)

    def errors(self, rows=GOOD, mutate=None):
        doc = level.scene(rows)
        if mutate:
            mutate(doc)
        self.write(doc)
        summary = []
        errors = validate.validate(self.root, require_fixed=False, summary=summary)
        return errors, summary

    def assertFails(self, fragments, rows=GOOD, mutate=None):
        errors, _ = self.errors(rows, mutate)
        self.assertTrue(errors, "expected a failure naming %r" % (fragments,))
        joined = "\n".join(errors)
        for frag in fragments:
            self.assertIn(frag, joined)


def layer(doc, name):
    for group in ("backgrounds", "foregrounds"):
        for lay in doc["scene"].get(group, []):
            if lay["name.id"] == name:
                return lay
    raise KeyError(name)


def objects_named(doc, prefix):
    return [o for lay in doc["scene"]["backgrounds"] + doc["scene"]["foregrounds"]
            for o in lay.get("objects", []) if o["resource.ref.id"].startswith(prefix)]


class GoodLevel(SceneTree):
    def test_the_fixture_is_winnable_and_counted(self):
        errors, summary = self.errors()
        self.assertEqual(errors, [])
        self.assertIn("9 plan parts, 12 text parts, 1 keys, 1 doors", summary[0])
        self.assertIn("1 lift.platform.down, 1 lift.platform.up, 1 lift.platform.up.down", summary[0])
        self.assertEqual(summary[1:3], ["all reachable", "every spot has a way back"])
        self.assertIn("lift shaft at x 20: y 80 down, y 160 up and down, y 240 up", summary)


class Structure(SceneTree):
    """Each rule of the scene format that would crash or break play fails on a small fault."""

    def test_faults_in_the_scene_file(self):
        def move_lift(dx, dy):
            def m(doc):
                lift = layer(doc, "background:lifts")["objects"][0]
                lift["x"] += dx
                lift["y"] += dy
            return m

        def robot_to_background(doc):
            robot = layer(doc, "foreground:robots")["objects"].pop()
            layer(doc, "background:items")["objects"].append(robot)

        def sensor_map(change):
            def m(doc):
                sensor = objects_named(doc, "sensor.")[0]
                change(sensor["modifiers"][0]["values.map"])
            return m

        def drop_zero(entries):
            entries[:] = [e for e in entries if e["value"] != 0]

        def armed_at_zero(entries):
            entries[0]["resource.ref.id"] = "sensor.left.armed"

        def one_plan_less(doc):
            items = layer(doc, "background:items")["objects"]
            items.remove(next(o for o in items if o["resource.ref.id"] == "item.plan"))

        def extra_text(doc):
            layer(doc, "background:items")["objects"].append({"resource.ref.id": "item.text", "x": 100, "y": 20})

        def set_key(path, value):
            def m(doc):
                target = doc["scene"]
                for k in path[:-1]:
                    target = target[k]
                target[path[-1]] = value
            return m

        def first_matrix(doc):
            return layer(doc, "background:black.and.others")["objects"][0]

        def bad_tile(doc):
            first_matrix(doc)["data"][1][1] = BEYOND_THE_SET

        def shorter_matrix(doc):
            first_matrix(doc)["data"].pop()

        def shifted_matrix(doc):
            first_matrix(doc)["x"] = 20

        def draw_order(doc):
            layer(doc, "background:ground.stones.platforms")["draw.order"] = "default"

        def parallax_items(doc):
            layer(doc, "background:items")["direction.multiplier"] = {"x": 5, "y": 5}

        def no_lifts_layer(doc):
            doc["scene"]["backgrounds"] = [lay for lay in doc["scene"]["backgrounds"] if lay["name.id"] != "background:lifts"]

        def lamp_in_lifts(doc):
            layer(doc, "background:lifts")["objects"].append({"resource.ref.id": "lamp.wall", "x": 40, "y": 40})

        def lift_in_items(doc):
            layer(doc, "background:items")["objects"].append({"resource.ref.id": "lift.up", "x": 40, "y": 240})

        def robot_without_attributes(doc):
            del layer(doc, "foreground:robots")["objects"][0]["attributes"]

        def bool_rifle(doc):
            objects_named(doc, "switch.")[0]["modifiers"][0]["values.map"][0]["value"] = False

        def int_lift(doc):
            layer(doc, "background:decor")["objects"].append({"resource.ref.id": "lift.machine.idle", "x": 0, "y": 0, "modifiers": [
                {"type": "resource", "variable": "riding.lift", "values.map": [{"value": 0, "resource.ref.id": "lift.machine.idle"}]}]})

        def image_for_animation(doc):
            layer(doc, "background:decor")["objects"].append({"resource.ref.id": "turret.off", "x": 0, "y": 0, "modifiers": [
                {"type": "resource", "variable": "rifle.status", "values.map": [{"value": 0, "resource.ref.id": "lamp.wall"}]}]})

        def show_hide_rifle(doc):
            layer(doc, "background:decor")["objects"].append({"resource.ref.id": "lamp.wall", "x": 0, "y": 0, "modifiers": [
                {"type": "show.hide", "variable": "rifle.status"}]})

        def music(doc):
            layer(doc, "background:decor")["objects"].append({"resource.ref.id": "main.menu.music", "x": 0, "y": 0})

        def prefab_key(doc):
            with open(os.path.join(self.root, "scenes/prefabs/extra.json"), "w") as f:
                json.dump({"prefabs": [{"name.id": "key.shelf", "objects": [{"resource.ref.id": "item.key"}]}]}, f)
            self.addCleanup(os.remove, os.path.join(self.root, "scenes/prefabs/extra.json"))
            layer(doc, "background:decor")["objects"].append({"resource.ref.id": "key.shelf", "x": 40, "y": 200})

        cases = [
            ("a lift at x 405", move_lift(405 - 420, 0), ["x % 20 = 5"]),
            ("stations 60 px apart", move_lift(0, 20), ["no station 80 px above it"]),
            ("a robot in a background layer", robot_to_background, ["[robot.walk]", "belong in a foreground layer"]),
            ("a sensor without a 0 entry", sensor_map(drop_zero), ["[sensor.left.armed]", "with a 0 entry"]),
            ("a 0 entry still armed", sensor_map(armed_at_zero), ["still carries the sensor collider"]),
            ("8 plan parts", one_plan_less, ["8 'plan.part' objects, exactly 9"]),
            ("13 text parts", extra_text, ["13 'text.part' objects, exactly 12"]),
            ("a tile index beyond the set", bad_tile, ["tile indices [%d] do not exist" % BEYOND_THE_SET]),
            ("matrices of two sizes", shorter_matrix, ["the two tiles matrices differ in size"]),
            ("a matrix off the origin", shifted_matrix, ["must stand at (0, 0)"]),
            ("a draw order on a matrix layer", draw_order, ["must not have 'draw.order'"]),
            ("colliders under parallax", parallax_items, ["'background:items' has colliders", "must be 10/10"]),
            ("no lifts layer", no_lifts_layer, ["'background:lifts' is missing"]),
            ("a lamp among the lifts", lamp_in_lifts, ["must hold only lift platforms"]),
            ("a lift outside its layer", lift_in_items, ["lift platforms belong only in 'background:lifts'"]),
            ("a robot without attributes", robot_without_attributes, ["needs explicit 'attributes'"]),
            ("a bool key for the rifle", bool_rifle, ["keys for 'rifle.status' must all be int"]),
            ("an int key for the lift", int_lift, ["keys for 'riding.lift' must all be bool"]),
            ("an image for an animation", image_for_animation, ["maps to 'lamp.wall', which is not an animation"]),
            ("show.hide on the rifle", show_hide_rifle, ["'show.hide' needs the bool variable"]),
            ("a Music object", music, ["a Music object would stop the menu music"]),
            ("a key in a prefab", prefab_key, ["prefab 'key.shelf' holds 'item.key'"]),
            ("an inner zone outside the view", set_key(["camera", "inner.move.zone", "offset"], {"x": 300, "y": 50}), ["reaches outside the view"]),
            ("a start outside the move zone", set_key(["player.init.position"], {"x": 5000, "y": 60}), ["lies outside the move.zone"]),
        ]
        for name, mutate, fragments in cases:
            with self.subTest(name):
                self.assertFails(fragments, mutate=mutate)

    def test_unreadable_scene_is_reported(self):
        self.assertFails(["unknown resource.ref.id 'no.such.sprite'"],
                         mutate=lambda doc: layer(doc, "background:decor")["objects"].append({"resource.ref.id": "no.such.sprite", "x": 0}))

    def test_item_where_another_named_collider_touches_the_hero(self):
        def key_on_switch(doc):
            layer(doc, "background:items")["objects"].append({"resource.ref.id": "item.key", "x": 640, "y": 220})

        def text_under_girder(doc):
            layer(doc, "background:ground.stones.platforms")["objects"][0]["data"][11][13] = level.TILES["girder"]["inner"][0]

        self.assertFails(["item.key at (640, 220): taken at cell (32, 11) where switch.on also touches the hero"], mutate=key_on_switch)
        self.assertFails(["item.text at (260, 220): taken at cell (13, 11) where a platform's edge also touches the hero"],
                         mutate=text_under_girder)


class PlayersWay(SceneTree):
    """The checks on the frame model fail on the fault each guards against, and name it."""

    def test_faults(self):
        corridor = [row if r != 9 else row[:19] + "#" * 10 + row[29:] for r, row in enumerate(GOOD)]
        long_walk = widen(GOOD, 31, 60)
        cases = [
            ("a lift against a wall outside the window", with_cell(GOOD, 1, 11, "."),
             ["[lift.up] at (20, 240): walked into its left side it stops him at 5 of the cell, outside the window 7..13"]),
            ("a lift in the middle of a floor", with_cell(GOOD, 20, 12, "U"),
             ["[lift.up] at (400, 240): walking on from the left and releasing 150-250 ms after the arrow shows leaves him",
              "off the lift, outside the window 7..13"]),
            ("a robot in a one-cell corridor", corridor,
             ["[robot.walk] at (450, 220): cannot be passed from the left without a touch",
              "[robot.walk] at (450, 220): cannot be passed from the right without a touch"]),
            ("a robot with no ledge over its path", [row.replace("-R--", ".R..") for row in GOOD],
             ["[robot.walk] at (450, 220): cannot be passed from the left without a touch unless every move is made "
              "within", "less than a person's 700 ms"]),
            ("a robot that turns at a closed door", with_cell(with_cell(GOOD, 26, 11, "-"), 29, 11, "R"),
             ["[robot.walk] at (450, 220): turns 2 px from a wall or closed door on its right, less than the 20 px"]),
            ("a long walk without food", long_walk, ["at 4x the model's time food or drink falls to 7, at most 10"]),
            ("a middle stop that goes only up", with_cell(GOOD, 1, 8, "U"),
             ["[lift.up] at (20, 160): a middle stop, with stops above and below it, must go both ways; it goes only up"]),
        ]
        for name, rows, fragments in cases:
            with self.subTest(name):
                self.assertFails(fragments, rows=rows)

    def test_item_the_hero_touches_together_with_a_switch(self):
        # Beside the switch on its floor, and one row up, where only his head reaches.
        cases = [
            ("meat on the floor", with_cell(GOOD, 33, 11, "m"), "at x 656 in row 11 touches it and item.meat at (660, 220) at once"),
            ("coffee at head height", with_cell(GOOD, 33, 10, "c"), "at x 656 in row 11 touches it and item.coffee at (660, 200) at once"),
        ]
        for name, rows, fragment in cases:
            with self.subTest(name):
                self.assertFails(["switch.on at (640, 220): the hero standing with his middle " + fragment], rows=rows)
        # On a block beside the switch: wherever his body would reach both, the block is in the way.
        errors, _ = self.errors(with_cell(with_cell(GOOD, 33, 11, "%"), 33, 10, "m"))
        self.assertEqual(errors, [])

    def test_meat_and_coffee_on_the_long_walk_feed_him(self):
        fed = with_cell(with_cell(widen(GOOD, 31, 60), 60, 11, "m"), 61, 11, "c")
        errors, summary = self.errors(fed)
        self.assertEqual(errors, [])
        self.assertIn("lowest food 33, lowest drink 43", "\n".join(summary))


class Reachability(SceneTree):
    """The proof fails, naming the object and the nearest reachable cell, on each way to lose."""

    def test_ways_to_lose(self):
        key_behind_door = with_cell(with_cell(GOOD, 23, 3, "."), 37, 11, "k")
        pit = with_cell(GOOD, 24, 13, ".")
        no_way_up = with_cell(GOOD, 1, 12, "=")
        floating = with_cell(with_cell(GOOD, 12, 5, "P"), 11, 11, ".")
        far_switch = widen(with_cell(GOOD, 36, 11, "."), 33, 45)
        # Back from the goal, the one switch on his side is 13 s from the sensor: inside the
        # switch-off, but without half of it to spare.
        far_way_back = with_cell(widen(with_cell(GOOD, 36, 11, "."), 37, 36), 72, 11, "w")
        cases = [
            ("a key locked behind its own door", key_behind_door, [r"item\.key at \(740, 220\): not reachable; nearest reachable cell \(29, 11\)"]),
            ("a pit with no way out", pit, [r"lost for good from the reachable cell \(2[45], 13\)"]),
            ("a ledge without a way up", no_way_up, [r"item\.text at \(260, 60\): not reachable", r"item\.key"]),
            ("a part in mid-air", floating, [r"item\.plan at \(240, 100\): the standing hero never overlaps it"]),
            ("a switcher too far from its sensor", far_switch,
             [r"sensor sensor\.left\.armed at \(1580, 200\) cannot be passed within 20 s of a rifle\.switcher; nearest reachable cell \(78, 11\)"]),
            ("a switcher on the way back too far from its sensor", far_way_back,
             [r"item\.text at \(260, 60\): lost for good from the reachable cell \(35, 11\) holding 0 key\(s\) with 1 door\(s\) opened"]),
        ]
        for name, rows, patterns in cases:
            with self.subTest(name):
                errors, _ = self.errors(rows)
                for pattern in patterns:
                    self.assertRegex("\n".join(errors), pattern)

    def test_a_key_spent_on_the_wrong_door_loses_the_win(self):
        # A closet beside the key takes the only key as readily as the door on the way.
        rows = with_cell(with_cell(GOOD, 27, 3, "d"), 27, 2, ".")
        self.assertFails(["lost for good from the reachable cell", "holding 0 key(s) with 1 door(s) opened"], rows=rows)


def widen(rows, col, n):
    """The map with column col repeated n more times."""
    return [row[:col] + row[col] * n + row[col:] for row in rows]


def read_rows(rows):
    """The level and the read scene of a map, against the real sprites and tiles."""
    doc = level.scene(rows)
    res = {n: scene_read.Resource(n, k, e, s) for n, (k, e, s) in FIXTURE_RESOURCES.items()}
    scene = scene_read.scene_of("test", doc, scene_read.prefabs_of([("p", level.PREFABS)]), res)
    return reach.Level(scene, res), scene


def level_of(rows):
    return read_rows(rows)[0]


def cells(rows):
    """Every cell the hero can stand in, from the '@' of a tiny map, by the model's firm moves."""
    lv = level_of(rows)
    graph = reach.Graph(reach.Model(lv), (reach.start_cell(lv), 0, 0, 0))
    firm = graph.forward(loose=False)
    return {graph.states[i][0] for i, ok in enumerate(firm) if ok}


def _fixture_resources():
    tree = Tree()
    sprites.build(tree)
    tiles.build(tree)
    out = {}
    for rel in ("gfx/game/sprites.json", "gfx/game/bunker.tiles.json", "gfx/game/backdrop.json"):
        desc = json.loads(tree.files[rel].decode("utf-8"))["gfx"]
        for section, kind in (("images", "image"), ("animations", "animation"), ("tilesets", "tileset")):
            for e in desc.get(section, []):
                out[e["name.id"]] = (kind, e, (256, 256))
    return out


FIXTURE_RESOURCES = _fixture_resources()


def room(*middle):
    """A closed room: the rows given between a ceiling three cells up and the frame."""
    return ["#########", "#.......#", "#.......#", "#.......#"] + list(middle) + ["#########"]


class PatrolTurns(unittest.TestCase):
    """Beyond each end of a patrol a hero finds room to stand clear, a drop or a step to climb."""

    def test_what_lies_beyond_a_turn(self):
        pit = ["#########", "#.......#", "#.......#", "#.......#", "#.R..R..#", "######..#", "######..#", "#########"]
        cases = [
            ("a wall", room("#R...R..#"), ("left", "turns 2 px from a wall or closed door on its left")),
            ("free floor", room("#R...R..#"), ("right", None)),
            ("a step", room("#%R...R.#"), ("left", None)),
            ("a closed door", room("#..R..Rd#"), ("right", "turns 2 px from a wall or closed door on its right")),
            ("a drop", pit, ("right", None)),
        ]
        for what, rows, (side, fault) in cases:
            with self.subTest(what):
                lv = level_of(with_cell(rows, 4, 1, "@"))
                turns = {s: (words, f) for s, words, f in frame_checks.turn_room(lv, frame_checks.Patrol(lv.robots[0]))}
                words, found = turns[side]
                if fault is None:
                    self.assertIsNone(found, words)
                    self.assertIn({"free floor": "free floor", "a step": "a step", "a drop": "drops away"}[what], words)
                else:
                    self.assertIn(fault, found)


class MovementModel(unittest.TestCase):
    """The model's moves at their limits: what the real frame step must agree with."""

    def test_limits(self):
        cases = [
            ("a step of one cell is climbed", room("#.......#", "#@...%..#"), (5, 4), True),
            ("a step of two is not", room("#....%..#", "#@...%..#"), (5, 3), False),
            ("a gap of two is crossed", room("#@......#", "###..####", "###..####"), (5, 4), True),
            ("a gap of three is not, from a cell's centre", room("#@......#", "###...###", "###...###"), (6, 4), False),
            ("a platform one cell up is reached", room("#.......#", "#@..--..#"), (4, 4), True),
            ("a platform two up is not", room("#...--..#", "#@......#"), (4, 3), False),
        ]
        for name, rows, cell, expected in cases:
            with self.subTest(name):
                self.assertEqual(cell in cells(rows), expected, "\n".join(rows))

    def test_a_gap_of_three_is_a_loose_jump(self):
        """From the very edge the arc does reach three cells over: allowed for the trap proof only."""
        lv = level_of(room("#@......#", "###...###", "###...###"))
        model = reach.Model(lv)
        moves = model.moves(((2, 4), 0, 0, 0))
        far = [loose for (cell, _k, _t, _o), _s, what, loose in moves if cell == (6, 4) and what == "jump right"]
        self.assertEqual(far, [True])

    def test_a_ride_ends_exactly_four_cells_away(self):
        rows = ["#######", "#.....#", "#.....#", "#.....#", "#..D==#", "#.....#", "#.....#", "#@....#", "###U###"]
        model = reach.Model(level_of(rows))
        rides = {what: cell for (cell, _k, _t, _o), _s, what, _l in model.moves(((3, 7), 0, 0, 0)) if what.startswith("ride")}
        self.assertEqual(rides, {"ride up": (3, 3)})
        self.assertEqual({what for (_c, _k, _t, _o), _s, what, _l in model.moves(((3, 3), 0, 0, 0)) if what.startswith("ride")},
                         {"ride down"})


class FrameModel(unittest.TestCase):
    """The frame model against what the game does, frame by frame, on a floor with a lift in it
    (figures read from the game: 16-ms frames, thousandths of a pixel)."""

    ROWS = ["################", "#..............#", "#..............#", "#..............#",
            "#@.............#", "#=====U======..#", "################"]

    def setUp(self):
        self.world = frames.World(level_of(self.ROWS))
        self.hero = frames.stand_at(self.world, 50, 4)

    def walk(self, hero, frames_held, dx=1, jump=False):
        now, path = 0, []
        for i in range(frames_held):
            hero, _moved = frames.frame(self.world, hero, now, dx=dx, jump=jump and i == 0)
            now += frames.FRAME_MS
            path.append(hero)
        return path

    def test_the_arrow_shows_for_seven_frames_of_a_walk_across(self):
        path = self.walk(self.hero, 100)
        shown = [h.x for h in path if self.world.lift_under(h.x, h.y) and frames.in_window(h.x)]
        self.assertEqual(shown, [127760, 128720, 129680, 130640, 131600, 132560, 133520])

    def test_a_wall_stops_him_five_pixels_from_it(self):
        self.assertEqual(self.walk(self.hero, 400)[-1].x, 295000)  # down the gap, against the wall at x 300

    def test_a_jump_lands_sixty_pixels_on_after_seventy_five_frames(self):
        path = self.walk(self.hero, 90, jump=True)
        self.assertEqual(min(h.y for h in path), self.hero.y - 24000)
        down = next(i for i, h in enumerate(path) if i > 10 and h.y == self.hero.y)
        self.assertEqual((down, path[down].x), (75, 110000))


class AutoTiling(unittest.TestCase):
    """The level's one tile table against the tile set, and the pieces it puts where."""

    def test_the_table_draws_each_class_from_its_own_indices(self):
        allowed = {"mass": tiles.MASS, "floor": tiles.GROUND, "stone": tiles.STONE,
                   "girder": tiles.PLATFORM, "planks": tiles.PLATFORM}
        for cls, roles in level.TILES.items():
            for role, indices in roles.items():
                with self.subTest(cls=cls, role=role):
                    self.assertLessEqual(set(indices), set(allowed[cls]))
                    if cls == "mass" and role not in ("inner", "deep"):
                        self.assertEqual([set(tiles.MASS_PIECES[i]) for i in indices], [set(role.split("."))])

    def test_every_mass_piece_is_lit_where_it_meets_open_space(self):
        m = level.Map(level.read_map())
        back, _front = level.tile_matrices(m)
        for r in range(m.H):
            for c in range(m.W):
                if m.cls[r][c] != "mass":
                    continue
                open_sides = {side for side, dc, dr in (("top", 0, -1), ("bottom", 0, 1), ("left", -1, 0), ("right", 1, 0))
                              if not m.solid(c + dc, r + dr)}
                self.assertEqual(set(tiles.MASS_PIECES.get(back[r][c], ())), open_sides, "cell (%d, %d)" % (c, r))

    def test_a_wall_one_cell_thick_is_refused(self):
        rows = ["#######", "#..#..#", "#..#..#", "#@....#", "#=====#", "#######"]
        with self.assertRaisesRegex(ValueError, r"column 3, row 1 is open on both sides \(left.right\)"):
            level.tile_matrices(level.Map(rows))


class CommittedLevel(unittest.TestCase):
    def setUp(self):
        self.assets = os.path.join(REPO, "assets")
        if not os.path.isfile(os.path.join(self.assets, "scenes", "secret.bunker.json")):
            self.skipTest("no committed scene")

    def test_prints_the_counts_then_all_reachable(self):
        summary = []
        self.assertEqual(validate.validate(self.assets, summary=summary), [])
        self.assertRegex(summary[0], r"9 plan parts, 12 text parts, \d+ keys, \d+ doors, \d+ meat, \d+ coffee, \d+ robots, "
                                     r"\d+ sensors, \d+ switchers, \d+ lift.platform.down, \d+ lift.platform.up, \d+ lift.platform.up.down")
        self.assertEqual(summary[1:3], ["all reachable", "every spot has a way back"])
        seen = [line for line in summary if ": seen from the way, " in line]
        self.assertEqual(len(seen), 21, seen)
        shafts = [line.split(": ", 1)[1].split(", ") for line in summary if line.startswith("lift shaft at x ")]
        self.assertTrue(shafts)
        for stops in shafts:
            self.assertTrue(all(stop.endswith(" up and down") for stop in stops[1:-1]), stops)

    def test_the_route_keeps_food_and_drink_above_ten(self):
        lv = route.load(self.assets)
        planner = route.Planner(lv)
        legs = planner.plan()
        walk = route.simulate(lv, legs, planner.graph.states, planner.model)
        self.assertGreater(walk.low_food, route.LOW_MARK)
        self.assertGreater(walk.low_drink, route.LOW_MARK)
        self.assertGreater(walk.played, route.PACE * walk.clock)
        self.assertEqual(legs[-1][0].kind, "joystick")

    def test_prints_the_figures_of_every_station_robot_and_the_pace(self):
        summary = []
        validate.validate(self.assets, summary=summary)
        lifts = [line for line in summary if line.startswith("lift.")]
        robots = [i for i, line in enumerate(summary) if line.startswith("robot.")]
        counted = re.findall(r"(\d+) (?:lift\.platform|robots)", summary[0])
        self.assertEqual(len(lifts) + len(robots), sum(int(n) for n in counted))
        self.assertTrue(all(" stop holds him at 10" in line for line in lifts), lifts)
        self.assertTrue(robots)
        for i in robots:
            turns, ways = summary[i], summary[i + 1:i + 3]
            with self.subTest(turns):
                self.assertRegex(turns, r"on the left .+ beyond its turn; on the right .+ beyond its turn")
                self.assertEqual([way.split(" (")[0] for way in ways], ["  from the left", "  from the right"])
                lateness = [int(re.search(r"every move (?:up to )?(\d+) ms", way).group(1)) for way in ways]
                self.assertGreaterEqual(min(lateness), 700, ways)
        self.assertTrue(any(line.startswith("food and drink at 4x") for line in summary), summary)

    def test_the_route_file_is_current(self):
        with open(os.path.join(REPO, "tools", "assetgen", "route.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read(), route.report(route.load(self.assets))[0],
                             "route.txt is out of date; run tools/assetgen/regenerate.sh")

    def test_the_map_regenerates_the_committed_scene(self):
        with open(os.path.join(self.assets, "scenes", "secret.bunker.json"), "rb") as f:
            self.assertEqual(f.read(), level.scene_bytes(level.scene(level.read_map())))


if __name__ == "__main__":
    unittest.main()
