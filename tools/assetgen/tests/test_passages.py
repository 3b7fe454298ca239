"""Where the way on leads from one back wall to another, a door or a lintel shows it as an opening."""
import unittest

from assetgen import level, passages


def found(rows):
    return [(c, r, left, right, framed) for c, r, left, right, framed in passages.places(level.Map(rows))]


class Passages(unittest.TestCase):
    def test_a_change_of_wall_across_a_floor_is_found_and_framed_by_a_door_or_lintel(self):
        # One room's wall ('.') gives way to the far wall (','), the boundary right of column 3.
        open_way = ["##########", "##########", "#...,,,,.#", "#...,,,,.#", "#...,,,,.#", "#...,,,,.#", "#@..,,,,.#",
                    "#========#", "##########"]
        lintel = ["##########", "##########", "#..##,,,.#", "#..##,,,.#", "#...,,,,.#", "#...,,,,.#", "#@..,,,,.#",
                  "#========#", "##########"]
        door = ["##########", "##########", "#...%,,,.#", "#...%,,,.#", "#...%,,,.#", "#.......,#", "#@..d,,,.#",
                "#========#", "##########"]
        cases = [
            ("nothing over it", open_way, [(3, 6, "concrete", "far", False), (7, 6, "far", "concrete", False)]),
            ("a lintel three cells up", lintel, [(3, 6, "concrete", "far", True), (7, 6, "far", "concrete", False)]),
            ("a door on it", door, [(4, 6, "concrete", "far", True), (7, 6, "far", "concrete", False)]),
        ]
        for what, rows, expected in cases:
            with self.subTest(what):
                self.assertEqual(found(rows), expected)

    def test_every_place_of_the_level_is_framed(self):
        places = found(level.read_map())
        self.assertIn((18, 25, "brick", "concrete", True), places)  # the way from the ledges to the stairs
        self.assertEqual([p for p in places if not p[4]], [])


if __name__ == "__main__":
    unittest.main()
