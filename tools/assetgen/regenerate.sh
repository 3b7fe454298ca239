#!/usr/bin/env bash
# Rewrites assets/ and the review contact sheet from the generator's tables.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/bin/python3 -m assetgen --out ../assets --clean --sheet assetgen/contact-sheet.png
/usr/bin/python3 -m assetgen.validate ../assets ..
/usr/bin/python3 -m assetgen.route ../assets > assetgen/route.txt
