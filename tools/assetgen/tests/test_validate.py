"""The validator must accept a sound tree and name the fault in a broken one."""
import json
import math
import os
import random
import shutil
import subprocess
import tempfile
import unittest

from PIL import Image

from assetgen import audio, catalogue, font_cells, game_rules, lift_pads, sprites, validate

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
FOLDERS = ["sfx", "msx", "gfx", "gfx/flags", "gfx/font", "gfx/game", "gfx/game/compounds", "scenes", "scenes/prefabs",
           "animators", "ui"]


def empty_tree(case, prefix):
    """A scratch asset tree with every folder the scan reads and nothing in them, removed when the
    test case ends."""
    root = tempfile.mkdtemp(prefix=prefix)
    case.addCleanup(shutil.rmtree, root)
    for f in FOLDERS:
        os.makedirs(os.path.join(root, f))
    return root


HERO_BOX = {"offset": {"x": -5, "y": 4}, "size": {"width": 10, "height": 32}}


class SmallTree(unittest.TestCase):
    """A tree with one 40x20 sprite sheet holding an image and a two-frame animation."""

    def setUp(self):
        self.root = empty_tree(self, "assetgen-test-")
        self.png("gfx/game/sheet.png", (40, 20))
        self.write("gfx/game/sheet.json", {"gfx": {
            "images": [{"name.id": "crate", "width": 20, "height": 20}],
            "animations": [{"name.id": "blink", "width": 10, "height": 10, "fps": 4, "playback.mode": "loop",
                            "frames": [{"x": 20, "y": 0}, {"x": 30, "y": 10}]}]}})

    def png(self, rel, size):
        Image.new("RGBA", size, (0, 0, 0, 0)).save(os.path.join(self.root, rel))

    def write(self, rel, obj):
        with open(os.path.join(self.root, rel), "w", encoding="utf-8") as f:
            f.write(obj if isinstance(obj, str) else json.dumps(obj))

    def errors(self, require_fixed=False):
        return validate.validate(self.root, require_fixed=require_fixed)

    def assertOneError(self, *fragments):
        errors = self.errors()
        self.assertEqual(len(errors), 1, errors)
        for frag in fragments:
            self.assertIn(frag, errors[0])

    def test_sound_tree_passes(self):
        self.assertEqual(self.errors(), [])

    def test_missing_description_is_named(self):
        self.png("gfx/game/extra.tiles.png", (20, 20))
        self.assertOneError("gfx/game/extra.tiles.png", "no description file gfx/game/extra.tiles.json")

    def test_duplicate_name_id_is_named_with_both_files(self):
        self.png("gfx/flags/other.png", (8, 8))
        self.write("gfx/flags/other.json", {"gfx": {"images": [{"name.id": "crate"}]}})
        self.assertOneError("duplicate name.id 'crate'", "gfx/flags/other.json", "gfx/game/sheet.json")

    def test_frame_outside_its_png_is_named(self):
        self.write("gfx/game/sheet.json", {"gfx": {"animations": [
            {"name.id": "blink", "width": 10, "height": 10, "fps": 4, "frames": [{"x": 20, "y": 0}, {"x": 35, "y": 10}]}]}})
        self.assertOneError("[blink]", "frame[1]", "outside its 40x20 PNG")

    def test_rectangles_outside_are_found_for_every_kind(self):
        cases = [
            ({"images": [{"name.id": "a", "offset.x": 30, "width": 20}]}, "image rectangle"),
            ({"fonts": [{"name.id": "f", "char.size": {"width": 6, "height": 8}, "digits.offset": {"x": 0, "y": 0}}]}, "glyph run 'digits.offset'"),
            ({"tilesets": [{"name.id": "t", "offset": {"x": 0, "y": 0}, "tile.size": {"width": 20, "height": 20}, "columns": 3, "rows": 1}]}, "tile grid"),
        ]
        for desc, fragment in cases:
            with self.subTest(fragment=fragment):
                self.write("gfx/game/sheet.json", {"gfx": desc})
                self.assertOneError(fragment, "outside")

    def test_a_rectangle_one_pixel_past_an_edge_is_found_and_one_on_the_edge_is_not(self):
        tiles = {"name.id": "t", "offset": {"x": 0, "y": 0}, "tile.size": {"width": 20, "height": 10}, "columns": 2, "rows": 2}
        cases = [
            ("image", "image rectangle",
             {"name.id": "a", "offset.x": 20, "offset.y": 0, "width": 20, "height": 20}, {"offset.x": 21}),
            ("image", "image rectangle",
             {"name.id": "a", "offset.x": 0, "offset.y": 10, "width": 40, "height": 10}, {"height": 11}),
            ("image", "image rectangle", {"name.id": "a", "offset.x": 0, "width": 40}, {"offset.x": -1, "width": 40}),
            ("animation", "frame[0]",
             {"name.id": "b", "width": 10, "height": 10, "fps": 4, "frames": [{"x": 30, "y": 10}]},
             {"frames": [{"x": 30, "y": 11}]}),
            ("font", "glyph run 'digits.offset'",
             {"name.id": "f", "char.size": {"width": 4, "height": 20}, "digits.offset": {"x": 0, "y": 0}},
             {"digits.offset": {"x": 1, "y": 0}}),
            ("tileset", "tile grid", tiles, {"offset": {"x": 1, "y": 0}}),
            ("tileset", "tile grid", tiles, {"offset": {"x": 0, "y": 1}}),
        ]
        for kind, fragment, fits, past in cases:
            section = {"image": "images", "animation": "animations", "font": "fonts", "tileset": "tilesets"}[kind]
            with self.subTest(kind=kind, past=past):
                self.write("gfx/game/sheet.json", {"gfx": {section: [fits]}})
                self.assertEqual(self.errors(), [])
                self.write("gfx/game/sheet.json", {"gfx": {section: [dict(fits, **past)]}})
                self.assertOneError(fragment, "outside its 40x20 PNG")

    def test_a_tile_set_without_columns_or_rows_is_found(self):
        for columns, rows in ((0, 2), (2, 0), (0, 0), (-1, 2)):
            with self.subTest(columns=columns, rows=rows):
                self.write("gfx/game/sheet.json", {"gfx": {"tilesets": [
                    {"name.id": "t", "offset": {"x": 0, "y": 0}, "tile.size": {"width": 20, "height": 10},
                     "columns": columns, "rows": rows}]}})
                self.assertOneError("[t]", "tile set has no tiles (columns %d, rows %d)" % (columns, rows))

    def test_description_rules(self):
        cases = [
            ('{"gfx": {"images": [{"name.id": "crate",}]}}', "not strict JSON"),
            ('{"gfx": {"images": [{"name.id": "crate", "name.id": "box"}]}}', "duplicate key"),
            ({"gfx": {"animations": [{"name.id": "blink", "width": 10, "fps": 4, "playback.mode": "loop", "ntimes": 2}]}}, "'ntimes'"),
            ({"gfx": {"animations": [{"name.id": "blink", "width": 10, "fps": 0}]}}, "'fps'"),
            ({"gfx": {"animations": [{"name.id": "blink", "width": 10, "fps": 5, "playback.mode": "pingpong", "frames": [{"x": 0, "y": 0}]}]}}, "one-frame ping-pong"),
            ({"gfx": {"images": [{"name.id": "crate", "anchor": "middle"}]}}, "unknown anchor"),
        ]
        for desc, fragment in cases:
            with self.subTest(fragment=fragment):
                self.write("gfx/game/sheet.json", desc)
                self.assertOneError(fragment)

    def test_malformed_descriptions_are_reported_not_crashed_on(self):
        cases = [
            ({"gfx": {"images": "crate"}}, "'images' must be an array"),
            ({"gfx": {"images": [1]}}, "must be an object"),
            ({"gfx": {"animations": [{"name.id": "blink", "width": 10, "fps": 4, "frames": "all"}]}}, "'frames' is malformed"),
            ({"gfx": {"images": [{"name.id": "crate", "width": "wide"}]}}, "non-integer"),
        ]
        for desc, fragment in cases:
            with self.subTest(fragment=fragment):
                self.write("gfx/game/sheet.json", desc)
                self.assertOneError(fragment)
        self.write("animators/list.json", [1, 2])
        self.assertIn("animators/list.json: must be a JSON object", self.errors())

    def test_sound_descriptions(self):
        audio.write_wav(os.path.join(self.root, "sfx/beep.wav"), [0] * 100, 22050)
        for desc, fragment in (({"sfx": {"sounds": [{"name.id": "beep"}]}}, "'loop'"),
                               ({"sfx": {"sounds": [{"name.id": "beep", "loop": 0, "volume": 0}]}}, "'volume'")):
            with self.subTest(fragment=fragment):
                self.write("sfx/beep.json", desc)
                self.assertOneError("sfx/beep.wav [beep]", fragment)

    def test_stray_json_in_scenes(self):
        self.write("scenes/notes.json", {"scene": {"name.id": "another"}})
        self.assertOneError("scenes/notes.json", "'secret.bunker'")

    def test_missing_fixed_resources_are_listed(self):
        errors = self.errors(require_fixed=True)
        for name in ("terminal.font", "main.menu.music", "player.animator", "main.hud"):
            self.assertTrue(any(e.startswith(name + ":") for e in errors), name)

    def test_hero_poses_must_share_one_collider(self):
        other = {"offset": {"x": -4, "y": 4}, "size": {"width": 10, "height": 32}}
        self.png("gfx/game/hero.png", (48, 36))
        anims = [{"name.id": "pose.%d" % i, "width": 24, "height": 36, "anchor": "top", "fps": 2, "playback.mode": "loop",
                  "frames": [{"x": 24 * (i % 2), "y": 0}], "collider": {"name": "hero", "rectangle": box}}
                 for i, box in enumerate([HERO_BOX, other])]
        self.write("gfx/game/hero.json", {"gfx": {"animations": anims}})
        self.write("animators/player.json", {"animator": {"name.id": "player.animator", "controllers": [
            {"name.id": "idle.left", "resource.ref.id": "pose.0"}, {"name.id": "idle.right", "resource.ref.id": "pose.1"}]}})
        errors = self.errors(require_fixed=True)
        self.assertTrue(any("'pose.1' has another collider" in e for e in errors), errors)

    def test_story_pictures_end_above_the_accents_of_their_page_text(self):
        for rows, expected in ((92, []), (95, ["introduction.london: taller than 92 pixels"])):
            with self.subTest(rows=rows):
                self.png("gfx/london.png", (270, rows))
                self.write("gfx/london.json", {"gfx": {"images": [{"name.id": "introduction.london"}]}})
                report = catalogue.Report()
                validate.check_sizes(report, catalogue.scan(self.root, report))
                self.assertEqual(len(report.errors), len(expected), report.errors)
                for error, start in zip(report.errors, expected):
                    self.assertTrue(error.startswith(start), error)

    def test_animator_must_refer_to_animations(self):
        self.write("animators/a.json", {"animator": {"name.id": "a", "controllers": [{"name.id": "x", "resource.ref.id": "crate"}]}})
        self.assertOneError("animators/a.json", "'crate', which is not an animation")


def tone(cycles, amplitude=16000.0, offset=0.0, n=22050):
    """A sine of a number of cycles over n samples, optionally shifted away from zero."""
    return [offset + amplitude * math.sin(2 * math.pi * cycles * i / n) for i in range(n)]


class SoundChecks(SmallTree):
    """Level, seam and loudness rules, each on a small sound that breaks it and one that keeps it."""

    def sound(self, stem, samples, loop=0, name=None):
        audio.write_wav(os.path.join(self.root, "sfx", stem + ".wav"), samples, 22050)
        self.write("sfx/%s.json" % stem, {"sfx": {"sounds": [{"name.id": name or stem, "loop": loop}]}})

    def test_headroom_clipping_and_offset(self):
        cases = [
            (tone(220, 31500), ["peak -0.34 dBFS is above -1 dBFS"]),
            ([max(-32767, min(32767, v)) for v in tone(220, 40000)], ["peak -0.00 dBFS", "8580 samples are clipped"]),
            (tone(220, 12000, offset=1000), ["DC offset 0.031"]),
            (tone(220, 12000), []),
        ]
        for samples, fragments in cases:
            with self.subTest(fragments=fragments):
                self.sound("beep", samples)
                errors = self.errors()
                self.assertEqual(len(errors), len(fragments), errors)
                for frag, err in zip(fragments, errors):
                    self.assertIn("sfx/beep.wav: " + frag, err)

    def test_a_loop_must_join_without_a_step(self):
        self.sound("hum", tone(100.25), loop=-1)  # ends on a crest: a jump back to zero
        self.assertOneError("sfx/hum.wav", "step of", "at the seam")
        self.sound("hum", tone(100), loop=-1)
        self.assertEqual(self.errors(), [])
        self.sound("hum", tone(100.25))  # played once, a seam does not matter
        self.assertEqual(self.errors(), [])

    def test_one_shots_must_be_about_equally_loud(self):
        r = random.Random(3)
        noise = [r.uniform(-1, 1) for _ in range(11025)]
        self.sound("loud", [v * 20000 for v in noise])
        self.sound("quiet", [v * 4000 for v in noise])  # 14 dB under the other
        self.assertOneError("one-shot loudness spreads over 14.0 LU", "sfx/quiet.wav", "sfx/loud.wav")
        self.sound("quiet", [v * 14000 for v in noise])
        self.assertEqual(self.errors(), [])
        self.sound("quiet", [v * 4000 for v in noise], loop=-1)  # loops are levelled by their role
        self.assertEqual(self.errors(), [])
        # A 30-ms tick as strong as the longer sound while it lasts: the ear sums it over a block.
        self.sound("tick", [v * 20000 for v in noise[:662]])
        self.assertOneError("one-shot loudness spreads over 11.4 LU", "sfx/tick.wav", "sfx/loud.wav")

    def test_the_menu_click_is_a_short_soft_tick_under_every_one_shot(self):
        r = random.Random(3)
        noise = [r.uniform(-1, 1) for _ in range(11025)]

        def tick(ms, amplitude):  # a damped 1.7-kHz tone, as the generator's click
            n = int(ms / 1000 * 22050)
            return [amplitude * math.sin(2 * math.pi * 1700 * i / 22050) * math.exp(-i / 220.0) * min(1, (n - i) / 100)
                    for i in range(n)]

        # The 90-ms click of an earlier tree, peaking at -1.1 dBFS and measuring -14.9 LUFS.
        with open(os.path.join(os.path.dirname(__file__), "fixtures", "menu-click-loud.wav"), "rb") as f:
            loud_click = audio.read_wav(f).channels[0]
        game = [v * 8000 for v in noise], [v * 6000 for v in noise]  # -14.2 and -16.7 LUFS
        quiet_game = [v * 1000 for v in noise], [v * 900 for v in noise]  # about -32 LUFS
        cases = [
            ("the earlier click", loud_click, game,
             ["the menu click lasts 90 ms, longer than 40 ms", "the menu click peaks at -1.1 dBFS, above -9 dBFS",
              "the menu click measures -14.9 LUFS; keep it at least 6 LU under sfx/quiet.wav (-16.7 LUFS), the quietest"]),
            ("a tick that lasts too long", tick(60, 3000), game, ["the menu click lasts 60 ms, longer than 40 ms"]),
            ("a soft tick over quiet one-shots", tick(30, 10000), quiet_game, ["the menu click measures -30.6 LUFS"]),
            ("a soft tick 14 LU under the one-shots, outside their spread", tick(30, 10000), game, []),
        ]
        for what, click, (loud, quiet), fragments in cases:
            with self.subTest(what):
                self.sound("loud", loud)
                self.sound("quiet", quiet)
                self.sound("click", click, name="click.sound")
                errors = self.errors()
                self.assertEqual(len(errors), len(fragments), errors)
                for fragment, error in zip(fragments, errors):
                    self.assertIn("sfx/click.wav: " + fragment, error)

    def test_a_sound_must_not_stamp_out_one_event(self):
        r = random.Random(5)
        bursts = [[r.uniform(-1, 1) * 12000 * math.exp(-i / 400.0) for i in range(2205)] for _ in range(4)]
        gap = [0.0] * 4410

        def train(parts):
            return [v for part in parts for v in part + gap]

        cases = [
            ("the same step four times", train([bursts[0]] * 4), "repeats one event 4 times (at 0.00, 0.30, 0.60, 0.90 s)"),
            ("the same shot, fading", train([[v * 0.8 ** k for v in bursts[0]] for k in range(4)]), "repeats one event 4 times"),
            ("four different steps", train(bursts), None),
            ("a note sounded twice among others", train([bursts[0], bursts[1], bursts[0], bursts[2]]), None),
        ]
        for what, samples, fragment in cases:
            with self.subTest(what):
                self.sound("steps", samples, loop=-1)
                if fragment:
                    self.assertOneError("sfx/steps.wav", fragment)
                else:
                    self.assertEqual(self.errors(), [])

    def music(self, left, right, loop=-1):
        """Encodes a stereo fixture as the game's music file, with 3-ms fades at its ends so that
        the encoder's edges do not click at the loop point."""
        wav = os.path.join(self.root, "music.wav")
        n = len(left)
        edges = [min(1.0, i / 66, (n - 1 - i) / 66) for i in range(n)]
        audio.write_wav(wav, [v * g for frame, g in zip(zip(left, right), edges) for v in frame], 22050, channels=2)
        subprocess.run(["oggenc", "-Q", "-o", os.path.join(self.root, "msx", "theme.ogg"), wav], check=True)
        os.remove(wav)
        self.write("msx/theme.json", {"msx": {"musics": [{"name.id": "theme", "loop": loop}]}})

    def test_stereo_music_must_be_wide(self):
        low, high = tone(220, 9000, n=44100), tone(330, 9000, n=44100)
        cases = [
            ("one signal on both sides", low, low, "is stereo in name only"),
            ("nearly centred", [a + 0.05 * b for a, b in zip(low, high)], [a - 0.05 * b for a, b in zip(low, high)],
             "is stereo in name only"),
            ("two voices panned apart", [a + 0.3 * b for a, b in zip(low, high)], [0.3 * a + b for a, b in zip(low, high)], None),
        ]
        for what, left, right, fragment in cases:
            with self.subTest(what):
                self.music(left, right)
                if fragment:
                    self.assertOneError("msx/theme.ogg", fragment)
                else:
                    self.assertEqual(self.errors(), [])

    def test_music_must_carry_on_through_its_loop_point(self):
        left, right = tone(220, 9000, n=44100), tone(330, 9000, n=44100)
        hole, fade = 661, 110  # the last 30 ms silent, after a 5-ms fade
        ramp = [max(0.0, min(1.0, (len(left) - hole - i) / fade)) for i in range(len(left))]
        self.music([v * g for v, g in zip(left, ramp)], [v * g for v, g in zip(right, ramp)])
        self.assertOneError("msx/theme.ogg", "under the music around its loop point")
        self.music([v * g for v, g in zip(left, ramp)], [v * g for v, g in zip(right, ramp)], loop=0)
        self.assertEqual(self.errors(), [])  # played once, its end may fall silent
        self.music(left, right)
        self.assertEqual(self.errors(), [])


class TileReadability(SmallTree):
    """Background tiles must be darker and calmer than the tiles the hero stands on."""

    def tiles(self, wall, block, fitting=None):
        """A wall and a solid block, each a checkerboard of two greys, and a fitting: a grey box
        (x0, y0, x1, y1, grey) on a see-through tile."""
        img = Image.new("RGBA", (60, 20), (0, 0, 0, 0))
        for x0, (low, high) in ((0, wall), (20, block)):
            for y in range(20):
                for x in range(20):
                    v = low if (x + y) % 2 else high
                    img.putpixel((x0 + x, y), (v, v, v, 255))
        if fitting:
            x0, y0, x1, y1, v = fitting
            img.paste((v, v, v, 255), (40 + x0, y0, 40 + x1, y1))
        img.save(os.path.join(self.root, "gfx/game/tiles.png"))
        self.write("gfx/game/tiles.json", {"gfx": {"tilesets": [{
            "name.id": "tiles", "offset": {"x": 0, "y": 0}, "tile.size": {"width": 20, "height": 20},
            "columns": 3, "rows": 1, "colliders": [{"name": "stone", "type": "rectangle", "idxs": [1]}]}]}})

    def test_solid_tiles_stand_out(self):
        cases = [
            ((30, 50), (90, 130), []),
            ((100, 120), (60, 100), ["brightness of 110, not below solid tile 1 (80)"]),
            ((20, 80), (90, 110), ["contrast of 30, not below solid tile 1 (10)"]),
        ]
        for wall, block, fragments in cases:
            with self.subTest(wall=wall, block=block):
                self.tiles(wall, block)
                errors = self.errors()
                self.assertEqual(len(errors), len(fragments), errors)
                for frag, err in zip(fragments, errors):
                    self.assertIn("tiles: background tile 0 has a " + frag, err)

    def test_fittings_are_judged_as_drawn_on_the_wall(self):
        cases = [
            ("a bright screw head", (9, 9, 11, 11, 200), []),
            ("a bright plate over half the tile", (0, 0, 20, 10, 200),
             ["brightness of 120, not below solid tile 1 (110)", "contrast of 80, not below solid tile 1 (20)"]),
        ]
        for what, fitting, fragments in cases:
            with self.subTest(what):
                self.tiles((30, 50), (90, 130), fitting)
                errors = self.errors()
                self.assertEqual(len(errors), len(fragments), errors)
                for frag, err in zip(fragments, errors):
                    self.assertIn("tiles: background tile 2 has a " + frag, err)


class LiftPads(SmallTree):
    """A lift platform's pad shows where the game boards: its columns are the boarding window's."""

    def lift(self, img, **entry):
        img.save(os.path.join(self.root, "gfx/game/lifts.png"))
        e = {"name.id": "lift.up", "collider": {"name": "lift.platform.up", "type": "rectangle"}}
        e.update(entry)
        self.write("gfx/game/lifts.json", {"gfx": {"images": [e]}})

    def test_the_generated_platforms_have_their_pad_on_the_window(self):
        first, last = game_rules.BOARDING
        for kind in sprites.LIFT_SIGNS:
            with self.subTest(lift=kind):
                columns, step = lift_pads.pad_columns(sprites.lift_platform(kind))
                self.assertEqual(columns, list(range(first, last + 1)))
                self.assertGreaterEqual(step, lift_pads.PAD_CONTRAST)

    def test_a_pad_off_the_window_or_unseen_is_named(self):
        good = sprites.lift_platform("up")
        shifted = Image.new("RGBA", (21, 8), (0, 0, 0, 0))
        shifted.alpha_composite(good, (0, 0))
        shifted = shifted.crop((1, 0, 21, 8))  # the picture one column to the left
        wide = good.copy()
        wide.putpixel((game_rules.BOARDING[1] + 1, 0), good.getpixel((game_rules.BOARDING[1], 0)))
        flat = Image.new("RGBA", (20, 8), (94, 94, 106, 255))
        self.lift(good)
        self.assertEqual(self.errors(), [])
        cases = [
            ("shifted", shifted, {}, "its pad covers 6..12 of its cell, but the lift carries him with his middle on 7..13"),
            ("a column wider", wide, {}, "its pad covers 7..14 of its cell"),
            ("anchored off its cell", good, {"anchor": {"x": 2, "y": 0}, "collider": {
                "name": "lift.platform.up", "rectangle": {"offset": {"x": 0, "y": 0}, "size": {"width": 20, "height": 8}}}},
             "its pad covers 5..11 of its cell"),
            ("no pad", flat, {}, "its top row has no pad lighter than the rim by 40"),
        ]
        for what, img, entry, fragment in cases:
            with self.subTest(what):
                self.lift(img, **entry)
                self.assertOneError("lift.up", fragment)


class GlyphLookup(unittest.TestCase):
    """The cells the validator (and the contact sheet) draw must be the cells the engine draws.

    The expected cells are worked out by hand from the loader's fill order: the pairs first, then
    the three block runs, each of which hands most small letters their capital's cell, and last
    U+0140 takes U+013F's cell.
    """

    BLOCKS = {"name.id": "f", "char.size": {"width": 6, "height": 8},
              "letters.pl.offset": {"x": 0, "y": 40}, "small.letters.pl.offset": {"x": 0, "y": 48},
              "letters.utf8c3.offset": {"x": 0, "y": 8}, "letters.utf8c4.offset": {"x": 0, "y": 16},
              "letters.utf8c5.offset": {"x": 0, "y": 24}}
    PAIRS = {"name.id": "g", "char.size": {"width": 6, "height": 8}, "letters.offset": {"x": 6, "y": 0},
             "letters.pl.offset": {"x": 0, "y": 8}, "small.letters.pl.offset": {"x": 0, "y": 16},
             "letters.de.offset": {"x": 0, "y": 24}}

    def test_cells_follow_the_engine_fill_order(self):
        cases = [
            (self.BLOCKS, "\u00e9", (54, 8)),     # e acute: the cell of E acute
            (self.BLOCKS, "\u00ff", (186, 8)),    # y diaeresis: the cell of sharp s, U+00DF
            (self.BLOCKS, "\u0105", (24, 16)),    # a ogonek: the block's A ogonek, not the Polish pair
            (self.BLOCKS, "\u0104", (24, 16)),
            (self.BLOCKS, "\u013a", (342, 16)),   # l acute: the cell of L acute, U+0139
            (self.BLOCKS, "\u0138", (336, 16)),   # kra keeps its own cell
            (self.BLOCKS, "\u0142", (6, 24)),     # l stroke: the cell of L stroke
            (self.BLOCKS, "\u0151", (96, 24)),    # o double acute: the cell of O double acute
            (self.BLOCKS, "\u0149", (54, 24)),    # n apostrophe keeps its own cell
            (self.BLOCKS, "\u0140", (378, 16)),   # l middle dot: U+013F's cell in the other block
            (self.BLOCKS, "\u017e", (366, 24)),   # z caron: the cell of Z caron
            (self.BLOCKS, "\u017f", (378, 24)),   # long s keeps its own cell
            (self.BLOCKS, "\u0178", (336, 24)),   # Y diaeresis is a capital of its own
            (self.PAIRS, "\u0105", (0, 16)),      # without blocks, a ogonek has its own small cell
            (self.PAIRS, "\u017c", (48, 16)),
            (self.PAIRS, "\u00e4", (0, 24)),      # only the German capitals: a diaeresis shares A's
            (self.PAIRS, "\u00df", (24, 24)),
            (self.PAIRS, "a", (6, 0)),            # no small letters: a to z share A to Z
            (self.PAIRS, "\u00e9", (0, 0)),       # undefined: the texture's corner cell
            (self.PAIRS, "\u0140", (0, 0)),
        ]
        for entry, ch, cell in cases:
            with self.subTest(font=entry["name.id"], char="U+%04X" % ord(ch)):
                self.assertEqual(font_cells.engine_cell(font_cells.font_glyphs(entry), ch), cell)

    def test_characters_outside_the_tables_take_no_column(self):
        cells = font_cells.font_glyphs(self.BLOCKS)
        self.assertIsNone(font_cells.engine_cell(cells, "\u00a1"))
        self.assertIsNone(font_cells.engine_cell(cells, "\u201e"))


class CommittedTree(unittest.TestCase):
    def setUp(self):
        self.assets = os.path.join(REPO, "assets")
        if not os.path.isdir(self.assets):
            self.skipTest("no committed asset tree")

    def test_committed_assets_are_valid(self):
        self.assertEqual(validate.validate(self.assets, repo=REPO), [])

    def test_text_characters_without_a_glyph_are_traced_to_the_source(self):
        repo = tempfile.mkdtemp(prefix="assetgen-src-")
        self.addCleanup(shutil.rmtree, repo)
        os.makedirs(os.path.join(repo, "game"))
        with open(os.path.join(repo, "game", "texts.cpp"), "w", encoding="utf-8") as f:
            f.write('const char* ok = "\u0160koda \u00e9t\u00e9";\nconst char* bad = "\u201eQuote\u201c";\n'
                    'const char* town = "L\'Ha\u00ff";\n')
        errors = validate.validate(self.assets, repo=repo)
        self.assertEqual(len(errors), 3, errors)
        self.assertTrue(all(e.startswith("game/texts.cpp:2:") for e in errors[1:]), errors)
        self.assertIn("U+201E", errors[1] + errors[2])
        self.assertTrue(errors[0].startswith("game/texts.cpp:3:"), errors)
        self.assertIn("draws as '\u00df'", errors[0])


if __name__ == "__main__":
    unittest.main()
