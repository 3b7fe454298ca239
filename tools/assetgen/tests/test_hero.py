"""The hero's frames hold their whole drawing."""
import unittest

from assetgen import hero
from assetgen.palette import rgba


class Frames(unittest.TestCase):
    def test_nothing_is_cut_by_the_frame_edge(self):
        # Only the outline may touch the top, left or right edge (the feet stand on the bottom row):
        # smoke, spills and anything else drawn without an outline would be cut off there.
        outline = rgba("k")
        for name, frames, *_rest in hero.ANIMATIONS:
            for i, frame in enumerate(frames()):
                w, h = frame.size
                px = frame.load()
                edge = [(x, 0) for x in range(w)] + [(x, y) for y in range(h) for x in (0, w - 1)]
                cut = [p for p in edge if px[p][3] and px[p] != outline]
                with self.subTest(animation=name, frame=i):
                    self.assertEqual(cut, [], "drawing cut at the frame's edge")


if __name__ == "__main__":
    unittest.main()
