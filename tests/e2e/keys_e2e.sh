#!/usr/bin/env bash
# End to end without a mouse: the real game in a real X window, played with key presses alone.
# The logos give way to Return, the name is typed and confirmed, an adventure is started, its
# lessons skipped and its board entered; the gun is turned and fired with the arrows and Return,
# Tab swaps, and the game is saved from the pause menu with the arrows and Return. The store
# shows the new player and the saved game. E2E_KEEP=DIR keeps the screenshots there.
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"
keep() { [ -n "${E2E_KEEP:-}" ] && mkdir -p "$E2E_KEEP" && import -window root "$E2E_KEEP/keys_$1.png" || true; }
tap() {
  for k in "$@"; do
    xdotool key --window "$window" "$k"
    sleep 0.25
  done
}
player='Players\Player 1'

launch "$game"
wait_size 1280x800
for _ in $(seq 12); do tap Return; sleep 0.3; done   # the logos give way to keys
wait_for 270 300 light 40                             # the name entry's panel
xdotool type --delay 100 "Keys"
tap Down Return                                       # the panel's OK
sleep 0.5
[ "$(stored Players 'Last player')" = "Keys" ] || fail "the new player was not stored"
tap Up Up Up Return                                   # play
sleep 0.5
tap Return                                            # the adventure
sleep 0.8
tap Down Return                                       # a new game
sleep 1.5
tap Down Return                                       # the map's play button
sleep 1.5
keep 1_lesson
tap Down Right Return                                 # skip the lessons
sleep 2.5
tap Down Return                                       # the start panel's OK
sleep 2
keep 2_board
# Round the board a few lines and fire; Tab swaps.
tap Left Up Right Return
sleep 1.5
tap Tab
tap Down Return
sleep 1.5
keep 3_shots
# The first board's own groups and the shots' can fill the first sub-level's bar: the map of
# the next one then shows, and its play button starts it.
if ! open_pause_menu; then
  tap Down Return                                     # the map's play button
  sleep 3
  open_pause_menu || fail "the pause menu never opened, on the board or after the map"
fi
tap Down Down Down Down Return                        # down the pause menu to its save button
keep 4_saved
# Only a save writes the board's bombs and cages (a new player has neither value).
[ -n "$(stored_above "$player" CagesAdventure -1)" ] || fail "no game was saved by keys"
[ -n "$(stored "$player" BombsAdventure)" ] || fail "no bombs were saved by keys"
close_and_wait "the game"
echo "e2e: keys test passed"
