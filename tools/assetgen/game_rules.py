"""The figures and names of play that the generator shares with the game: the level is built on
its grid, the movement model moves the hero by its figures, and the checks know its colliders and
layers by these names.

The game keeps the same rules in C++ (game/play/game/game.cpp, game/play/world/bunker_grid.hpp,
game/play/world/scene_names.hpp, game/play/rules/game_status.hpp, game/app/main.cpp) and reads the
status bar's place from the layout the generator writes; tests/test_game_rules.py reads them there
and fails when the two differ, so a change on one side cannot pass unnoticed.
"""

CELL = 20  # side of a tile-grid cell, px

FRAMES_PER_SECOND = 60
FRAME_MS = 1000 // FRAMES_PER_SECOND  # the frame timer sleeps whole ms: 16
WALK = 60  # px/s
FALL = 2 * WALK  # px/s
JUMP_REACH = 3600 // FRAMES_PER_SECOND  # px across
JUMP_HEIGHT = 25  # px
JUMP_MS = 1200
JUMP_COOLDOWN_MS = 200  # after the arc, before the next jump
RIDE_PX = 80  # a lift ride, up or down
RIDE_MS = 1600
# The pixel x remainder, in a cell, from which a lift platform carries the hero (inclusive).
BOARDING = (7, 13)

FOOD_PERIOD_MS = 2000  # food drains one unit in this time
DRINK_PERIOD_MS = 3000
RIFLE_OFF_MS = 20000  # a switcher keeps the rifle off this long
PLAN_PARTS, TEXT_PARTS = 9, 12  # the goal wins only with all of them

# The screen of play: the view on the level, and the status bar over its bottom rows, which hides
# whatever of the level lies behind it.
VIEW = (320, 200)  # px, the game's logical screen
STATUS_BAR = 24  # px, the status bar's height; the level shows above it, rows 0..VIEW[1] - STATUS_BAR - 1

# Collider names the game acts on.
SOLID = {"stone", "ground", "platform"}  # tiles and objects that stop the hero
DOOR = "door"  # stops him while he holds no key
LIFTS = {"lift.platform.up": (True, False), "lift.platform.down": (False, True), "lift.platform.up.down": (True, True)}
SENSORS = {"security.sensor.active.left": "left", "security.sensor.active.right": "right"}
ITEMS = ["plan.part", "text.part", "key", "meat", "coffee", "rifle.switcher", "joystick"]
ROBOT = "robot"

# Layers the game finds by name: the mini-map's two tiles matrices and the lift platforms.
BLACK_AND_OTHERS = "background:black.and.others"
GROUND_STONES_PLATFORMS = "background:ground.stones.platforms"
LIFT_LAYER = "background:lifts"
MINIMAP_LAYERS = [BLACK_AND_OTHERS, GROUND_STONES_PLATFORMS, LIFT_LAYER]
