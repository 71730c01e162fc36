#!/usr/bin/env bash
# End to end: the real game in a real X window (Xvfb + openbox), driven as a player would.
# The game must open full screen with the title "Orvik", keep its store in the player's data
# folder, refuse a second copy on the same store with a message box, and end when its window is
# closed. The same shell playing the demo scene must go to an
# 800x600 window and back when its button asks the host to.
set -euo pipefail
game=$1
demo=$2
source "$(dirname "$0")/x_session.sh"

# The game: full screen, its store, a clean end on close.
launch "$game"
wait_size 1280x800
sleep 1
[ -f "$XDG_DATA_HOME/StoneQuill/Orvik/store.sqlite" ] || fail "no store in the player's data folder"

# One game per store: a second copy says so in a message box and ends without touching it.
first_pid=$game_pid
first_window=$window
before=$(cd "$XDG_DATA_HOME" && find . -type f ! -name '*-shm' -exec md5sum {} + | sort)
"$game" >"$work/second.log" 2>&1 &
second_pid=$!
# xdotool's search cannot match the box's UTF-8 title, but the box takes the focus when it opens.
box=""
for _ in $(seq 300); do
  active=$(xdotool getactivewindow 2>/dev/null) || active=""
  [ -n "$active" ] && [ "$(xdotool getwindowname "$active" 2>/dev/null)" = "Орвик" ] && box=$active && break
  sleep 0.1
done
[ -n "$box" ] || { cat "$work/second.log" >&2; fail "the second copy showed no message box"; }
kill -0 "$second_pid" 2>/dev/null || fail "the second copy ended before its message was read"
xdotool search --name '^Orvik$' | grep -qv "^$first_window\$" && fail "the second copy opened a game window"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return
for _ in $(seq 100); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second_pid" 2>/dev/null && fail "the second copy did not end when its message was closed"
status=0
wait "$second_pid" || status=$?
[ "$status" = 1 ] || fail "the second copy ended with status $status, expected 1"
grep -q "in use by another copy of the game" "$work/second.log" || fail "the second copy did not say why on stderr"
after=$(cd "$XDG_DATA_HOME" && find . -type f ! -name '*-shm' -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "the second copy changed the saves"
kill -0 "$first_pid" 2>/dev/null || fail "the first game ended"
game_pid=$first_pid
window=$first_window
xdotool windowactivate --sync "$window" 2>/dev/null || true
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
