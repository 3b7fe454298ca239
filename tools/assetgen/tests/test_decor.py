"""The decoration checks on small fixtures: fittings against the wall they hang on, one material to
a wall, marked tiles apart, decoration held by something, the lettering of signs."""
import json
import os
import random
import unittest

from PIL import Image

from assetgen import catalogue, decor_checks, sprites, tiles
from assetgen.palette import rgba
from assetgen.tests.test_validate import empty_tree

T = 20
BRICK, CONCRETE, OWN_WALL_VENT, VENT, BLOCK = range(5)
MORTAR, BRICK_FACE, CONCRETE_FACE, SLAT = (38, 38, 48, 255), (62, 62, 74, 255), (40, 36, 86, 255), (134, 134, 142, 255)


def tile_pictures():
    """Brick, concrete, a vent that brings its concrete along, the same vent on its own, a solid block."""
    def tile(colour_at):
        img = Image.new("RGBA", (T, T))
        img.putdata([colour_at(x, y) for y in range(T) for x in range(T)])
        return img

    def brick(x, y):
        return MORTAR if y % 5 == 4 or (x + (5 if y // 5 % 2 else 0)) % 10 == 0 else BRICK_FACE

    def concrete(x, y):
        return MORTAR if (x * 7 + y * 3) % 5 else CONCRETE_FACE

    def vent_over(wall):
        return lambda x, y: SLAT if 5 <= x < 15 and 5 <= y < 15 and y % 2 == 0 else wall(x, y)

    return [tile(brick), tile(concrete), tile(vent_over(concrete)), tile(vent_over(lambda x, y: (0, 0, 0, 0))),
            tile(lambda x, y: (200, 200, 200, 255))]


class WallsBehindFittings(unittest.TestCase):
    """A room of 6x4 cells on a solid floor, drawn from a back and a front tiles matrix."""

    def setUp(self):
        self.root = empty_tree(self, "assetgen-decor-")
        sheet = Image.new("RGBA", (5 * T, T))
        for i, img in enumerate(tile_pictures()):
            sheet.paste(img, (i * T, 0))
        sheet.save(os.path.join(self.root, "gfx/game/walls.png"))
        self.write("gfx/game/walls.json", {"gfx": {"tilesets": [{
            "name.id": "walls", "offset": {"x": 0, "y": 0}, "tile.size": {"width": T, "height": T},
            "columns": 5, "rows": 1, "colliders": [{"name": "stone", "type": "rectangle", "idxs": [BLOCK]}]}]}})

    def write(self, rel, obj):
        with open(os.path.join(self.root, rel), "w", encoding="utf-8") as f:
            json.dump(obj, f)

    def errors(self, back, front):
        def matrix(name, data):
            return {"name.id": name, "direction.multiplier": {"x": 10, "y": 10}, "grid.definition": {"width": T, "height": T},
                    "objects": [{"resource.ref.id": "walls", "x": 0, "y": 0, "data": data}]}

        self.write("scenes/room.json", {"scene": {"name.id": "secret.bunker", "backgrounds": [
            matrix("background:walls", back + [[BLOCK] * 6]), matrix("background:fittings", front + [[-1] * 6])]}})
        report = catalogue.Report()
        decor_checks.check_wall_backgrounds(report, catalogue.scan(self.root, report))
        return report.errors

    def test_a_fitting_must_show_the_wall_around_it(self):
        brick, none = [BRICK] * 6, [-1] * 6
        concrete_left = [CONCRETE] * 3 + [BRICK] * 3
        cases = [
            ("an overlay on brick", [brick, brick, brick, brick], [none, [-1, -1, VENT, -1, -1, -1], none, none], []),
            ("a vent with its own concrete on brick", [brick, [BRICK, BRICK, OWN_WALL_VENT, BRICK, BRICK, BRICK], brick, brick],
             [none] * 4, ["tile 2 shows a wall unlike the walls around it (tiles 0) in 1 cell(s), first at column 2, row 1"]),
            ("an overlay over a patch of another wall", [brick, [BRICK, BRICK, CONCRETE, BRICK, BRICK, BRICK], brick, brick],
             [none, [-1, -1, VENT, -1, -1, -1], none, none], ["tile 1 shows a wall", "first at column 2, row 1"]),
            ("a vent with its own concrete on concrete", [[CONCRETE] * 6, [CONCRETE, OWN_WALL_VENT] + [CONCRETE] * 4,
                                                          [CONCRETE] * 6, [CONCRETE] * 6], [none] * 4, []),
            ("two rooms' walls side by side", [concrete_left] * 4, [none] * 4, []),
            ("a shaft of own-wall fittings up a brick wall", [[BRICK, OWN_WALL_VENT, BRICK, BRICK, BRICK, BRICK]] * 4,
             [none] * 4, ["tile 2 shows a wall", "in 4 cell(s), first at column 1, row 0"]),
            ("a row of own-wall fittings along a brick wall", [brick, [BRICK] + [OWN_WALL_VENT] * 4 + [BRICK], brick, brick],
             [none] * 4, ["tile 2 shows a wall", "in 4 cell(s), first at column 1, row 1"]),
            ("a fitting between solid blocks", [brick, [BLOCK, OWN_WALL_VENT, BLOCK, BRICK, BRICK, BRICK], brick, brick],
             [none] * 4, ["tile 2 shows a wall", "first at column 1, row 1"]),
        ]
        for what, back, front, fragments in cases:
            with self.subTest(what):
                errors = self.errors(back, front)
                self.assertEqual(len(errors), 1 if fragments else 0, errors)
                for frag in fragments:
                    self.assertIn(frag, errors[0])


CONCRETE_MASS, CRACKED_MASS, REBAR_MASS, EARTH, FLOOR, PLAIN_WALL, STONE = 23, 16, 17, 47, 14, 0, 19
GIRDER_POSTS = 39  # a see-through frame of two posts over the wall
# Furniture drawn as it stood in the guard room and the machine corridor: (x0, y0, x1, y1) boxes.
BENCH, PLANKS, SHELF = 45, 52, 35
FURNITURE_DRAWINGS = {
    BENCH: [(0, 7, 19, 13), (1, 14, 2, 19), (17, 14, 18, 19)],  # a seat on legs down to its cell's foot
    PLANKS: [(0, 0, 19, 4), (1, 5, 2, 14)],  # a board on a leg ten rows long
    SHELF: [(0, 11, 19, 13), (3, 14, 4, 15), (15, 14, 16, 15)],  # a board on two short brackets
}


class LevelFixture(unittest.TestCase):
    """A small level drawn with a stand-in for the bunker's tile set (each tile one flat colour, the
    shaft's girder two posts, a bench, a plank platform and a shelf drawn in boxes), and a sheet of
    decoration: a barrel, a lamp, a glow, a sign."""

    PIECES = {"barrel": (0, 0, 10, 20), "lamp": (10, 0, 10, 10), "glow": (20, 0, 10, 10), "sign": (30, 0, 16, 8)}

    def setUp(self):
        self.root = empty_tree(self, "assetgen-level-")
        sheet = Image.new("RGBA", (tiles.COLUMNS * T, tiles.ROWS * T))
        for i in range(tiles.COLUMNS * tiles.ROWS):
            x, y = (i % tiles.COLUMNS) * T, (i // tiles.COLUMNS) * T
            if i == GIRDER_POSTS:
                sheet.paste((90, 90, 100, 255), (x, y, x + 2, y + T))
                sheet.paste((90, 90, 100, 255), (x + T - 2, y, x + T, y + T))
            elif i in FURNITURE_DRAWINGS:
                for x0, y0, x1, y1 in FURNITURE_DRAWINGS[i]:
                    sheet.paste((110, 68, 42, 255), (x + x0, y + y0, x + x1 + 1, y + y1 + 1))
            else:
                sheet.paste((40 + i * 3, 30 + i, 60, 255), (x, y, x + T, y + T))
        sheet.save(os.path.join(self.root, "gfx/game/bunker.tiles.png"))
        self.write("gfx/game/bunker.tiles.json", {"gfx": {"tilesets": [{
            "name.id": tiles.NAME, "offset": {"x": 0, "y": 0}, "tile.size": {"width": T, "height": T},
            "columns": tiles.COLUMNS, "rows": tiles.ROWS,
            "colliders": [{"name": "stone", "type": "rectangle", "idxs": tiles.MASS + [STONE]},
                          {"name": "ground", "type": "rectangle", "idxs": [FLOOR]},
                          {"name": "platform", "type": "linesegment.top", "idxs": [PLANKS]}]}]}})
        things = Image.new("RGBA", (46, 20))
        for x, y, w, h in self.PIECES.values():
            things.paste((200, 120, 40, 255), (x, y, x + w, y + h))
        things.save(os.path.join(self.root, "gfx/game/things.png"))
        self.write("gfx/game/things.json", {"gfx": {"images": [
            {"name.id": name, "offset.x": x, "offset.y": y, "width": w, "height": h} for name, (x, y, w, h) in self.PIECES.items()]}})
        self.write("scenes/prefabs/lamps.json", {"prefabs": [{"name.id": "lit.lamp", "objects": [
            {"resource.ref.id": "lamp", "x": 0, "y": 0}, {"resource.ref.id": "glow", "x": 0, "y": 40}]}]})

    def write(self, rel, obj):
        with open(os.path.join(self.root, rel), "w", encoding="utf-8") as f:
            json.dump(obj, f)

    def errors(self, back, front=None, decor=(), furniture=()):
        def layer(name, objects):
            return {"name.id": name, "direction.multiplier": {"x": 10, "y": 10}, "grid.definition": {"width": T, "height": T},
                    "objects": objects}

        def placed(pieces):
            return [{"resource.ref.id": name, "x": x, "y": y} for name, x, y in pieces]

        front = front or [[-1] * len(back[0]) for _ in back]
        self.write("scenes/level.json", {"scene": {
            "name.id": "secret.bunker",
            "backgrounds": [layer("background:walls", [{"resource.ref.id": tiles.NAME, "x": 0, "y": 0, "data": back}]),
                            layer("background:solids", [{"resource.ref.id": tiles.NAME, "x": 0, "y": 0, "data": front}]),
                            layer("background:decor", placed(decor))],
            "playfield": layer("playfield", placed(furniture))}})
        report = catalogue.Report()
        decor_checks.check_level_decor(report, catalogue.scan(self.root, report))
        return report.errors

    def assertErrors(self, errors, fragments):
        self.assertEqual(len(errors), len(fragments), errors)
        for frag, err in zip(fragments, errors):
            self.assertIn(frag, err)


class OneMaterial(LevelFixture):
    def test_earth_only_where_it_runs_out_to_the_edge(self):
        C, E, O = CONCRETE_MASS, EARTH, PLAIN_WALL
        cases = [
            ("a wall of concrete", [[C] * 6] * 5, []),
            ("earth running out under the bunker", [[C] * 6, [C] * 6, [C, C, E, E, C, C], [C, C, E, E, C, C], [C, C, E, E, C, C]], []),
            ("earth under a room", [[O] * 6, [C] * 6, [C, C, E, E, C, C], [C, E, E, E, E, C], [E] * 6], []),
            ("earth between two rooms, running out at the side", [[O] * 6, [C] * 6, [E, E, E, C, C, C], [C] * 6, [O] * 6],
             ["earth in 3 cell(s) between rooms, first at column 0, row 2, beside the bunker's concrete (tiles 23)"]),
            ("a pocket of earth inside concrete", [[C] * 6, [C, C, E, E, C, C], [C, C, E, E, C, C], [C] * 6, [C] * 6],
             ["earth in 4 cell(s) closed in by the bunker's concrete (tiles 23), first at column 2, row 1"]),
            ("one soil cell in a cracked wall", [[C] * 6, [C] * 6, [C, CRACKED_MASS, E, C, C, C], [C] * 6, [C] * 6],
             ["earth in 1 cell(s) closed in by the bunker's concrete (tiles 16, 23), first at column 2, row 2"]),
        ]
        for what, back, fragments in cases:
            with self.subTest(what):
                self.assertErrors(self.errors(back), fragments)


class MarksApart(LevelFixture):
    def test_no_marked_tile_beside_its_copy(self):
        C, K, B = CONCRETE_MASS, CRACKED_MASS, REBAR_MASS
        cases = [
            ("marks scattered", [[C, K, C, C], [C, C, C, K], [K, C, B, C]], []),
            ("two different marks side by side", [[C, K, B, C], [C] * 4, [C] * 4], []),
            ("marks touching at a corner", [[K, C, C, C], [C, K, C, C], [C] * 4], []),
            ("the same crack twice in a row", [[C, K, K, C], [C] * 4, [C] * 4],
             ["tile 16, drawn with a one-off mark, stands beside its own copy in 1 place(s), first at column 1, row 0"]),
            ("the same crack twice in a column", [[C] * 4, [C, C, B, C], [C, C, B, C]],
             ["tile 17, drawn with a one-off mark, stands beside its own copy in 1 place(s), first at column 2, row 1"]),
            ("plain tiles side by side", [[C] * 4] * 3, []),
        ]
        for what, back, fragments in cases:
            with self.subTest(what):
                self.assertErrors(self.errors(back), fragments)


class HeldBySomething(LevelFixture):
    """A room four cells high: a ceiling, two rows of wall (the left half open to the far wall, the
    right half concrete), a floor; girder posts stand in the open half's lowest wall row."""

    def room(self, **pieces):
        C, W, F, O = CONCRETE_MASS, PLAIN_WALL, FLOOR, -1
        back = [[C] * 6, [O, O, O, W, W, W], [O, O, O, W, W, W], [O, O, O, W, W, W], [F] * 6]
        front = [[-1] * 6, [-1] * 6, [-1] * 6, [-1, GIRDER_POSTS, -1, -1, -1, -1], [-1] * 6]
        return self.errors(back, front, **pieces)

    def test_decoration_stands_or_hangs(self):
        cases = [
            ("a barrel on the floor", {"furniture": [("barrel", 65, 60)]}, []),
            ("a barrel on another", {"furniture": [("barrel", 65, 60), ("barrel", 65, 40)]}, []),
            ("a barrel on the girder's post", {"furniture": [("barrel", 20, 40)]}, []),
            ("a barrel in the air", {"furniture": [("barrel", 65, 30)]},
             ["playfield [barrel] at (65, 30) stands in mid-air"]),
            ("a barrel in the air against a wall", {"furniture": [("barrel", 85, 20)]},
             ["playfield [barrel] at (85, 20) stands in mid-air"]),
            ("a lamp under the ceiling", {"decor": [("lamp", 25, 20)]}, []),
            ("a sign on the wall", {"decor": [("sign", 62, 30)]}, []),
            ("a sign where the far wall shows", {"decor": [("sign", 22, 30)]},
             ["background:decor [sign] at (22, 30) hangs in mid-air"]),
            ("a sign half on the wall", {"decor": [("sign", 52, 30)]},
             ["background:decor [sign] at (52, 30) hangs in mid-air"]),
        ]
        for what, pieces, fragments in cases:
            with self.subTest(what):
                self.assertErrors(self.room(**pieces), fragments)

    def test_a_prefab_is_held_by_any_of_its_members(self):
        self.assertErrors(self.room(decor=[("lit.lamp", 25, 20)]), [])
        self.assertErrors(self.room(decor=[("lit.lamp", 25, 24)]), ["background:decor [lit.lamp] at (25, 24) hangs in mid-air"])


class BlocksAndFurnitureHeld(LevelFixture):
    """A room three cells high under a ceiling, on a floor, the far wall showing in its last
    column; blocks and furniture go in the second matrix."""

    def room(self, *placed):
        C, W, F, O = CONCRETE_MASS, PLAIN_WALL, FLOOR, -1
        back = [[C] * 6] + [[W] * 5 + [O] for _ in range(3)] + [[F] * 6]
        front = [[-1] * 6 for _ in back]
        for idx, c, r in placed:
            front[r][c] = idx
        return self.errors(back, front)

    def test_a_block_touches_a_wall_ceiling_or_floor(self):
        C = CONCRETE_MASS
        cases = [
            ("a block on the floor", [(STONE, 2, 3)], []),
            ("a block under the ceiling", [(STONE, 2, 1)], []),
            ("a column of blocks from the ceiling", [(STONE, 2, 1), (STONE, 2, 2)], []),
            ("a block with a gap above it", [(STONE, 2, 2)],
             ["a block of 1 cell(s) (tiles 19), first at column 2, row 2, hangs in the air: it touches no wall, ceiling or floor"]),
            ("blocks over nothing beside a held one", [(STONE, 1, 3), (STONE, 3, 2), (STONE, 4, 2)],
             ["a block of 2 cell(s) (tiles 19), first at column 3, row 2, hangs in the air"]),
            ("concrete in mid-air, hung from the ceiling by a block", [(C, 3, 2), (C, 4, 2), (STONE, 3, 1)], []),
            ("concrete in mid-air", [(C, 3, 2), (C, 4, 2)], ["a block of 2 cell(s) (tiles 23), first at column 3, row 2, hangs"]),
        ]
        for what, placed, fragments in cases:
            with self.subTest(what):
                self.assertErrors(self.room(*placed), fragments)

    def test_furniture_stands_or_hangs_from_brackets(self):
        cases = [
            ("a bench on the floor", [(BENCH, 1, 3)], []),
            ("a bench at eye level", [(BENCH, 1, 2)], ["tile 45 stands on nothing at its foot in 1 cell(s), first at column 1, row 2"]),
            ("a bench on a block", [(BENCH, 1, 2), (STONE, 1, 3)], []),
            ("planks on legs", [(PLANKS, 2, 2), (PLANKS, 3, 2)],
             ["tile 52 has legs 10 rows long that end in mid-air in 2 cell(s), first at column 2, row 2"]),
            ("a shelf on brackets", [(SHELF, 3, 1)], []),
            ("a shelf on brackets over the far wall", [(SHELF, 5, 1)],
             ["tile 35 hangs from brackets with no wall behind it in 1 cell(s), first at column 5, row 1"]),
        ]
        for what, placed, fragments in cases:
            with self.subTest(what):
                self.assertErrors(self.room(*placed), fragments)


PLATE, INK, OUTLINE = (242, 202, 60, 255), (20, 16, 24, 255), (0, 0, 0, 255)


def plate(letters, left, right):
    """A 12-pixel high sign: an outline, a plate, and a block of ink per (width, gap after) letter,
    with left and right pixels of plate beside the lettering."""
    width = 2 + left + sum(w + gap for w, gap in letters) + right
    img = Image.new("RGBA", (width, 12), OUTLINE)
    img.paste(PLATE, (1, 1, width - 1, 11))
    x = 1 + left
    for w, gap in letters:
        img.paste(INK, (x, 3, x + w, 9))
        x += w + gap
    return img


class SignLettering(unittest.TestCase):
    def test_letters_evenly_set_in_the_middle(self):
        word = [(4, 1), (4, 1), (3, 1), (4, 0)]
        cases = [
            ("one word", word, 5, 5, []),
            ("two words", word[:-1] + [(4, 3)] + word, 5, 6, []),
            ("a letter in a fixed cell", [(4, 1), (4, 2), (3, 1), (4, 0)], 5, 5,
             ["letters stand 1 pixel(s) apart, but some 2: they read as spaces inside a word"]),
            ("lettering pushed to the left", word, 4, 12, ["the lettering is off the middle of its plate: 5 pixels on its left, 13 on its right"]),
        ]
        for what, letters, left, right, fragments in cases:
            with self.subTest(what):
                report = catalogue.Report()
                decor_checks.check_sign(report, "sign.test", plate(letters, left, right))
                self.assertEqual(len(report.errors), len(fragments), report.errors)
                for frag, err in zip(fragments, report.errors):
                    self.assertIn("sign.test: " + frag, err)


def solid_cone():
    """The lamp light as it was drawn before: an opaque cone in bands of yellow, khaki and olive,
    the bands' borders and its far end frayed by a row or two."""
    img = Image.new("RGBA", (40, 40))
    r = random.Random(29)
    bands = [(3, "Y"), (8, "y"), (15, "h"), (24, "o")]
    last = bands[-1][0]
    for y in range(last + 4):
        half = 3 + y * 14 // last
        for x in range(20 - half, 20 + half):
            jitter = r.randrange(-1, 2)
            band = next((letter for end, letter in bands if y + jitter <= end), None)
            edge = abs(x + 0.5 - 20) > half - 1.5
            if band is None or (y > last - 4 and r.random() < (y - last + 4) / 8):
                continue
            if edge:
                band = {"Y": "y", "y": "h", "h": "o", "o": None}[band]
            if band:
                img.putpixel((x, y), rgba(band))
    return img


def patch(w, h, cells):
    """A w x h picture with the listed pixels in one colour."""
    img = Image.new("RGBA", (w, h))
    for p in cells:
        img.putpixel(p, (200, 200, 190, 255))
    return img


class LightOnTheWall(unittest.TestCase):
    def errors(self, img):
        report = catalogue.Report()
        decor_checks.check_light_picture(report, "lamp.glow", img)
        return report.errors

    def test_light_is_scattered_not_painted(self):
        cases = [
            ("the solid cone", solid_cone(), ["light drawn as a patch of one opaque colour of 176 pixels (at most 12)"]),
            ("the lamp's light", sprites.lamp_glow(), []),
            ("a block of twelve", patch(8, 8, [(x, y) for x in range(4) for y in range(3)]), []),
            ("a line of thirteen", patch(20, 4, [(x, 1) for x in range(13)]), ["light drawn as a patch of one opaque colour of 13 pixels"]),
            ("a checkerboard of one colour", patch(20, 20, [(x, y) for x in range(20) for y in range(20) if (x + y) % 2 == 0]), []),
        ]
        for what, img, fragments in cases:
            with self.subTest(what):
                errors = self.errors(img)
                self.assertEqual(len(errors), len(fragments), errors)
                for frag, err in zip(fragments, errors):
                    self.assertIn("lamp.glow: " + frag, err)

    def test_every_glow_of_a_tree_is_measured(self):
        root = empty_tree(self, "assetgen-light-")
        sheet = Image.new("RGBA", (80, 40))
        sheet.paste(solid_cone(), (0, 0))
        sheet.paste(solid_cone(), (40, 0))
        sheet.save(os.path.join(root, "gfx/game/lights.png"))
        with open(os.path.join(root, "gfx/game/lights.json"), "w", encoding="utf-8") as f:
            json.dump({"gfx": {"images": [
                {"name.id": "cellar.glow", "offset.x": 0, "offset.y": 0, "width": 40, "height": 40},
                {"name.id": "cellar.cone", "offset.x": 40, "offset.y": 0, "width": 40, "height": 40}]}}, f)
        report = catalogue.Report()
        decor_checks.check_light(report, catalogue.scan(root, report))
        self.assertEqual(len(report.errors), 1, report.errors)
        self.assertIn("cellar.glow: light drawn as a patch", report.errors[0])


if __name__ == "__main__":
    unittest.main()
