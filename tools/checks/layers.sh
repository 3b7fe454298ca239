#!/usr/bin/env bash
# Fails when a lower engine layer includes a higher one: core sees neither platform nor
# resources, platform does not see resources.
set -euo pipefail
cd "$(dirname "$0")/../.."
bad=$( { grep -rnE '#include "engine/(platform|resources|scenes|screens|ui)/' engine/core || true
         grep -rnE '#include "engine/(resources|scenes|screens|ui)/' engine/platform || true; } )
if [[ -n "$bad" ]]; then
  echo "An engine layer includes a layer above it:"
  echo "$bad"
  exit 1
fi
echo "layers: no include runs up a layer"
