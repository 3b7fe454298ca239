"""The levelling limiter must hold every peak under the ceiling and leave the rest of a sound alone."""
import math
import unittest

from assetgen import sfx


class Limiter(unittest.TestCase):
    def test_peaks_are_held_and_the_rest_is_untouched(self):
        hold = 4
        ceiling = 1000.0
        tone = [800.0 * math.sin(i / 3.0) for i in range(200)]
        cases = [
            ("one spike", tone[:100] + [5000.0] + tone[101:], [100]),
            ("a negative spike", tone[:100] + [-5000.0] + tone[101:], [100]),
            ("two spikes close together", tone[:100] + [3000.0, -2000.0] + tone[102:], [100, 101]),
            ("a spike at each end", [4000.0] + tone[1:-1] + [-4000.0], [0, 199]),
            ("nothing over the ceiling", tone, []),
        ]
        for what, x, spikes in cases:
            with self.subTest(what):
                y = sfx._limited(x, ceiling, hold)
                self.assertEqual(len(y), len(x))
                self.assertLessEqual(max(abs(v) for v in y), ceiling * (1 + 1e-12))
                for i, (before, after) in enumerate(zip(x, y)):
                    if all(abs(i - s) > 2 * hold for s in spikes):
                        self.assertEqual(after, before, "sample %d changed" % i)
                    else:
                        self.assertLessEqual(abs(after), abs(before))


if __name__ == "__main__":
    unittest.main()
