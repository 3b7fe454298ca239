"""The play sprites say what the rules do."""
import unittest

from assetgen import sprites
from assetgen.palette import rgba


def colours(img):
    return {p for p in img.getdata() if p[3]}


class LiftSigns(unittest.TestCase):
    def test_only_the_arrow_over_the_hero_is_lit(self):
        # The arrow shows only while the lift will carry him; a platform painted in its colours
        # shows the same wherever he stands on it, and a player who stands one pixel off the
        # middle presses in vain under what looks like the go-ahead.
        lit = set().union(*(colours(img) for _name, img in sprites.arrows())) - {rgba("k")}
        for kind in sprites.LIFT_SIGNS:
            with self.subTest(lift=kind):
                self.assertEqual(colours(sprites.lift_platform(kind)) & lit, set())


if __name__ == "__main__":
    unittest.main()
