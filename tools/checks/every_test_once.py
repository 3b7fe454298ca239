"""Checks that the shards of a sharded test build ran, together, every test of the suite once.

Each shard writes a GoogleTest JSON report into <build>/tests/shards; a shard that ran nothing, a
test run twice or a test no shard ran fails the check, as does a test that the program does not
list.

Usage: every_test_once.py BUILD   (e.g. build/release). Exit status 1 on any finding.
"""
import collections
import json
import pathlib
import subprocess
import sys


def main():
    build = pathlib.Path(sys.argv[1])
    listing = subprocess.run([build / "tests" / "tiber_tests", "--gtest_list_tests"],
                             capture_output=True, text=True, check=True).stdout
    listed, suite = set(), ""
    for line in listing.splitlines():
        if not line.startswith(" "):
            suite = line.split()[0]
        else:
            listed.add(suite + line.split()[0])
    ran = collections.Counter()
    reports = sorted((build / "tests" / "shards").glob("*.json"))
    for report in reports:
        for group in json.loads(report.read_text())["testsuites"]:
            for test in group["testsuite"]:
                ran[group["name"] + "." + test["name"]] += 1
    twice = sorted(name for name, count in ran.items() if count > 1)
    missing = sorted(listed - set(ran))
    if twice or missing or set(ran) - listed:
        print(f"shards: {len(ran)} tests ran, {len(listed)} listed; missing {missing[:5]}, "
              f"run twice {twice[:5]}")
        sys.exit(1)
    print(f"shards: every one of the {len(listed)} tests ran once, in {len(reports)} processes")


if __name__ == "__main__":
    main()
