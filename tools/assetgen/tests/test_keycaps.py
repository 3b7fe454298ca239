"""The legends of the keyboard picture: each stands on its key's face with a pixel of face around it,
found on the drawn pixels."""
import json
import os
import unittest

from PIL import Image

from assetgen import catalogue, device_pictures, keycap_legends, validate
from assetgen.device_pictures import LIT_CAP, PLAIN_CAP
from assetgen.palette import rgba
from assetgen.sprites import rect
from assetgen.tests.test_validate import empty_tree



def cap(*ink, w=14, colours=LIT_CAP):
    """A key w pixels wide on the keyboard's case, drawn as the keyboard draws one (a dark border
    left, right and below, a light row on top, two rows of shade at the foot), with a block of ink
    in each inclusive box of ink, counted from the key's top left corner."""
    img = Image.new("RGBA", (w + 4, 17), rgba("2"))
    face, light, shade = colours
    rect(img, (2, 2, w + 1, 14), "k")
    rect(img, (3, 2, w, 13), face)
    rect(img, (3, 2, w, 2), light)
    rect(img, (3, 12, w, 13), shade)
    for x0, y0, x1, y1 in ink:
        rect(img, (2 + x0, 2 + y0, 2 + x1, 2 + y1), "k")
    return img


def drawn_key(w, label):
    """One key as the keyboard's own drawing makes it."""
    img = Image.new("RGBA", (w + 4, 17), rgba("2"))
    device_pictures._key(img, 2, 2, w, label)
    return img


class Legends(unittest.TestCase):
    def errors(self, img):
        report = catalogue.Report()
        keycap_legends.check_picture(report, "keys", img)
        return report.errors

    def test_a_legend_keeps_a_pixel_of_face_from_the_rim(self):
        # A one-unit key is 14 pixels wide: face on columns 1..12, face rows 1..9 between the
        # light row and the shade.
        cases = [
            ("a legend with face all round it", cap((3, 3, 10, 7)), []),
            ("a legend a pixel too wide for its key", cap((2, 3, 12, 7)), ["touches its right edge"]),
            ("a legend shifted into the left border", cap((0, 3, 4, 7)), ["touches its left edge"]),
            ("a legend down on the shade", cap((3, 5, 10, 10)), ["touches its bottom edge"]),
            ("a legend up against the light", cap((3, 0, 10, 4)), ["touches its top edge"]),
            ("a legend as tall as its face", cap((5, 1, 7, 9)), ["touches its top and bottom edges"]),
            ("two letters too wide and too tall", cap((1, 0, 5, 6), (7, 0, 12, 6)), ["touches its left, right and top edges"]),
            ("a legend on a plain key against its border", cap((1, 3, 6, 7), colours=PLAIN_CAP), ["touches its left edge"]),
            ("ESC as the keyboard set it on a one-unit key", drawn_key(14, "ESC"), ["(3, 3)-(14, 11) touches its right edge"]),
            ("ESC on its wider key", drawn_key(22, "ESC"), []),
            ("F11 on a one-unit key", drawn_key(14, "F11"), []),
        ]
        for what, img, fragments in cases:
            with self.subTest(what):
                errors = self.errors(img)
                self.assertEqual(len(errors), len(fragments), errors)
                for frag, err in zip(fragments, errors):
                    self.assertIn("keys: the legend on the key whose face is ", err)
                    self.assertIn(frag, err)

    def test_the_keyboard_picture_passes_with_every_legend_seen(self):
        img = device_pictures.keyboard()
        labelled = [item[0] for row in device_pictures.KEY_ROWS for item in row if item and item[0]]
        self.assertEqual(len(keycap_legends.legends(img)), len(labelled) + len(device_pictures.ARROWS))
        self.assertEqual(self.errors(img), [])


class InATree(unittest.TestCase):
    """The validator reads the picture named controls.keyboard from the tree."""

    def setUp(self):
        self.root = empty_tree(self, "assetgen-keycaps-")

    def test_a_legend_in_the_border_is_named(self):
        for what, img, fragment in [("as drawn", device_pictures.keyboard(), None),
                                    ("ESC on a one-unit key", drawn_key(14, "ESC"), "controls.keyboard: the legend on the key")]:
            with self.subTest(what):
                img.save(os.path.join(self.root, "gfx/controls.keyboard.png"))
                with open(os.path.join(self.root, "gfx/controls.keyboard.json"), "w", encoding="utf-8") as f:
                    json.dump({"group": "menu", "gfx": {"images": [{"name.id": keycap_legends.KEYBOARD}]}}, f)
                errors = validate.validate(self.root, require_fixed=False)
                if fragment is None:
                    self.assertEqual(errors, [])
                else:
                    self.assertEqual(len(errors), 1, errors)
                    self.assertIn(fragment, errors[0])


if __name__ == "__main__":
    unittest.main()
