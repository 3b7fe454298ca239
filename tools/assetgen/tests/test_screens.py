"""The front-end pictures leave the lines drawn over them clear."""
import unittest

from assetgen import story_pictures


class FinishPicture(unittest.TestCase):
    def test_nothing_grows_in_the_tickers_strip(self):
        # The finished screen's ticker crosses the meadow's dark foot: a tuft of grass there sits
        # between its words like a full stop. The strip starts under the last green band; the
        # picture is drawn at twice its size.
        img = story_pictures.retro_screen()
        top = 2 * (story_pictures.MEADOW_BANDS[-2][0] + 1)
        strip = {img.getpixel((x, y)) for y in range(top, img.height) for x in range(img.width)}
        self.assertEqual(len(strip), 1, strip)


if __name__ == "__main__":
    unittest.main()
