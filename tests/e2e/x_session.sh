# The X session the end-to-end tests play in: Xvfb at 1280x800 (or $X_SCREEN) with openbox, the game launched
# in it, and a player's hand on the mouse and keys. Source it; it sets $work, $display and the
# functions below, and cleans up on exit.
work=$(mktemp -d)
game_pid=""
window=""
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "e2e: $*" >&2
  [ -f "$work/game.log" ] && cat "$work/game.log" >&2
  [ -n "${E2E_KEEP:-}" ] && [ -n "$window" ] && import -window root "$E2E_KEEP/failure.png" 2>/dev/null
  exit 1
}

# Xvfb picks a free display itself and names it once it is ready, so runs side by side never
# share one.
Xvfb -displayfd 3 -screen 0 "${X_SCREEN:-1280x800}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(head -1 "$work/display")"
export DISPLAY=$display
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer"
# Full screen needs the window manager up: wait until it answers for the desktops. On a loaded
# machine it can give up while the server is still slow; it is started again then.
for _ in 1 2 3; do
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 150); do
    xdotool get_desktop >/dev/null 2>&1 && break 2
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
done
xdotool get_desktop >/dev/null 2>&1 || fail "the window manager did not start"

export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
store=$XDG_DATA_HOME/StoneQuill/Orvik/store.sqlite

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
# A stage point in the window, as "X Y": the game letterboxes its 800x600 stage.
to_window() {
  local w h
  IFS=x read -r w h <<<"$(size)"
  awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }'
}
# Moves the pointer to a stage point.
point_at() {
  local px py
  read -r px py < <(to_window "$1" "$2")
  xdotool mousemove --window "$window" "$px" "$py"
}
# A click at a stage point, held long enough for the game's 25 ticks a second to see it.
click_stage() {
  point_at "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.08
  xdotool mouseup 1
  sleep "${3:-0.3}"
}
# A key press held for two ticks (the host polls Escape every 40 ms).
press_key() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
  sleep 0.3
}
snap() { import -window root "$work/$1.png"; }
# The colour of a stage point as "R G B": on the screen, or in a picture of it that snap took
# (its path as $3). Nothing when it cannot be read.
colour_at() {
  local px py
  read -r px py < <(to_window "$1" "$2")
  if [ -n "${3:-}" ]; then
    convert "$3" -crop "1x1+$px+$py" -depth 8 "txt:$work/pixel.txt" 2>/dev/null || return 0
  else
    import -window root -crop "1x1+$px+$py" -depth 8 "txt:$work/pixel.txt" 2>/dev/null || return 0
  fi
  sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' "$work/pixel.txt" | awk 'NR == 1 {printf "%d %d %d\n", $1, $2, $3}'
}
# Whether a colour ("R G B" as three words) is the papyrus of the game's panels.
is_papyrus() { [ $# -eq 3 ] && [ "$1" -gt 200 ] && [ "$2" -gt 170 ] && [ "$3" -gt 110 ] && [ "$3" -lt 200 ]; }
# Waits (at most $4 seconds, default 30) until a stage point shows papyrus ("light") or not
# ("dark"): the panels of the game are papyrus, the scenes behind them (and the white logo)
# are not.
wait_for() {
  local want=$3 colour
  for _ in $(seq $((${4:-30} * 5))); do
    colour=$(colour_at "$1" "$2")
    if [ -n "$colour" ]; then
      # shellcheck disable=SC2086 # three words
      if is_papyrus $colour; then [ "$want" = light ] && return 0; else [ "$want" = dark ] && return 0; fi
    fi
    sleep 0.2
  done
  fail "stage point ($1, $2) never turned $want"
}
close_and_wait() {
  xdotool key --window "$window" alt+F4   # the window manager closes the window
  for _ in $(seq 150); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$1 did not end when its window closed"
  wait "$game_pid" || fail "$1 ended with status $?"
  game_pid=""
}
# The pause menu of a board game shows: six points of its papyrus round its buttons are papyrus
# (under them the board has dark cells and bugs; on the map two of them fall on its drawings).
menu_shown() {
  local x y
  snap screen
  for point in "360 200" "690 200" "360 420" "690 420" "400 170" "640 440"; do
    read -r x y <<<"$point"
    # shellcheck disable=SC2046 # three words
    is_papyrus $(colour_at "$x" "$y" "$work/screen.png") || return 1
  done
}
# Opens a board game's pause menu; fails (returns 1) when it never shows. The menu opens on a
# quick tap of Escape, shorter than the host's 40 ms key poll, as a player's light touch is. A
# tap as a sub-level ends can find no menu (the map that follows has none, and a menu opened
# just before it goes with the board): it is tapped again a while later.
open_pause_menu() {
  for _ in 1 2 3; do
    xdotool keydown Escape sleep 0.012 keyup Escape
    for _ in $(seq 10); do
      sleep 0.3
      menu_shown && return 0
    done
  done
  return 1
}
# A value the store holds: the key's path and the value's name.
stored() { sqlite3 "$store" "SELECT value FROM vals WHERE path = '$1' AND name = '$2'"; }
# A stored whole number once it is there and above $3: the game writes it as it handles a click,
# which on a loaded machine comes a while after the click. After 5 s, whatever the store holds.
stored_above() {
  local v
  for _ in $(seq 25); do
    v=$(stored "$1" "$2")
    [ -n "$v" ] && [ "$v" -gt "$3" ] 2>/dev/null && break
    sleep 0.2
  done
  echo "$v"
}
