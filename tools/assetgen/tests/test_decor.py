"""The decoration checks on small fixtures: fittings against the wall they hang on, the lettering
of signs."""
import json
import os
import shutil
import tempfile
import unittest

from PIL import Image

from assetgen import catalogue, decor_checks

FOLDERS = ["sfx", "msx", "gfx", "gfx/flags", "gfx/font", "gfx/game", "gfx/game/compounds", "scenes", "scenes/prefabs",
           "animators", "ui"]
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
        self.root = tempfile.mkdtemp(prefix="assetgen-decor-")
        for f in FOLDERS:
            os.makedirs(os.path.join(self.root, f))
        sheet = Image.new("RGBA", (5 * T, T))
        for i, img in enumerate(tile_pictures()):
            sheet.paste(img, (i * T, 0))
        sheet.save(os.path.join(self.root, "gfx/game/walls.png"))
        self.write("gfx/game/walls.json", {"gfx": {"tilesets": [{
            "name.id": "walls", "offset": {"x": 0, "y": 0}, "tile.size": {"width": T, "height": T},
            "columns": 5, "rows": 1, "colliders": [{"name": "stone", "type": "rectangle", "idxs": [BLOCK]}]}]}})

    def tearDown(self):
        shutil.rmtree(self.root)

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


if __name__ == "__main__":
    unittest.main()
