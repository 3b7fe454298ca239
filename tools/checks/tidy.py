"""Runs clang-tidy over the engine, game and fuzz sources of a build's compile_commands.json, one
file per core at a time, prints every finding and exits 1 if there is any.

A source that was clean is not analysed again while every byte it reads (itself and all its
headers), its compile command, .clang-tidy and the clang-tidy version stay the same: the result
could not differ, and a repeated run of the test command then costs what the incremental builds
cost.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCOPE = re.compile(re.escape(str(ROOT)) + r"/(engine|game|fuzz)/")
NOISE = re.compile(r"^\d+ (warnings?|errors?)( and \d+ errors?)? generated\.$")


def inputs(entry):
    """Every file the source reads, itself and all its headers; None if the compiler fails."""
    args = shlex.split(entry["command"])
    output = args.index("-o")
    del args[output : output + 2]
    args = [arg for arg in args if arg != "-c"] + ["-M"]
    result = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    return result.stdout.replace("\\\n", " ").split(":", 1)[1].split()


def check(entry, build, stamps, common):
    files = inputs(entry)
    stamp = None
    if files is not None:
        digest = hashlib.sha256(common)
        digest.update(entry["command"].encode())
        for name in files:
            digest.update(name.encode())
            digest.update(Path(entry["directory"], name).read_bytes())
        stamp = stamps / digest.hexdigest()
        if stamp.exists():
            return True, ""
    result = subprocess.run(["clang-tidy", "-p", str(build), "--quiet", entry["file"]],
                            capture_output=True, text=True)
    if result.returncode == 0:
        if stamp is not None:
            stamp.touch()
        return False, ""
    lines = (result.stdout + result.stderr).splitlines()
    report = "\n".join(line for line in lines if not NOISE.match(line))
    return False, report or entry["file"] + ": clang-tidy failed"


def main():
    build = ROOT / sys.argv[1]
    stamps = build / "tidy-clean"
    stamps.mkdir(exist_ok=True)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    common = version + (ROOT / ".clang-tidy").read_bytes()
    entries = json.loads((build / "compile_commands.json").read_text())
    entries = [entry for entry in entries if SCOPE.match(entry["file"])]
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        results = list(pool.map(lambda entry: check(entry, build, stamps, common), entries))
    reports = [report for _, report in results if report]
    for report in reports:
        print(report)
    if reports:
        print("tidy: findings above (fix them, or suppress one with a NOLINT(check) comment "
              "saying why)")
        return 1
    unchanged = sum(1 for skipped, _ in results if skipped)
    print(f"tidy: {len(entries)} sources clean ({unchanged} unchanged since a clean run)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
