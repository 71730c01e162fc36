#!/usr/bin/env bash
# End to end: the real game in a real X window (Xvfb + openbox), driven as a player would.
# The game must open full screen with the title "Orvik", keep its store in the player's data
# folder and end when its window is closed. The same shell playing the demo scene must go to an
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
