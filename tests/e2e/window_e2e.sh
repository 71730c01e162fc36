#!/usr/bin/env bash
# End to end: the real game in a real X window (Xvfb + openbox), driven as a player would.
# The game must open full screen with the title "Orvik", keep its store in the player's data
# folder and end when its window is closed. The same shell playing the demo scene must go to an
# 800x600 window and back when its button asks the host to.
set -euo pipefail
game=$1
demo=$2
work=$(mktemp -d)
display=""
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "e2e: $*" >&2; [ -f "$work/game.log" ] && cat "$work/game.log" >&2; exit 1; }

# Xvfb picks a free display itself and names it once it is ready, so runs side by side never
# share one.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(head -1 "$work/display")"
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!
# Full screen needs the window manager up: wait until it answers for the desktops.
for _ in $(seq 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
xdotool get_desktop >/dev/null 2>&1 || fail "the window manager did not start"

export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
game_pid=""
window=""

launch() {
  "$1" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  # Generous waits: a loaded machine (a build running beside the test) starts slowly.
  for _ in $(seq 300); do
    window=$(xdotool search --name '^Orvik$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled Orvik from $1"
}
size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'; }
wait_size() {
  for _ in $(seq 150); do [ "$(size)" = "$1" ] && return 0; sleep 0.1; done
  fail "window is $(size), expected $1"
}
# Clicks a stage point, mapped into the window as the game letterboxes its 800x600 stage.
click_stage() {
  local w h
  IFS=x read -r w h <<<"$(size)"
  read -r px py < <(awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }')
  xdotool mousemove --window "$window" "$px" "$py"
  sleep 0.2
  xdotool click 1
}
close_and_wait() {
  xdotool key --window "$window" alt+F4   # the window manager closes the window
  for _ in $(seq 150); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$1 did not end when its window closed"
  wait "$game_pid" || fail "$1 ended with status $?"
  game_pid=""
}

# The game: full screen, its store, a clean end on close.
launch "$game"
wait_size 1280x800
sleep 1
[ -f "$XDG_DATA_HOME/StoneQuill/Orvik/store.sqlite" ] || fail "no store in the player's data folder"
close_and_wait "the game"

# The shell's screen-mode requests, through the demo's button.
launch "$demo"
wait_size 1280x800
click_stage 105 578
wait_size 800x600
click_stage 105 578
wait_size 1280x800
close_and_wait "the demo"
echo "e2e: window test passed"
