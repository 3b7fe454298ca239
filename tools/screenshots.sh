#!/usr/bin/env bash
# Opens every screen the viewer lists (tiber_viewer --list) in a real window on a virtual X
# screen, runs the screen's xdotool actions and saves the screen as <out>/<name>.png (with the
# language's name added for screens shot in every language). Run by hand after a build, then
# look at every picture.
# Usage: tools/screenshots.sh [build folder, default build/release] [out folder] [names]
# names: an extended regular expression; only the screens whose whole name matches are shot
# (for example 'play.*').
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-$build/screenshots}
names=${3:-.*}
viewer=$build/viewer/tiber_viewer
if [[ ! -x $viewer ]]; then
  echo "No $viewer: build it first (cmake --build $build --target tiber_viewer)" >&2
  exit 1
fi
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "Missing $tool: run tools/setup.sh" >&2; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb=
viewer_pid=
cleanup() {
  if [[ -n $viewer_pid ]]; then kill -KILL "$viewer_pid" 2>/dev/null; wait "$viewer_pid" 2>/dev/null; fi
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The virtual screen is the window's size at the viewer's pixel scale (3), so the root window
# is exactly the game's picture.
Xvfb -displayfd 3 -screen 0 960x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export SDL_AUDIODRIVER=dummy

# Waits up to about 20 s for the viewer to say it shows its screen.
wait_ready() {
  for _ in $(seq 200); do
    grep -q '^ready$' "$work/viewer.log" 2>/dev/null && return 0
    kill -0 "$viewer_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

shoot() {
  local name=$1 language=$2 file=$3 actions=$4
  "$viewer" "$name" "$language" </dev/null >"$work/viewer.log" 2>&1 &
  viewer_pid=$!
  if ! wait_ready; then
    echo "$file: the viewer did not start:" >&2
    cat "$work/viewer.log" >&2
    return 1
  fi
  # Focus the window so that typed keys reach it, and let the first fade end.
  xdotool search --onlyvisible --name '^Tiber Varnek viewer$' windowfocus --sync >/dev/null 2>&1 || true
  sleep 0.8
  local step
  IFS=';' read -ra steps <<<"$actions"
  for step in "${steps[@]}"; do
    step=$(xargs <<<"$step")
    [[ -z $step ]] && continue
    if [[ $step == sleep\ * ]]; then
      sleep "${step#sleep }"
    else
      # shellcheck disable=SC2086
      xdotool $step
    fi
  done
  import -window root "$out/$file.png"
  # Keys the actions hold down must not stay down for the next screen.
  for step in "${steps[@]}"; do
    [[ $step == *keydown* ]] && xdotool ${step//keydown/keyup} 2>/dev/null || true
  done
  # SDL turns the signal into a quit event, which ends every screen's loop but those that end
  # only on a key (the game-finished screen, the plan preview): they get Space.
  kill -TERM "$viewer_pid"
  for _ in $(seq 20); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
  # Screens read keys as held, so the key stays down for a few of their passes.
  if kill -0 "$viewer_pid" 2>/dev/null; then
    xdotool keydown space
    sleep 0.3
    xdotool keyup space
  fi
  wait "$viewer_pid" || echo "$file: the viewer ended with $?" >&2
  viewer_pid=
  echo "$out/$file.png"
}

"$viewer" --list >"$work/list"
while IFS=$'\t' read -r name language file actions; do
  [[ $name =~ ^($names)$ ]] || continue
  shoot "$name" "$language" "$file" "$actions"
done <"$work/list"
