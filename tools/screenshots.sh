#!/usr/bin/env bash
# Saves a picture of every screen of the game, taken in a real window on a virtual X screen:
#  - every screen the viewer lists (tiber_viewer --list), for those the program reaches only by
#    playing (or too briefly to shoot), as <out>/<name>.png (with the language's name added for
#    screens shot in every language);
#  - the real program, played with xdotool in each of its nine languages, from the language
#    selection through the intro, the menu and its sub-screens, into a game and back, as
#    <out>/program/<language>/;
#  - the real program in full screen and back, in the menu, in play and in the pause menu, on a
#    screen of another shape under a window manager, as <out>/fullscreen/;
#  - a montage per language of all its pictures, <out>/montage.<language>.png, and one of the
#    pictures without text, <out>/montage.common.png.
# Run by hand after a build, then look at every picture.
# Usage: tools/screenshots.sh [build folder, default build/release] [out folder] [names]
# names: an extended regular expression; only the viewer's screens whose whole name matches are
# shot (for example 'play.*'), and the program is not played, but for its full-screen pass when
# the expression matches "fullscreen".
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-$build/screenshots}
names=${3:-.*}
viewer=$build/viewer/tiber_viewer
program=$build/tiber-varnek
for built in "$viewer" "$program"; do
  if [[ ! -x $built ]]; then
    echo "No $built: build it first (cmake --build $build)" >&2
    exit 1
  fi
done
for tool in Xvfb openbox xdotool import montage; do
  command -v "$tool" >/dev/null || { echo "Missing $tool: run tools/setup.sh" >&2; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb=
wm=
viewer_pid=
program_pid=
stop() {
  local pid
  for pid in "$@"; do
    [[ -n $pid ]] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
  done
  return 0
}
cleanup() {
  if [[ -n $viewer_pid ]]; then kill -KILL "$viewer_pid" 2>/dev/null; wait "$viewer_pid" 2>/dev/null; fi
  if [[ -n $program_pid ]]; then kill -KILL "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null; fi
  stop "$wm" "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a virtual screen of the given size (WIDTHxHEIGHT) in place of the last one.
start_screen() {
  stop "$wm" "$xvfb"
  wm=
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=:$(head -n1 "$work/display")
}

# The virtual screen is the window's size at the viewer's pixel scale (3), so the root window
# is exactly the game's picture.
start_screen 960x600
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
  # SDL turns the signal into a quit event, which ends every screen's loop.
  kill -TERM "$viewer_pid"
  for _ in $(seq 20); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$viewer_pid" 2>/dev/null; then
    echo "$file: the viewer did not end within 2 s of a close" >&2
    kill -KILL "$viewer_pid"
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

# ---- The real program -------------------------------------------------------------------------

# A key held long enough for a screen's loop to see it held: the screens poll what is held, so a
# press and release within one pass of a loop would go unseen. A full-screen pass draws four times
# the pixels of a window, so its passes take longer.
hold=0.12
press() {
  local key=$1 times=${2:-1}
  for _ in $(seq "$times"); do
    xdotool keydown "$key"
    sleep "$hold"
    xdotool keyup "$key"
    sleep "$hold"
  done
}

# Saves the screen as the next picture of the language being played.
snap() {
  import -window root "$shots/$(printf '%02d' "$shot").$1.png"
  echo "$shots/$(printf '%02d' "$shot").$1.png"
  shot=$((shot + 1))
}

# Sleeps until seconds after the moment mark was last called.
mark() { marked=$(date +%s.%N); }
at() {
  local left
  left=$(echo "$marked + $1 - $(date +%s.%N)" | bc)
  if [[ $left != -* ]]; then sleep "$left"; fi
}

# Plays the program in the language at position index of its flag grid (the order it offers
# them). It runs from a folder of its own, which holds its settings.json and links the asset tree.
# Starts the program in a folder of its own, which holds its settings.json (intro on or off, as
# $1 says) and links the asset tree; its pictures go to $2; its window, focused, is $window.
start_program() {
  local intro=$1
  shots=$2
  shot=1
  rm -rf "$shots" "$work/program"
  mkdir -p "$shots" "$work/program"
  cp "$program" "$work/program/"
  ln -s "$PWD/assets" "$work/program/assets"
  cat >"$work/program/settings.json" <<SETTINGS
{"fullscreen": false, "intro_enabled": $intro, "language": "English", "music_volume": 0,
 "pixel_scale": 3, "sound_fx_volume": 0}
SETTINGS
  "$work/program/tiber-varnek" </dev/null >"$work/program.log" 2>&1 &
  program_pid=$!
  # The renderer may make the window anew as it starts: the window to focus is the one that
  # is still the same a second later.
  local seen=
  for _ in $(seq 30); do
    window=$(xdotool search --onlyvisible --name '^Tiber Varnek$' | tail -n1 || true)
    [[ -n $window && $window == "$seen" ]] && break
    seen=$window
    sleep 1
  done
  xdotool windowfocus --sync "$window"
}

# Waits for the program to end after it was asked to and reports how it ended.
end_program() {
  local name=$1
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "$name: the program did not end when asked to" >&2
    kill -KILL "$program_pid"
  fi
  wait "$program_pid" || echo "$name: the program ended with $?" >&2
  program_pid=
  if [[ -s $work/program.log ]]; then
    echo "$name: the program wrote:" >&2
    cat "$work/program.log" >&2
  fi
}

play_program() {
  local index=$1 language=$2
  start_program true "$out/program/$language"
  # Loading takes about a second; then the flags.
  sleep 2.5
  if [[ $index -eq 0 ]]; then snap language; fi
  press Right "$index"
  press Return
  sleep 0.8
  snap disclaimer
  press Return
  sleep 1.3
  snap introduction.1
  press Return
  sleep 0.8
  snap introduction.2
  press Return
  sleep 0.8
  snap introduction.3
  # The title intro runs on its own clock from the last page's end: 50 ms of fade and 500 of
  # pause, then 500 of black, the logo (510 in, 500 held, 510 out), "presents" (200, 400, 200),
  # the title (510, 800, 510), and another 500 before the menu. Each is shot while held.
  press Return
  mark
  at 1.7
  snap title.logo
  at 2.85
  snap title.presents
  at 4.2
  snap title.screen
  at 6.2
  snap menu
  press Down
  press Return
  sleep 0.6
  snap settings
  press Escape
  sleep 0.4
  # About: three slides, each 510 ms in and 510 out.
  press Down
  press Return
  sleep 1
  snap about.1
  press Return
  sleep 1.3
  snap about.2
  press Return
  sleep 1.3
  snap about.3
  press Return
  sleep 0.8
  # Controls: two slides.
  press Down
  press Return
  sleep 1
  snap controls.1
  press Return
  sleep 1.3
  snap controls.2
  press Return
  sleep 0.8
  # A game from the menu's first item: the hero falls to the floor at his start; the plan
  # preview of a game without a part collected; the pause menu, whose last item ends the game.
  press Up 3
  press Return
  sleep 2
  snap play
  press Shift_L
  sleep 0.6
  snap plan.empty
  press space
  sleep 0.5
  press Escape
  sleep 0.6
  snap pause
  press Up
  press Return
  sleep 0.8
  snap menu.after.game
  press Escape
  end_program "$language"
}

# Full screen (F11) and back, in the menu, in play and in the pause menu, on a screen of another
# shape than the game's and under a window manager, as on a desktop: full screen shows the whole
# picture scaled and centred between black bars, and the window comes back at its place and size.
fullscreen_program() {
  start_screen 1280x1024
  openbox >"$work/wm.log" 2>&1 &
  wm=$!
  sleep 1
  hold=0.3
  start_program false "$out/fullscreen"
  sleep 2.5
  local placed
  placed=$(xdotool getwindowgeometry "$window")
  snap menu.window
  press F11
  sleep 1
  snap menu.fullscreen
  press F11
  sleep 1
  [[ $(xdotool getwindowgeometry "$window") == "$placed" ]] ||
    echo "fullscreen: the window came back elsewhere: $(xdotool getwindowgeometry "$window")" >&2
  press Return
  sleep 2
  snap play.window
  press F11
  sleep 1
  snap play.fullscreen
  press Escape
  sleep 0.6
  snap pause.fullscreen
  press F11
  sleep 1
  snap pause.window
  [[ $(xdotool getwindowgeometry "$window") == "$placed" ]] ||
    echo "fullscreen: the window came back elsewhere: $(xdotool getwindowgeometry "$window")" >&2
  # A request to end the program (as the system sends it) ends it from the pause menu too.
  kill -TERM "$program_pid"
  end_program fullscreen
  hold=0.12
}

if [[ -n ${3:-} ]]; then
  if [[ fullscreen =~ ^($names)$ ]]; then
    fullscreen_program
  fi
  exit 0
fi

languages=(english polish czech slovak hungarian italian german french spanish)
for index in "${!languages[@]}"; do
  play_program "$index" "${languages[$index]}"
done
fullscreen_program

# ---- Montages ---------------------------------------------------------------------------------

# Every picture of a language, the program's first; the pictures without a language go into one
# montage of their own.
tile() {
  montage -label '%t' -font DejaVu-Sans -pointsize 11 -tile 4x -geometry 480x300+4+4 \
    -background '#404040' -fill white "$@"
  echo "${*: -1}"
}
common=()
declare -A viewed=()
for file in "$out"/*.png; do
  base=$(basename "$file" .png)
  if [[ $base == montage.* ]]; then
    continue
  elif [[ " ${languages[*]} " == *" ${base##*.} "* ]]; then
    viewed[${base##*.}]+="$file"$'\n'
  else
    common+=("$file")
  fi
done
for language in "${languages[@]}"; do
  mapfile -t own < <(printf '%s' "${viewed[$language]:-}")
  tile "$out/program/$language"/*.png "${own[@]}" "$out/montage.$language.png"
done
tile "${common[@]}" "$out/montage.common.png"
