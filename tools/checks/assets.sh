#!/usr/bin/env bash
# Checks the committed asset tree: it must be exactly what tools/assetgen generates, pass the
# validator, and the validator's own tests must pass. Regenerate with tools/assetgen/regenerate.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."

py=/usr/bin/python3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd tools && "$py" -m assetgen --out "$scratch/assets" --sheet "$scratch/contact-sheet.png")

# Committed files must match the committed manifest, and the manifest must list every file.
(cd assets && sha256sum --quiet --strict -c MANIFEST.sha256)
listed=$(cut -c67- assets/MANIFEST.sha256 | sort)
present=$(cd assets && find . -type f ! -name MANIFEST.sha256 | sed 's|^\./||' | sort)
if [[ "$listed" != "$present" ]]; then
  echo "assets/ holds files the manifest does not list (or misses listed ones):"
  diff <(echo "$listed") <(echo "$present") || true
  exit 1
fi
if ! diff -u assets/MANIFEST.sha256 "$scratch/assets/MANIFEST.sha256"; then
  echo "assets/ differs from what tools/assetgen generates; run tools/assetgen/regenerate.sh and commit"
  exit 1
fi
if ! cmp -s tools/assetgen/contact-sheet.png "$scratch/contact-sheet.png"; then
  echo "tools/assetgen/contact-sheet.png is out of date; run tools/assetgen/regenerate.sh and commit"
  exit 1
fi

(cd tools && "$py" -m assetgen.validate ../assets ..)
(cd tools && "$py" -m unittest discover -s assetgen/tests -t . 2>&1)
