#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over the engine, game and fuzz sources, one file per
# core at a time; any finding fails. Tests and benchmarks are left to the compiler's warnings
# (-Werror in the test command's builds): clang-tidy over them costs more than twice the rest.
set -euo pipefail
cd "$(dirname "$0")/../.."

# A configure-only tree: clang's flags (the fuzz build's) are the ones clang-tidy understands.
CC=clang CXX=clang++ cmake -G Ninja -S . -B build/tidy -DCMAKE_BUILD_TYPE=Release \
  -DTV_BUILD_FUZZERS=ON -DTV_BUILD_TESTS=OFF -DTV_BUILD_BENCHMARKS=OFF >/dev/null

mapfile -t sources < <(grep -oE '"file": "[^"]+"' build/tidy/compile_commands.json |
  cut -d'"' -f4 | grep -E "^$PWD/(engine|game|fuzz)/" | sort -u)

tidy_one() {
  local output
  if output=$(clang-tidy -p build/tidy --quiet "$1" 2>&1); then
    return 0
  fi
  grep -vE '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' <<<"$output" || true
  return 1
}
export -f tidy_one

if ! printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'tidy_one "$1"' _; then
  echo "tidy: findings above (fix them, or suppress one with a NOLINT(check) comment saying why)"
  exit 1
fi
echo "tidy: ${#sources[@]} sources clean"
