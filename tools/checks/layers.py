"""Checks the include order of the sources under a tree's engine/ and game/ folders.

The layers, lowest first: engine/core, engine/platform, engine/resources, then engine/scenes,
engine/ui and engine/screens side by side, then game/. A source may include its own layer or a
lower one, never a higher one; so the engine never includes the game. Between any two folders, of
the engine or of the game, the includes must run one way: no folder reaches itself again through
other folders.

Usage: layers.py [ROOT]   (ROOT defaults to the repository). Exit status 1 on any finding.
"""

import os
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:engine|game)/[^"]+)"')
RANKS = {
    "engine/core": 0,
    "engine/platform": 1,
    "engine/resources": 2,
    "engine/scenes": 3,
    "engine/ui": 3,
    "engine/screens": 3,
    "game": 4,
}


def layer_of(path):
    """The layer a file or folder path below the root belongs to, or None outside them all."""
    parts = Path(path).parts
    for length in (2, 1):
        name = "/".join(parts[:length])
        if name in RANKS:
            return name
    return None


def sources(root):
    """Every C++ source below root's engine/ and game/, as paths relative to root."""
    for top in ("engine", "game"):
        for folder, _, files in os.walk(root / top):
            for name in sorted(files):
                if name.endswith((".cpp", ".hpp")):
                    yield (Path(folder) / name).relative_to(root)


def includes(root, source):
    """(line number, included path) of each engine or game include of a source."""
    with open(root / source, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def find_cycle(edges):
    """A list of folders that leads from one back to itself along edges, or None."""
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    upward = []
    edges = {}
    witnesses = {}
    for source in sources(root):
        source_layer = layer_of(source)
        folder = source.parent.as_posix()
        for number, included in includes(root, source):
            included_layer = layer_of(included)
            if source_layer and included_layer and RANKS[included_layer] > RANKS[source_layer]:
                what = "the engine includes the game" if included_layer == "game" else (
                    f"{source_layer} includes {included_layer}, a layer above it")
                upward.append(f"{source}:{number}: {what}: {included}")
            target = Path(included).parent.as_posix()
            if source_layer and included_layer and target != folder:
                edges.setdefault(folder, set()).add(target)
                witnesses.setdefault((folder, target), f"{source}:{number}")

    failed = False
    if upward:
        failed = True
        print("An include runs up a layer:")
        print("\n".join(upward))
    cycle = find_cycle(edges)
    if cycle:
        failed = True
        print("Folders include each other in a circle: " + " -> ".join(cycle))
        for source, target in zip(cycle, cycle[1:]):
            print(f"  {source} -> {target}: {witnesses[(source, target)]}")
    return not failed


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    sys.exit(0 if check(root.resolve()) else 1)


if __name__ == "__main__":
    main()
