"""The play sprites say what the rules do."""
import unittest

from assetgen import fonts, game_rules, sprites
from assetgen.palette import nearest, rgba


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


def shows(picture, part):
    """Whether every opaque pixel of part stands, uncovered and in place, somewhere in picture."""
    pw, ph = picture.size
    seen = picture.load()
    own = [(x, y, p) for y in range(part.height) for x in range(part.width) for p in [part.getpixel((x, y))] if p[3]]
    return any(all(seen[ox + x, oy + y] == p for x, y, p in own)
               for oy in range(ph - part.height + 1) for ox in range(pw - part.width + 1))


def bar_number(value):
    """A count as the status bar shows it: the font's cells through the engine's lookup, the white
    body in the green the game tints it (lime) comes nearest to in the palette."""
    sheet, entry = fonts.big_outline_font()
    img = fonts.sample(sheet, entry, str(value))
    body = rgba(nearest((0, 255, 0)))
    img.putdata([body if p == rgba("w") else p for p in img.getdata()])
    return img


class GoalPlate(unittest.TestCase):
    def test_it_shows_what_the_status_bar_shows(self):
        # A player who arrives short links the plate to his bar only if it is the bar's own
        # pictures and digits, whole, and the counts the game asks for.
        plate = sprites.goal_plate()
        icons = dict(sprites.hud_icons())
        cases = [
            ("plan icon", icons["hud.icon.plan"]),
            ("text icon", icons["hud.icon.text"]),
            ("plan parts the goal asks for", bar_number(game_rules.PLAN_PARTS)),
            ("text parts the goal asks for", bar_number(game_rules.TEXT_PARTS)),
        ]
        for what, part in cases:
            with self.subTest(what):
                self.assertTrue(shows(plate, part.crop(part.getbbox())), "the plate lacks the status bar's " + what)


if __name__ == "__main__":
    unittest.main()
