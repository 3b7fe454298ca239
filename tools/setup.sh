#!/usr/bin/env bash
# Installs every Debian package that building, testing and making content need.
# Idempotent: when everything is there it prints nothing and touches nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build git pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-gfx-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  clang clang-format clang-tidy libclang-rt-14-dev valgrind
  python3 python3-pil sox vorbis-tools
  xfonts-base fonts-dejavu-core
  xvfb xdotool imagemagick openbox
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
