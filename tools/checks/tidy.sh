#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over the engine, game and fuzz sources; any finding
# fails. Tests and benchmarks are left to the compiler's warnings (-Werror in the test command's
# builds): clang-tidy over them would cost more than twice the rest.
set -euo pipefail
cd "$(dirname "$0")/../.."

# A configure-only tree with clang's flags (the fuzz build's), which clang-tidy understands; no
# NDEBUG, so the analyzer sees the assertions; no precompiled headers, so every source is checked
# with only what it includes itself.
CC=clang CXX=clang++ cmake -G Ninja -S . -B build/tidy -DCMAKE_BUILD_TYPE=Debug -DTV_PRECOMPILE_HEADERS=OFF \
  -DTV_BUILD_FUZZERS=ON -DTV_BUILD_TESTS=OFF -DTV_BUILD_BENCHMARKS=OFF >/dev/null
exec /usr/bin/python3 tools/checks/tidy.py build/tidy
