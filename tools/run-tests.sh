#!/usr/bin/env bash
# Sets up, builds and runs every check: formatting, the test suite in a normal build and
# under the address and undefined-behaviour sanitizers, and the checks in tools/checks/.
# Compiler warnings fail the test command's builds (a player's own build only reports them).
#
# The builds keep every core busy; the suites, the benchmarks and the checks that only read the
# source tree spend much of their time waiting (on SDL's audio thread, on child programs, on
# Python), so they run beside the next build instead of after it. A stage that runs beside
# another writes to build/test-command/<stage>.log, shown when it is joined.
#
# Interrupted (Ctrl-C, SIGINT) or terminated (SIGTERM), the command ends every stage still
# running, with all it started, and exits with 130 or 143; its table then ends in FAILED.
set -euo pipefail
cd "$(dirname "$0")/.."

# Whether every stage passed: set only just before the command says so, so that any other end,
# a failure or a signal, shows as FAILED in the table.
passed=false
# The exit status a signal asked for, and whether the closing table is being written.
signalled=""
in_summary=""
declare -A beside=()

# Whether any process of these process groups still runs (an ended one not yet reaped does not).
# It reads /proc itself: a minimal system has no ps.
running_in() {
  local stat line state group
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    # After the command's name: state, parent, process group, ...
    line=${line##*) }
    state=${line%% *}
    line=${line#* * }
    group=${line%% *}
    [[ $state != Z && " $* " == *" $group "* ]] && return 0
  done
  return 1
}

# Ends every stage still running and all it started, without waiting for their work: each stage is
# a process group of its own (start_job), which gets TERM, and KILL if any of it still runs ten
# seconds later. Returns once they have ended, so that none writes into $times after it is gone.
end_stages() {
  local groups pid deadline=$((SECONDS + 10))
  groups=$(jobs -p)
  beside=()
  [[ -n $groups ]] || return 0
  for pid in $groups; do
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  # shellcheck disable=SC2086 # one argument per group
  while running_in $groups && ((SECONDS < deadline)); do
    sleep 0.25
  done
  for pid in $groups; do
    kill -KILL -- "-$pid" 2>/dev/null || true
  done
  wait || true
}

# On INT or TERM: ends the stages and exits with the signal's status, the EXIT trap writing the
# table. A signal that comes while the table is written (after a failure, as it waits for the
# stages beside) ends those stages, and the command exits with its status once the table is done.
# A second signal is ignored: it must not cut the clean-up short.
on_signal() {
  trap '' INT TERM
  signalled=$1
  echo "== $2: ending the stages still running"
  end_stages
  [[ -n $in_summary ]] || exit "$signalled"
}
trap 'on_signal 130 interrupted' INT
trap 'on_signal 143 terminated' TERM

bash tools/setup.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
logs=build/test-command
rm -rf "$logs"
mkdir -p "$logs"
times=$(mktemp -d)
started=$EPOCHREALTIME
tick=$(getconf CLK_TCK)

# Seconds from a start ($EPOCHREALTIME) until now.
since() {
  awk -v start="$1" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.0f", end - start }'
}

# Runs a stage's commands and times them: wall time, and the CPU time (user and system) of the
# commands, which is what the stage costs on a machine with fewer cores. The commands run in a
# subshell that reads what its children used as it ends, so a stage that runs beside another is
# charged only its own time. Each stage adds a row to the table that closes the run.
stage() {
  local name=$1 start=$EPOCHREALTIME cpu status ticks
  shift
  cpu=$(mktemp -p "$times")
  echo "== $name"
  set +e
  (
    set -e
    trap 'read -ra used </proc/$BASHPID/stat
      echo $((used[13] + used[14] + used[15] + used[16])) >"$cpu"' EXIT
    "$@"
  )
  status=$?
  set -e
  ticks=$(cat "$cpu")
  printf '%-36s %6ss %6ss  %s\n' "$name" "$(since "$start")" \
    "$(((${ticks:-0} + tick / 2) / tick))" "$([[ $status -eq 0 ]] && echo passed || echo FAILED)" \
    >>"$times/rows"
  return "$status"
}

# Starts a command as a job in a process group of its own, so that a signal's clean-up reaches
# all it starts (job control is on only while it starts); the job reads nothing from the terminal.
start_job() {
  set -m
  "$@" </dev/null &
  set +m
}

# Runs a stage and waits for it. It runs as a job, as the stages beside it do, so that a signal is
# acted on at once instead of when the stage ends, and ends the stage too.
run_stage() {
  local status=0
  start_job stage "$@"
  wait "$!" || status=$?
  return "$status"
}

# Starts a stage beside what follows; its output goes to its log. The name is the log's name.
start_beside() {
  local name=$1
  start_job stage "$@" >"$logs/${name//\//_}.log" 2>&1
  beside[$name]=$!
}

# Waits for a stage started beside the others, shows its output and fails if it failed.
join_beside() {
  local name=$1 status=0
  wait "${beside[$name]}" || status=$?
  unset "beside[$name]"
  cat "$logs/${name//\//_}.log"
  return "$status"
}

# The closing table, passed or failed; after a failure, stages still running beside the failed
# one are waited for and shown first (after a signal they have been ended instead).
summary() {
  local name used
  in_summary=1
  for name in "${!beside[@]}"; do
    [[ -z ${beside[$name]:-} ]] || join_beside "$name" || true
  done
  read -ra used </proc/$$/stat
  echo
  echo "Time per stage (the CPU time is what the stage costs on one core):"
  printf '%-36s %7s %7s\n' "stage" "wall" "CPU"
  cat "$times/rows" 2>/dev/null || true
  printf '%-36s %6ss %6ss  %s\n' "whole command, stages side by side" "$(since "$started")" \
    "$(((used[13] + used[14] + used[15] + used[16] + tick / 2) / tick))" \
    "$([[ $passed == true && -z $signalled ]] && echo passed || echo FAILED)"
  rm -rf "$times"
  [[ -z $signalled ]] || exit "$signalled"
}
trap summary EXIT

# Both suites run as this many processes side by side (GoogleTest shards) instead of one per test:
# starting a process per test cost more than the tests themselves, and an ASan process costs a
# third of a second and over a hundred megabytes just to start. The count is fixed, not the
# machine's cores, so every machine runs the same tests together in one process.
shards=8

# Each shard writes a report of the tests it ran; together they must hold every test of the
# program exactly once, so a shard that ran nothing or a test run twice fails the stage.
every_test_once() {
  /usr/bin/python3 tools/checks/every_test_once.py "$1"
}

release_build() {
  cmake -G Ninja -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTV_WARNINGS_AS_ERRORS=ON \
    -DTV_TEST_SHARDS="$shards" >/dev/null
  cmake --build build/release -j "$jobs"
}

release_suite() {
  rm -rf build/release/tests/shards
  ctest --test-dir build/release --output-on-failure -j "$jobs"
  every_test_once build/release
}

# Each benchmark runs once, for the least time the library allows, so that one that aborts or
# reports an error (an allocation where none may be, a broken fixture) fails here instead of
# waiting for someone to run it by hand. Its figures mean nothing on a busy machine.
benchmarks_once() {
  if ! build/release/bench/tiber_bench --benchmark_min_time=0.000001 \
    >build/release/benchmarks-once.txt 2>&1; then
    cat build/release/benchmarks-once.txt
    return 1
  fi
}

# The sanitizer build is clang's: unoptimised and instrumented, with precompiled headers and line
# tables only (reports keep file and line), it costs a quarter of what g++ takes for the same
# build, whose precompiled headers are slow to load. The release build is g++'s, so every source
# meets both compilers' warnings; the release build keeps no precompiled headers (see
# TV_PRECOMPILE_HEADERS).
sanitizer_build() {
  # A tree made by another compiler would be made again without the options below: start afresh.
  if [[ -f build/sanitize/CMakeCache.txt ]] &&
    ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build/sanitize/CMakeCache.txt; then
    rm -rf build/sanitize
  fi
  cmake -G Ninja -S . -B build/sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DTV_SANITIZE=ON -DTV_BUILD_BENCHMARKS=OFF -DTV_WARNINGS_AS_ERRORS=ON \
    -DTV_TEST_SHARDS="$shards" -DTV_PRECOMPILE_HEADERS=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
  cmake --build build/sanitize -j "$jobs"
}

sanitizer_suite() {
  rm -rf build/sanitize/tests/shards
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
  every_test_once build/sanitize
}

# Checks in tools/checks/ that only read the source tree run beside the builds; the valgrind
# check needs the release suite's program and runs beside the sanitizer build; clang-tidy runs
# beside the sanitizer suite. Every other check runs on its own at the end: the fuzzers' time is
# wall time, and work beside them would take from their runs.
light_checks=(tools/checks/assets.sh tools/checks/layers.sh)
after_release=(tools/checks/valgrind.sh)
beside_sanitizer_suite=(tools/checks/tidy.sh)

run_stage "formatting" bash tools/check-format.sh
for check in "${light_checks[@]}"; do
  start_beside "$check" bash "$check"
done
run_stage "release build" release_build

start_beside "release suite" release_suite
start_beside "every benchmark once" benchmarks_once
for check in "${after_release[@]}"; do
  start_beside "$check" bash "$check"
done
run_stage "sanitizer build" sanitizer_build
join_beside "release suite"
join_beside "every benchmark once"
for check in "${after_release[@]}"; do
  join_beside "$check"
done

start_beside "sanitizer suite" sanitizer_suite
for check in "${beside_sanitizer_suite[@]}"; do
  run_stage "$check" bash "$check"
done
join_beside "sanitizer suite"
for check in "${light_checks[@]}"; do
  join_beside "$check"
done

# Checks that arrive with their own tooling plug in here.
for extra in tools/checks/*.sh; do
  [[ -e "$extra" ]] || continue
  [[ " ${light_checks[*]} ${after_release[*]} ${beside_sanitizer_suite[*]} " == *" $extra "* ]] &&
    continue
  run_stage "$extra" bash "$extra"
done
passed=true
echo "== all passed"
