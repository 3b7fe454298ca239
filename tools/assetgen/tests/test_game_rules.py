"""The generator's copy of the game's rules (game_rules, and the tile indices of tiles and level)
against the game's own, read from its C++ sources: a figure or a name changed on one side only
fails here, before a level built or proved on the old one reaches a player."""
import glob
import json
import os
import re
import unittest

from assetgen import game_rules, level, tiles

REPO = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
GAME = "game/play/game/game.cpp"
GRID = "game/play/world/bunker_grid.hpp"
NAMES = "game/play/world/scene_names.hpp"
STATUS = "game/play/rules/game_status.hpp"
MAIN = "game/app/main.cpp"


def source(rel):
    with open(os.path.join(REPO, rel), encoding="utf-8") as f:
        return f.read()


def numbers(rel):
    """Every constant of a source given as a plain number: `constexpr int kName = 60;`, `float
    kName = 2.0F;` or a member's default `std::uint64_t name = 20000;`."""
    found = {}
    for name, value in re.findall(r"\b(\w+)\s*=\s*(-?\d+(?:\.\d+)?)[FfUu]?;", source(rel)):
        found[name] = float(value) if "." in value else int(value)
    return found


def arrays(rel):
    """Every `constexpr std::array kName{...}` of integers."""
    return {name: [int(v) for v in body.split(",")]
            for name, body in re.findall(r"constexpr std::array (\w+)\{([^}]*)\}", source(rel))}


def strings(rel):
    """The string constants of each namespace: {namespace: {name: text}}."""
    found = {}
    for space, body in re.findall(r"namespace (\w+) \{(.*?)\n\}", source(rel), re.S):
        found[space] = dict(re.findall(r'constexpr const char\* (\w+) = "([^"]*)";', body))
    return found


class FiguresTest(unittest.TestCase):
    def test_the_movement_model_moves_by_the_games_figures(self):
        game, grid, status = numbers(GAME), numbers(GRID), numbers(STATUS)
        fps = game["kFramesPerSecond"]
        cases = [
            ("frame rate", fps, game_rules.FRAMES_PER_SECOND),
            ("frame in whole ms", 1000 // fps, game_rules.FRAME_MS),
            ("walking speed", game["kWalkSpeed"], game_rules.WALK),
            ("falling speed", game["kFallFactor"] * game["kWalkSpeed"], game_rules.FALL),
            ("jump reach", game["kJumpReachPixelFrames"] // fps, game_rules.JUMP_REACH),
            ("jump height", game["kJumpHeight"], game_rules.JUMP_HEIGHT),
            ("jump duration", game["kJumpDuration"], game_rules.JUMP_MS),
            ("jump cooldown", game["kJumpCooldown"], game_rules.JUMP_COOLDOWN_MS),
            ("lift ride distance", game["kLiftRidePixels"], game_rules.RIDE_PX),
            ("lift ride duration", game["kLiftRideMs"], game_rules.RIDE_MS),
            ("food period", game["kFoodPeriodMs"], game_rules.FOOD_PERIOD_MS),
            ("drink period", game["kDrinkPeriodMs"], game_rules.DRINK_PERIOD_MS),
            ("rifle switched off", status["rifleOffDuration"], game_rules.RIFLE_OFF_MS),
            ("plan parts the goal asks for", status["kPlanParts"], game_rules.PLAN_PARTS),
            ("text parts the goal asks for", status["kTextParts"], game_rules.TEXT_PARTS),
            ("grid cell", grid["kCellPixels"], game_rules.CELL),
            ("boarding window", (grid["kBoardingFirstPixel"], grid["kBoardingLastPixel"]), game_rules.BOARDING),
            ("screen", (numbers(MAIN)["kLogicalWidth"], numbers(MAIN)["kLogicalHeight"]), game_rules.VIEW),
        ]
        for what, in_game, in_generator in cases:
            with self.subTest(what):
                self.assertEqual(in_game, in_generator, "%s: the game has %s, the generator %s" % (what, in_game, in_generator))

    def test_the_level_draws_each_surface_from_the_mini_maps_indices(self):
        game = arrays(GRID)
        roles = {role: set(i for pieces in level.TILES[role].values() for i in pieces) for role in level.TILES}
        cases = [
            ("mass", "kMassTiles", tiles.MASS, roles["mass"]),
            # A floor may be drawn with any ground tile; the one that colours its cell on the map
            # lies under it (level.tile_matrices), so the game's floor set is the markers.
            ("floor", "kFloorTiles", tiles.FLOOR_MARKERS, roles["floor"] & set(tiles.FLOOR_MARKERS)),
            ("stone", "kStoneTiles", tiles.STONE, roles["stone"]),
            ("platforms", "kPlatformTiles", tiles.PLATFORM, roles["girder"] | roles["planks"]),
        ]
        for what, name, drawn, placed in cases:
            with self.subTest(what):
                self.assertEqual(set(game[name]), set(drawn), "the tile set's %s tiles" % what)
                self.assertEqual(set(game[name]), placed, "the level's %s tiles" % what)


    def test_the_status_bar_covers_the_screen_below_the_level_it_shows(self):
        """The checks take the rows of the screen under the status bar as hidden: the layout the
        game draws it from must put it there, and its picture fill them."""
        with open(os.path.join(REPO, "assets", "ui", "main.hud.json"), encoding="utf-8") as f:
            hud = json.load(f)["ui"]["layer"]
        bar = next(c for c in hud["containers"] if c["objects"] == [{"resource.ref.id": "hud.bar"}])
        top = bar["margin"]["vertical.g"] * hud["grid.definition"]["height"]
        with open(os.path.join(REPO, "assets", "gfx", "game", "hud.png"), "rb") as f:
            height = int.from_bytes(f.read(24)[20:24], "big")  # the PNG header's height
        self.assertEqual((bar["anchor"], top, height), ("top.left", game_rules.VIEW[1] - game_rules.STATUS_BAR, game_rules.STATUS_BAR))


class NamesTest(unittest.TestCase):
    def setUp(self):
        names = strings(NAMES)
        self.collider, self.layer = names["ColliderName"], names["LayerName"]

    def game(self, *constants):
        return {self.collider[c] for c in constants}

    def test_the_generator_knows_the_colliders_by_the_games_names(self):
        lifts = game_rules.LIFTS
        cases = [
            ("solid", self.game("kStone", "kPlatform", "kGround"), game_rules.SOLID),
            ("door", self.game("kDoor"), {game_rules.DOOR}),
            ("lifts going up", self.game("kLiftUp", "kLiftUpDown"), {n for n, (up, _) in lifts.items() if up}),
            ("lifts going down", self.game("kLiftDown", "kLiftUpDown"), {n for n, (_, down) in lifts.items() if down}),
            ("sensor shooting from the left", self.game("kSensorLeft"), {n for n, s in game_rules.SENSORS.items() if s == "left"}),
            ("sensor shooting from the right", self.game("kSensorRight"), {n for n, s in game_rules.SENSORS.items() if s == "right"}),
            ("items", self.game("kPlanPart", "kTextPart", "kKey", "kRifleSwitcher", "kJoystick", "kMeat", "kCoffee"),
             set(game_rules.ITEMS)),
            ("robot", self.game("kRobot"), {game_rules.ROBOT}),
        ]
        for what, in_game, in_generator in cases:
            with self.subTest(what):
                self.assertEqual(in_game, in_generator)
        self.assertEqual(set().union(*(c[1] for c in cases)), set(self.collider.values()), "a game name no case compares")

    def test_the_generator_names_the_layers_as_the_game_finds_them(self):
        self.assertEqual([self.layer["kBlackAndOthers"], self.layer["kGroundStonesPlatforms"], self.layer["kLifts"]],
                         game_rules.MINIMAP_LAYERS)

    def test_the_committed_tree_gives_every_name_the_game_acts_on(self):
        colliders, layers = set(), set()

        def walk(value, key=None):
            if isinstance(value, dict):
                if key in ("collider", "colliders") and isinstance(value.get("name"), str):
                    colliders.add(value["name"])
                for k, v in value.items():
                    walk(v, k if k in ("collider", "colliders") else None)
            elif isinstance(value, list):
                for v in value:
                    walk(v, key)

        for path in glob.glob(os.path.join(REPO, "assets", "**", "*.json"), recursive=True):
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            walk(doc)
            scene = doc.get("scene") if isinstance(doc, dict) else None
            if isinstance(scene, dict):
                for group in ("backgrounds", "foregrounds"):
                    layers.update(layer.get("name.id") for layer in scene.get(group) or [])
        self.assertLessEqual(set(self.collider.values()), colliders)
        self.assertLessEqual(set(self.layer.values()), layers)


if __name__ == "__main__":
    unittest.main()
