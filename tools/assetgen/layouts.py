"""Animator files and the status-bar layout, written from the same tables that drew the sprites."""
from . import game_rules, hero

HUD_GRID = 2
HUD_ICON_X = 72  # icons sit just left of the numbers centred at x 100, 140, 180, 220, 260
HUD_ICON_Y = 188
HUD_PITCH = 40  # the numbers' pitch
HUD_ICON_W = 18


def player_animator():
    return {"animator": {"name.id": "player.animator",
                         "controllers": [{"name.id": c, "resource.ref.id": r} for c, r in hero.controllers()]}}


def hit_animator():
    return {"animator": {"name.id": "hit.animator", "controllers": [{"name.id": "hit", "resource.ref.id": "bullet.hit"}]}}


def main_hud():
    icons = ["hud.icon.food", "hud.icon.drink", "hud.icon.key", "hud.icon.text", "hud.icon.plan"]
    return {"ui": {"name.id": "main.hud", "layer": {
        "grid.definition": {"width": HUD_GRID, "height": HUD_GRID},
        "containers": [
            {"anchor": "top.left", "margin": {"horizontal.g": 0, "vertical.g": (game_rules.VIEW[1] - game_rules.STATUS_BAR) // HUD_GRID},
             "direction": "horizontal", "objects": [{"resource.ref.id": "hud.bar"}]},
            {"anchor": "top.left", "margin": {"horizontal.g": HUD_ICON_X // HUD_GRID, "vertical.g": HUD_ICON_Y // HUD_GRID},
             "direction": "horizontal", "spacing": HUD_PITCH - HUD_ICON_W,
             "objects": [{"resource.ref.id": i} for i in icons]},
        ]}}}


def build(tree):
    tree.json("animators/player.json", player_animator())
    tree.json("animators/hit.json", hit_animator())
    tree.json("ui/main.hud.json", main_hud())
