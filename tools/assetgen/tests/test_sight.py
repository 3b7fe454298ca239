"""Every plan and text part in sight on the way: the rules fail on a part a player walks past
without seeing it, or sees but cannot fetch with a short detour."""
import os
import unittest

from assetgen import catalogue, game_rules, level, reach, scene_read, sight
from assetgen.tests.test_scene import GOOD, REPO, SceneTree, read_rows, with_cell

ASSETS = os.path.join(REPO, "assets")


def read_with_the_committed_tree(rows):
    """A map read against the committed tree's resources, which name the level's sounds too."""
    res = scene_read.resources_of(catalogue.scan(ASSETS, catalogue.Report()))
    scene = scene_read.scene_of("test", level.scene(rows), scene_read.read_prefabs(ASSETS), res)
    return reach.Level(scene, res), scene


def finding(rows, x, y):
    lv, scene = read_with_the_committed_tree(rows)
    found = [f for f in sight.find(lv, scene) if (f.item.obj.x, f.item.obj.y) == (x, y)]
    assert len(found) == 1, found
    return found[0]


# GOOD's floor is row 11; under it a pit: a stone step one cell down at column 24, its floor two
# down at column 25. The camera that follows him along the floor shows the level down to y 260.
ONE_TEXT_MOVED = with_cell(GOOD, 18, 11, ".")


class Rules(SceneTree):
    def test_each_rule_fails_on_a_part_off_the_way(self):
        cases = [
            ("a part in the pit, under the status bar", with_cell(ONE_TEXT_MOVED, 25, 13, "T"),
             ["item.text at (500, 260) in the Lager: not seen from the way that leaves the room by (32, 11), (35, 11), (38, 11)"]),
            ("a part in plain sight, one step down into the pit", with_cell(ONE_TEXT_MOVED, 24, 12, "T"),
             ["item.text at (480, 240) in the Lager: seen from the way, but no detour fetches it from there without a drop "
              "below the floor the way walks"]),
            ("a part in plain sight at the far end of a ledge beside the shaft", with_cell(ONE_TEXT_MOVED, 12, 7, "T"),
             ["item.text at (240, 140) in the Schleuse: seen from the way, but the detour from it takes 7.3 s there and back, "
              "more than 5 s"]),
        ]
        for name, rows, fragments in cases:
            with self.subTest(name):
                self.assertFails(fragments, rows=rows)

    def test_prints_a_line_per_part(self):
        errors, summary = self.errors()
        self.assertEqual(errors, [])
        lines = [line for line in summary if ": seen from the way, " in line]
        self.assertEqual(len(lines), 21)
        self.assertIn("item.text at (300, 220) in the Schleuse: seen from the way, detour 1.3 s there and back", lines)


class CommittedMap(unittest.TestCase):
    def test_the_lager_pocket_as_it_was_hides_its_text_part(self):
        # The text part lay in a one-cell pocket under the gap in the Lager floor, below the bar
        # while he walks that floor, and a drop below it.
        rows = with_cell(with_cell(level.read_map(), 30, 9, "."), 28, 11, "T")
        found = finding(rows, 560, 220)
        self.assertEqual(found.room, "Lager")
        self.assertIsNotNone(found.unseen_way)
        self.assertEqual(found.unseen_way[-1], (45, 9))  # on into the Wachstube
        self.assertEqual(found.detour, float("inf"))

    def test_a_part_on_the_girders_over_a_robot_lies_on_every_way_past_it(self):
        # A person passes the fast robot of the Maschinengang on the girder walk above it, so the
        # text part up there is on his way, not a detour from the floor under the robot.
        self.assertLess(finding(level.read_map(), 1040, 460).detour, 1.0)


class Screen(unittest.TestCase):
    def test_a_part_shows_only_whole_and_above_the_status_bar(self):
        _lv, scene = read_rows(GOOD)
        camera = sight.Camera(scene)
        bar = game_rules.VIEW[1] - game_rules.STATUS_BAR
        cases = [
            ("its last row just above the bar", (100, 85 + bar - 20, 20, 20), True),
            ("its last row on the bar", (100, 85 + bar - 19, 20, 20), False),
            ("its first row on the view's top", (100, 85, 20, 20), True),
            ("a row above the view", (100, 84, 20, 20), False),
            ("at the view's right edge", (game_rules.VIEW[0] - 20, 100, 20, 20), True),
            ("a pixel past it", (game_rules.VIEW[0] - 19, 100, 20, 20), False),
        ]
        for name, rect, shown in cases:
            with self.subTest(name):
                # His anchor at x 50 keeps the view at the level's left edge whichever way he walked.
                self.assertEqual(camera.shows(rect, 50, 85), shown)

    def test_the_camera_moves_as_little_as_keeps_him_in_its_inner_zone(self):
        _lv, scene = read_rows(GOOD)
        camera = sight.Camera(scene)
        top, bottom = camera.inner[1], camera.inner[1] + camera.inner[3] - 1
        cases = [("inside the zone", 100 + top + 5, 100), ("above it", 100 + top - 7, 93),
                 ("below it", 100 + bottom + 9, 109), ("past the level's foot", 900, 120)]
        for name, target, view in cases:
            with self.subTest(name):
                self.assertEqual(camera.follow_y(100, target), view)


if __name__ == "__main__":
    unittest.main()
