"""Runs clang-tidy over the engine, game and fuzz sources of a build's compile_commands.json, one
file per core at a time, prints every finding and exits 1 if there is any.

A source that was clean is not analysed again while every byte it read (itself and all its
headers), its compile command, .clang-tidy and the clang-tidy version stay the same: the result
could not differ, and a repeated run of the test command then costs what the incremental builds
cost. The files a source reads are listed by clang-tidy's own parse (the compiler's -H), so no
source is preprocessed a second time to find them.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCOPE = re.compile(re.escape(str(ROOT)) + r"/(engine|game|fuzz)/")
NOISE = re.compile(r"^\d+ (warnings?|errors?)( and \d+ errors?)? generated\.$")
# A line of -H: dots for the depth, a space, the file entered.
INCLUDED = re.compile(r"^\.+ (.+)$")


def digest_of(entry, files, common):
    """The hash of everything a clean result depends on; None when a file it read is gone."""
    digest = hashlib.sha256(common)
    digest.update(entry["command"].encode())
    for name in files:
        path = Path(entry["directory"], name)
        if not path.is_file():
            return None
        digest.update(name.encode())
        digest.update(path.read_bytes())
    return digest.hexdigest()


def check(entry, build, stamps, common):
    # One record per source and compile command: the files it read and their hash when clean.
    record = stamps / (hashlib.sha256((entry["file"] + "\0" + entry["command"]).encode())
                       .hexdigest() + ".json")
    if record.exists():
        known = json.loads(record.read_text())
        if digest_of(entry, known["files"], common) == known["digest"]:
            return True, ""
    result = subprocess.run(["clang-tidy", "-p", str(build), "--quiet", "--extra-arg=-H",
                             entry["file"]], capture_output=True, text=True)
    files = [entry["file"]]
    lines = []
    for line in result.stderr.splitlines():
        included = INCLUDED.match(line)
        if included:
            files.append(included.group(1))
        else:
            lines.append(line)
    if result.returncode == 0:
        files = sorted(set(files))
        digest = digest_of(entry, files, common)
        if digest is not None:
            record.write_text(json.dumps({"files": files, "digest": digest}))
        return False, ""
    lines = result.stdout.splitlines() + lines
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
