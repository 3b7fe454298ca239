#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments are passed on to it. The game has a build tree
# of its own: the test command's release tree treats compiler warnings as errors, and a newer
# compiler's new warning must not keep a player from building the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -G Ninja -S . -B build/game -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/game -j "$(nproc)" --target tiber-varnek
exec build/game/tiber-varnek "$@"
