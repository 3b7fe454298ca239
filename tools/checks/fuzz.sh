#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time from its seed corpus.
# A crash, a leak, a hang or runaway memory fails the check.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-30}
jobs=$(nproc)
# Line tables are all a crash report needs; with precompiled headers they make the build 40% cheaper.
CC=clang CXX=clang++ cmake -G Ninja -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" -DTV_PRECOMPILE_HEADERS=ON \
  -DTV_BUILD_FUZZERS=ON -DTV_BUILD_TESTS=OFF -DTV_BUILD_BENCHMARKS=OFF -DTV_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/fuzz -j "$jobs"

root=$PWD
pids=()
names=()
works=()
# The scratch folders go however the check ends, also when the test command is interrupted.
trap 'rm -rf "${works[@]}"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for exe in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$exe" _fuzz)
  # Each target runs in a scratch folder of its own and is handed its corpus by a relative path,
  # as a developer starting it by hand would: a target must never lose its corpus that way.
  work=$(mktemp -d)
  mkdir "$work/corpus"
  cp -r "fuzz/corpus/$name/." "$work/corpus/" 2>/dev/null || true
  log="$root/build/fuzz/$name.log"
  (cd "$work" && "$root/$exe" corpus -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1) >"$log" 2>&1 &
  pids+=($!)
  names+=("$name")
  works+=("$work")
done

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -m1 -E 'stat::number_of_executed_units' "build/fuzz/${names[$i]}.log" | awk '{print $2}') runs, clean"
  else
    echo "fuzz ${names[$i]}: FAILED"
    tail -n 40 "build/fuzz/${names[$i]}.log"
    failed=1
  fi
done
exit $failed
