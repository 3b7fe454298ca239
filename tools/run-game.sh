#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -G Ninja -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target tiber-varnek
exec build/release/tiber-varnek "$@"
