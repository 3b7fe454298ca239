"""What the level hangs on its walls: fittings over the room's wall, cables in unbroken runs, picks
scattered without a pattern."""
import unittest

from assetgen import level, tiles

CABLE_PIECES = {level.CABLE, level.CABLE_LEFT_END, level.CABLE_RIGHT_END}
# Every overlay the level draws over a wall: fittings, services, features and shaft girders.
OVERLAYS = CABLE_PIECES | {level.SKIRTING, level.PIPE, level.PIPE_END, level.PIPE_TEE} | set(level.SHAFT) | {
    i for style in level.WALLS.values() for i in style["fittings"]} | {i for room in level.ROOMS for i in room.features}


def cable_rows(rows, r):
    _back, front = level.tile_matrices(level.Map(rows))
    return [i if i in CABLE_PIECES else -1 for i in front[r]]


class CableRuns(unittest.TestCase):
    def test_a_run_ends_in_a_wall_or_comes_down_out_of_the_ceiling(self):
        C, L, R = level.CABLE, level.CABLE_LEFT_END, level.CABLE_RIGHT_END
        cases = [
            ("wall to wall", ["##########", "##########", "#........#", "#........#", "#@.......#", "#========#",
                              "##########"], 2, [-1, C, C, C, C, C, C, C, C, -1]),
            ("the ceiling steps up on the left", ["##########", "##########", "#....#####", "#........#", "#@.......#",
                                                  "#========#", "##########"], 3, [-1, -1, -1, -1, -1, L, C, C, C, -1]),
            ("the ceiling steps up on the right", ["##########", "##########", "#####....#", "#........#", "#@.......#",
                                                   "#========#", "##########"], 3, [-1, C, C, C, R, -1, -1, -1, -1, -1]),
            ("too short to hang", ["##########", "##########", "#......###", "#........#", "#@.......#", "#========#",
                                   "##########"], 3, [-1] * 10),
        ]
        for what, rows, r, expected in cases:
            with self.subTest(what):
                self.assertEqual(cable_rows(rows, r), expected)

    def test_the_level_runs_are_unbroken(self):
        m = level.Map(level.read_map())
        _back, front = level.tile_matrices(m)
        shafts = level._lift_columns(m)

        def closed(c, r):  # where a run may stop without an end piece
            return m.solid(c, r) or (c, r) in shafts

        for r, row in enumerate(front):
            for c, i in enumerate(row):
                if i not in CABLE_PIECES:
                    continue
                with self.subTest(column=c, row=r):
                    left, right = front[r][c - 1], front[r][c + 1]
                    if i != level.CABLE_LEFT_END:
                        self.assertTrue(left in (level.CABLE, level.CABLE_LEFT_END) or closed(c - 1, r))
                    if i != level.CABLE_RIGHT_END:
                        self.assertTrue(right in (level.CABLE, level.CABLE_RIGHT_END) or closed(c + 1, r))


class Overlays(unittest.TestCase):
    def test_what_hangs_on_a_wall_is_drawn_over_the_room_wall(self):
        sheet = tiles.bunker_tiles()
        m = level.Map(level.read_map())
        back, front = level.tile_matrices(m)
        plain = {i for style in level.WALLS.values() for i in style["plain"]}
        for r in range(m.H):
            for c in range(m.W):
                with self.subTest(column=c, row=r):
                    self.assertNotIn(back[r][c], OVERLAYS)
                    if front[r][c] in OVERLAYS and back[r][c] >= 0:
                        self.assertIn(back[r][c], plain)
        for i in OVERLAYS:
            x, y = (i % tiles.COLUMNS) * tiles.T, (i // tiles.COLUMNS) * tiles.T
            with self.subTest(tile=i):
                self.assertEqual(sheet.crop((x, y, x + tiles.T, y + tiles.T)).getextrema()[3][0], 0, "the wall must show through")


class Floors(unittest.TestCase):
    def test_a_floor_ends_in_a_cap_at_a_gap_or_a_wall(self):
        inner = set(level.TILES["floor"]["inner"])
        (left,), (right,) = level.TILES["floor"]["left"], level.TILES["floor"]["right"]
        (left_wall,), (right_wall,) = level.TILES["floor"]["left.wall"], level.TILES["floor"]["right.wall"]
        cases = [
            ("wall to wall", "#======#", [None, left_wall, "inner", "inner", "inner", "inner", right_wall, None]),
            ("broken by a pit", "#==..==#", [None, left_wall, right, None, None, left, right_wall, None]),
            ("one cell between a wall and a gap", "#=.....#", [None, right, None, None, None, None, None, None]),
            ("one cell between two walls", "##=#####", [None, None, "inner", None, None, None, None, None]),
        ]
        for what, floor_row, expected in cases:
            with self.subTest(what):
                rows = ["########", "#......#", "#......#", floor_row, "########", "########"]
                _back, front = level.tile_matrices(level.Map(rows))
                got = ["inner" if i in inner else (None if i < 0 or i in tiles.MASS else i) for i in front[3]]
                self.assertEqual(got, expected)

    def test_the_level_floors_show_no_repeat_and_colour_the_mini_map(self):
        m = level.Map(level.read_map())
        back, front = level.tile_matrices(m)
        for r in range(m.H):
            for c in range(m.W):
                if m.at(c, r) != "floor":
                    continue
                with self.subTest(column=c, row=r):
                    self.assertIn(front[r][c], tiles.GROUND)
                    self.assertTrue(front[r][c] in tiles.FLOOR_MARKERS or back[r][c] in tiles.FLOOR_MARKERS,
                                    "the mini-map would not see a floor here")
                    if m.at(c - 1, r) == "floor":
                        self.assertNotEqual(front[r][c], front[r][c - 1], "the same floor tile twice in a row")


class Earth(unittest.TestCase):
    def test_earth_only_where_the_mass_runs_out_to_the_edge(self):
        def earth_cells(rows):
            back, _front = level.tile_matrices(level.Map(rows))
            return {(c, r) for r, row in enumerate(back) for c, i in enumerate(row) if i in tiles.EARTH}

        room = "#" * 5 + "." * 6 + "#" * 5
        thick = ["#" * 16] * 3
        cases = [
            ("deep ground under a room", [room, room] + thick * 2, True),
            ("a thick floor between two storeys, out to both sides", ["#" * 16, "#" + "." * 14 + "#", "#" + "=" * 14 + "#"]
             + ["#" * 16] * 5 + ["#" + "." * 14 + "#", "#" + "=" * 14 + "#", "#" * 16], False),
            ("a thick pillar inside a room", ["#" * 13, "#" + "." * 11 + "#", "#" + "." * 11 + "#"]
             + ["#..#####....#"] * 5 + ["#" + "." * 11 + "#", "#" + "=" * 11 + "#", "#" * 13], False),
        ]
        for what, rows, has_earth in cases:
            with self.subTest(what):
                found = earth_cells(rows)
                self.assertEqual(bool(found), has_earth, sorted(found))


class Scatter(unittest.TestCase):
    def test_one_in_n_picks_do_not_line_up_between_neighbouring_cells(self):
        # For each rule the level scatters by, the cells that pick a given choice: as many pairs of
        # them at any one offset within three cells as chance gives, within four deviations.
        cases = [("vents", "vent", level.VENT_EVERY), ("features", "feature", 9), ("pipe tees", "tee", 9),
                 ("concrete cracks", "wall", len(level.WALLS["concrete"]["plain"])),
                 ("mass variants", "mass", len(level.TILES["mass"]["inner"]))]
        width, height = 100, 60
        for what, key, n in cases:
            with self.subTest(what):
                chosen = {(c, r) for c in range(width) for r in range(height) if level._scatter(key, c, r) % n == 0}
                expected = len(chosen) ** 2 / (width * height)
                for dc in range(-3, 4):
                    for dr in range(0, 4):
                        if dr == 0 and dc <= 0:  # the cell itself, or a pair counted the other way round
                            continue
                        pairs = sum((c + dc, r + dr) in chosen for c, r in chosen)
                        self.assertLessEqual(pairs, expected + 4 * expected ** 0.5 + 2, "offset (%d, %d)" % (dc, dr))


if __name__ == "__main__":
    unittest.main()
