"""Command line: python3 -m assetgen --out <asset folder> [--sheet <contact sheet png>]."""
import argparse
import os
import sys

from . import build


def remove_listed(root):
    """Deletes exactly the files an earlier run wrote (as its manifest lists them), nothing else."""
    manifest = os.path.join(root, "MANIFEST.sha256")
    if not os.path.isfile(manifest):
        return
    with open(manifest, encoding="ascii") as f:
        for line in f:
            rel = line.rstrip("\n")[66:]
            base = os.path.abspath(root)
            path = os.path.abspath(os.path.join(base, rel))
            if path.startswith(base + os.sep) and os.path.isfile(path):
                os.remove(path)


def main(argv=None):
    parser = argparse.ArgumentParser(prog="assetgen")
    parser.add_argument("--out", required=True, help="asset folder to write (created if missing)")
    parser.add_argument("--sheet", help="also write the contact sheet PNG here")
    parser.add_argument("--clean", action="store_true", help="first remove the files the folder's old manifest lists")
    args = parser.parse_args(argv)
    tree = build.generate()
    os.makedirs(args.out, exist_ok=True)
    if args.clean:
        remove_listed(args.out)
    tree.write(args.out)
    if args.sheet:
        from . import contact

        contact.sheet(tree).save(args.sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
