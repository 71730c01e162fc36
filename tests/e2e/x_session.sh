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
# Moves the pointer to a stage point, mapped into the window as the game letterboxes its
# 800x600 stage.
point_at() {
  local w h px py
  IFS=x read -r w h <<<"$(size)"
  read -r px py < <(awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }')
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
# The colour of a stage point on the screen, as "R G B".
colour_at() {
  local w h px py
  IFS=x read -r w h <<<"$(size)"
  read -r px py < <(awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }')
  import -window root -crop "1x1+$px+$py" -depth 8 "txt:$work/pixel.txt" 2>/dev/null || return 0
  sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' "$work/pixel.txt" | awk 'NR == 1 {printf "%d %d %d\n", $1, $2, $3}'
}
# Waits (at most $4 seconds, default 30) until a stage point shows papyrus ("light") or not
# ("dark"): the panels of the game are papyrus, the scenes behind them (and the white logo)
# are not.
wait_for() {
  local want=$3 r g b
  for _ in $(seq $((${4:-30} * 5))); do
    read -r r g b <<<"$(colour_at "$1" "$2")"
    if [ -n "$r" ]; then
      local papyrus=no
      [ "$r" -gt 200 ] && [ "$g" -gt 170 ] && [ "$b" -gt 110 ] && [ "$b" -lt 200 ] && papyrus=yes
      if [ "$want" = light ] && [ $papyrus = yes ]; then return 0; fi
      if [ "$want" = dark ] && [ $papyrus = no ]; then return 0; fi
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
# A value the store holds: the key's path and the value's name.
stored() { sqlite3 "$store" "SELECT value FROM vals WHERE path = '$1' AND name = '$2'"; }
