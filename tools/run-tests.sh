#!/usr/bin/env bash
# Sets up, builds and runs every check: formatting, the test suite in a normal build and
# under the address and undefined-behaviour sanitizers, and the checks in tools/checks/.
# Compiler warnings fail the test command's builds (a player's own build only reports them).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/check-format.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Each stage line tells the wall time so far and the CPU time (user and system) used so far by the
# commands run, which is what the test command costs on a machine with fewer cores.
stage() {
  local stat
  read -ra stat </proc/$$/stat
  echo "== $1 (${SECONDS}s; CPU $(((stat[15] + stat[16]) / 100))s)"
}

stage "release build and suite"
cmake -G Ninja -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTV_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# Each benchmark runs once, for the least time the library allows, so that one that aborts or
# reports an error (an allocation where none may be, a broken fixture) fails here instead of
# waiting for someone to run it by hand. Its figures mean nothing on a busy machine.
stage "every benchmark once"
if ! build/release/bench/tiber_bench --benchmark_min_time=0.000001 >build/release/benchmarks-once.txt 2>&1; then
  cat build/release/benchmarks-once.txt
  exit 1
fi

# The suite runs as eight processes side by side instead of one per test: an ASan process costs a
# third of a second and over a hundred megabytes just to start. The count is fixed, not the
# machine's cores, so every machine runs the same tests together in one process.
# Precompiled headers and line tables only (reports keep file and line) make the build a third
# cheaper; the release build keeps neither (see TV_PRECOMPILE_HEADERS).
stage "sanitizer build and suite"
cmake -G Ninja -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTV_SANITIZE=ON -DTV_BUILD_BENCHMARKS=OFF \
  -DTV_WARNINGS_AS_ERRORS=ON -DTV_TEST_SHARDS=8 -DTV_PRECOMPILE_HEADERS=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# Checks that arrive with their own tooling plug in here.
for extra in tools/checks/*.sh; do
  [[ -e "$extra" ]] || continue
  stage "$extra"
  bash "$extra"
done
stage "all passed"
