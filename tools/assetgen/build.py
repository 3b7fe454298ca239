"""Runs every drawer in a fixed order and returns the complete in-memory tree."""
from . import flags, fonts, hero, layouts, level, music, screens, sfx, sprites, tiles
from .output import Tree

# Scanned folders that must exist even while empty; a .keep file matches none of the loader's patterns.
FOLDERS = ["sfx", "msx", "gfx", "gfx/flags", "gfx/font", "gfx/game", "gfx/game/compounds", "scenes", "scenes/prefabs", "animators", "ui"]


def generate():
    tree = Tree()
    for module in (fonts, hero, sprites, tiles, flags, screens, layouts, level, sfx, music):
        module.build(tree)
    present = {rel.rsplit("/", 1)[0] for rel in tree.files}
    for folder in FOLDERS:
        if folder not in present:
            tree.put(folder + "/.keep", b"")
    return tree
