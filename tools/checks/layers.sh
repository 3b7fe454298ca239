#!/usr/bin/env bash
# Fails when an include runs up the layers (engine/core, engine/platform, engine/resources, then
# engine/scenes, engine/ui and engine/screens, then game/), so also when the engine includes the
# game, or when any folders, of the engine or of the game, include each other in a circle
# (tools/checks/layers.py).
# Before it checks the tree it proves it would notice: in a scratch copy it plants each kind of
# wrong include and must fail on each, naming it, while the copy as it is passes.
set -euo pipefail
cd "$(dirname "$0")/../.."
check=tools/checks/layers.py

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the check on a fresh copy with one line added to one file; it must fail and say why.
expect_caught() {
  local file=$1 line=$2 reason=$3 copy output
  copy=$(mktemp -d -p "$scratch")
  cp -r engine game "$copy/"
  printf '%s\n' "$line" >>"$copy/$file"
  if output=$(/usr/bin/python3 "$check" "$copy"); then
    echo "layers: the check let through $line in $file"
    exit 1
  fi
  if ! grep -qF "$reason" <<<"$output"; then
    echo "layers: $line in $file failed the check, but not as \"$reason\":"
    echo "$output"
    exit 1
  fi
}

copy=$(mktemp -d -p "$scratch")
cp -r engine game "$copy/"
if ! output=$(/usr/bin/python3 "$check" "$copy"); then
  echo "layers: a plain copy of the tree fails the check:"
  echo "$output"
  exit 1
fi
expect_caught engine/core/geometry/size.hpp '#include "engine/platform/render/window_scope.hpp"' \
  "engine/core includes engine/platform, a layer above it"
expect_caught engine/resources/object.hpp '#include "engine/scenes/scene/scene.hpp"' \
  "engine/resources includes engine/scenes, a layer above it"
expect_caught engine/screens/pause.cpp '#include "game/play/rules/game_status.hpp"' \
  "the engine includes the game"
expect_caught game/play/rules/game_status.cpp '#include "game/app/app_core.hpp"' \
  "Folders include each other in a circle"
expect_caught engine/scenes/objects/object.cpp '#include "engine/scenes/modifiers/position_modifier.hpp"' \
  "Folders include each other in a circle: engine/scenes/modifiers -> engine/scenes/objects -> engine/scenes/modifiers"

/usr/bin/python3 "$check" .
echo "layers: every include runs down the layers, none from the engine into the game, no circle between folders"
