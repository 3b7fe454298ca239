#!/usr/bin/env bash
# Line and branch coverage of the engine and the game by the test suite, per folder. Run by hand:
# it builds the suite with gcov's counters in a build tree of its own (build/coverage), runs it
# one process per test and sums gcovr's per-file figures by folder.
# Branches that only throw or that the compiler made unreachable are left out of the branch
# figure: every checked std::string or container call has them, and they would drown the rest.
# Usage: [JOBS=N] tools/coverage.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/coverage}

if ! command -v gcovr >/dev/null; then
  sudo=$([[ $(id -u) -eq 0 ]] || echo sudo)
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq gcovr >/dev/null
fi

# The machine is shared: half its cores unless JOBS says otherwise.
jobs=${JOBS:-$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))}
# The programs hold and export gcov's dump so that the library below can reach it.
cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTV_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="--coverage" \
  -DCMAKE_EXE_LINKER_FLAGS="--coverage -Wl,--undefined=__gcov_dump,--export-dynamic-symbol=__gcov_dump" >/dev/null
cmake --build "$build" -j "$jobs"
# Tests that run their case in a forked copy of the test process leave it with _exit, which
# skips gcov's exit handler: without this the error paths they cover would read as never run.
# A copy that became another user or limits its file sizes keeps its counts to itself: gcov
# would complain on the standard error the test compares, or leave a cut-off counts file.
exit_dumps="$(cd "$build" && pwd)/exit-dumps-counts.so"
cc -shared -fPIC -O2 -o "$exit_dumps" -x c - <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

static uid_t starting_user;

__attribute__((constructor)) static void remember_user(void) { starting_user = geteuid(); }

void _exit(int status) {
    void (*dump)(void) = (void (*)(void))dlsym(RTLD_DEFAULT, "__gcov_dump");
    struct rlimit file_size;
    if (dump != NULL && geteuid() == starting_user &&
        getrlimit(RLIMIT_FSIZE, &file_size) == 0 && file_size.rlim_cur == RLIM_INFINITY) {
        // The copy's work is done; its time limit was not meant for writing counts.
        alarm(0);
        dump();
    }
    syscall(SYS_exit_group, status);
    __builtin_unreachable();
}

void _Exit(int status) { _exit(status); }
C
# Counts from an earlier run would add to this one's.
find "$build" -name '*.gcda' -delete
# A run under a file-size limit or as another user cannot write its counts; gcov's complaint
# would land in the standard error the test compares, so it goes to a log anyone may write.
gcov_errors="$(cd "$build" && pwd)/gcov-errors.log"
: >"$gcov_errors"
chmod a+w "$gcov_errors"
LD_PRELOAD=$exit_dumps GCOV_ERROR_FILE=$gcov_errors SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ctest --test-dir "$build" -j "$jobs" \
  --output-on-failure >"$build/coverage-tests.log" 2>&1 || {
  tail -n 30 "$build/coverage-tests.log"
  echo "coverage: the suite failed; figures below count the tests that ran"
}

if [[ -s $gcov_errors ]]; then
  echo "coverage: some runs could not write their counts, see $gcov_errors"
fi

# The tree's top CMakeFiles/<version> holds CMake's compiler probe, built with the flags above
# but never run and with no source left to read. Rows of a text table ({Language, "text"},)
# only carry the clean-up code of a failed start: gcov gives their work to the block's first
# line, so they would read as never run however often the table is read.
summary="$build/coverage-summary.json"
table_rows='\s*\{\w+, ".*"\},?\s*$'
gcovr --root . --object-directory "$build" --filter 'engine/' --filter 'game/' \
  --exclude-directories "$build/CMakeFiles/[0-9.]+\$" --exclude-lines-by-pattern "$table_rows" \
  --exclude-throw-branches --exclude-unreachable-branches -j "$jobs" \
  --json-summary "$summary" "$build" >/dev/null

/usr/bin/python3 - "$summary" <<'EOF'
import json, sys
from collections import defaultdict
from pathlib import PurePosixPath

totals = defaultdict(lambda: [0, 0, 0, 0])
for entry in json.load(open(sys.argv[1]))["files"]:
    folder = str(PurePosixPath(entry["filename"]).parent)
    for key in (folder, "all"):
        sums = totals[key]
        sums[0] += entry["line_covered"]
        sums[1] += entry["line_total"]
        sums[2] += entry["branch_covered"]
        sums[3] += entry["branch_total"]

def share(covered, total):
    return f"{100 * covered / total:5.1f}%" if total else "    -"

print(f"{'folder':34} {'lines':>17} {'branches':>17}")
for folder in sorted(totals, key=lambda name: (name == "all", name)):
    lines, line_total, branches, branch_total = totals[folder]
    print(f"{folder:34} {share(lines, line_total)} {lines:5}/{line_total:<5} "
          f"{share(branches, branch_total)} {branches:5}/{branch_total:<5}")
EOF
echo "coverage: per-file detail: gcovr --root . --object-directory $build --filter engine/ \
--filter game/ --exclude-directories '$build/CMakeFiles/[0-9.]+\$' \
--exclude-lines-by-pattern '$table_rows' --exclude-throw-branches \
--exclude-unreachable-branches --html-details $build/coverage.html $build"
