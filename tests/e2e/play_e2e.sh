#!/usr/bin/env bash
# End to end, as a player plays: the real game in a real X window (Xvfb + openbox) driven with
# xdotool, from a fresh store. First run and name; a new adventure with shots until a group
# blows, saved from the pause menu and continued; an endless game saved to the records; the
# first logic level solved; and the options' volumes kept across a restart. The store is read
# with sqlite3 after each step. E2E_KEEP=DIR keeps the screenshots there.
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"
keep() { [ -n "${E2E_KEEP:-}" ] && mkdir -p "$E2E_KEEP" && import -window root "$E2E_KEEP/$1.png" || true; }
player='Players\Player 1'

# The score's digits on their plate, as a picture (window pixels of stage x 40..200, y 64..86:
# inside the plate, where neither the gun nor a callout ever passes).
score_picture() {
  local w h
  IFS=x read -r w h <<<"$(size)"
  read -r geometry < <(awk -v w="$w" -v h="$h" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%dx%d+%d+%d\n", 160 * s, 22 * s, (w - 800 * s) / 2 + 40 * s, (h - 600 * s) / 2 + 64 * s }')
  import -window root -crop "$geometry" "$1"
}
# Pixels that differ between two pictures of the same size.
differing() { local n; n=$(compare -metric AE "$1" "$2" null: 2>&1 || true); echo "${n%%.*}"; }
# The score read-out once it holds still for half a second: the first board may blow groups of
# its own as it comes in, and on a loaded machine they are still counting when the panel closes.
settled_score_picture() {
  local n
  score_picture "$1"
  for _ in $(seq 20); do
    sleep 0.5
    score_picture "$work/settling.png"
    n=$(differing "$1" "$work/settling.png")
    [ "${n:-99}" -le 20 ] 2>/dev/null && return 0
    cp "$work/settling.png" "$1"
  done
  fail "the score read-out never held still"
}
# Shoots round a board game's lines as a player would, until the score read-out changes (a group
# blew) or `count` shots are taken; fails if the score never changed.
shoot_until_scored() {
  local board_y=$1 count=$2 k changed
  settled_score_picture "$work/score0.png"
  for k in $(seq 0 $((count - 1))); do
    # Every side in turn, and every line of it every 24 shots: webs soon lock some lines.
    local line=$(((k / 4 + k % 4) % 6))
    case $((k % 4)) in
      0) point_at 215 $((board_y + 60 * line)) ;;
      1) point_at $((365 + 60 * line)) 20 ;;
      2) point_at 790 $((board_y + 60 * line)) ;;
      3) point_at $((365 + 60 * line)) 570 ;;
    esac
    sleep 0.7
    xdotool mousedown 1; sleep 0.08; xdotool mouseup 1
    sleep 1.2
    score_picture "$work/score.png"
    changed=$(differing "$work/score0.png" "$work/score.png")
    [ "${changed:-0}" -gt 20 ] 2>/dev/null && { sleep 1; return 0; }
  done
  fail "no group blew in $count shots"
}
# The lesson's skip button and the start panel's OK, each clicked once it shows: on a loaded
# machine the board and its panel take a while to come.
skip_lesson_and_start() {
  click_stage 590 523 1
  wait_for 300 330 light 20      # the start panel's papyrus over the board
  click_stage 400 375 2
}
# The pause menu's save button, clicked once the menu shows; fails (returns 1) when no menu opens.
save_from_menu() { open_pause_menu && click_stage 520 369 1; }
# The main screen shows: its night sky, dark blue at two points where every other screen is
# lighter or browner (one look).
sky_shown() {
  local colour
  colour="$(colour_at 740 100) $(colour_at 680 40)"
  awk -v c="$colour" 'BEGIN { split(c, v, " "); exit !(v[1] < 100 && v[3] > v[1] + 20 && v[4] < 100 && v[6] > v[4] + 20) }'
}
# The same within 5 s.
main_screen_shown() {
  for _ in $(seq 25); do
    sky_shown && return 0
    sleep 0.2
  done
  return 1
}
# An adventure saved from the pause menu, back on the main screen. The points of a shot, or of
# the first board's own groups, can fill the sub-level's time bar before the menu opens or while
# it is being clicked: the sub-level is then over and the map shows the next one, as a player
# would see it. Its play button starts that one, which is saved from its menu instead.
save_adventure() {
  for _ in 1 2; do
    save_from_menu && main_screen_shown && return 0
    click_stage 400 570 3        # the map's play button
  done
  fail "the adventure was not saved from its pause menu, on the board or after the map"
}

launch "$game"
wait_size 1280x800
wait_for 270 300 light 40      # the logos, then the name entry's panel

# First run: the name.
click_stage 400 380
xdotool type --delay 100 "Ira"
sleep 0.3
keep 01_name
click_stage 400 337 0.6
[ "$(stored Players 'Last player')" = "Ira" ] || fail "the new player was not stored"

# A new adventure: the first map, the first lesson skipped, the start panel, then shots.
click_stage 400 265            # play
click_stage 400 266            # adventure
wait_for 265 320 light 20      # the game start panel, before clicking on it
click_stage 400 342 1.2        # new game
click_stage 400 570 1.5        # the map's play button
keep 02_lesson
skip_lesson_and_start          # skip the lessons, then the start panel's OK
shoot_until_scored 137 40
keep 03_adventure
save_adventure
keep 04_after_save
score=$(stored_above "$player" ScoreAdventure 0)
[ "${score:-0}" -gt 0 ] || fail "the saved score is '$score' after a group blew"
level=$(stored "$player" LevelAdventure)
[ "${level:-0}" -ge 1 ] || fail "no level was saved"

# Continue: the saved game comes back with its score. A game saved on its first sub-level
# starts again with the lesson and the start panel; a later one on the map of its sub-level.
click_stage 400 265
click_stage 400 266
wait_for 265 320 light 20
sleep 0.3                      # the continue button comes alive once the saved game is read
click_stage 400 291 1.5        # continue
click_stage 400 570 1.5        # the map's play button
if [ "$level" -eq 1 ]; then
  skip_lesson_and_start
fi
keep 05_continued
save_adventure
[ "$(stored_above "$player" ScoreAdventure $((score - 1)))" -ge "$score" ] || fail "the continued game lost its score"

# An endless game, saved from the pause menu: the records show it and keep it as the last result.
click_stage 400 265
click_stage 400 318 1.5        # the speed game
keep 06a_endless_lesson
skip_lesson_and_start
keep 06b_endless_board
shoot_until_scored 140 40
# A level of the endless game can end as the menu is clicked, taking the menu with it: then
# again, on the next level.
for _ in 1 2; do
  save_from_menu || fail "the pause menu never opened in the endless game"
  endless=$(stored_above "$player" EndlScore 0)
  [ "${endless:-0}" -gt 0 ] && break
done
keep 06_records
[ "${endless:-0}" -gt 0 ] || fail "the records did not take the endless game's score ('$endless')"
click_stage 402 449 0.6        # back from the records

# The first logic level: its lesson skipped, the puzzle solved with 28 shots from the left.
click_stage 400 265
click_stage 400 370            # logic
wait_for 265 320 light 20
click_stage 400 342 2          # new game
click_stage 590 514 1.5        # skip the logic lesson
for k in $(seq 0 27); do
  point_at 260 $((120 + 40 * (3 + k % 4)))
  sleep 0.45
  xdotool mousedown 1; sleep 0.08; xdotool mouseup 1
  sleep 0.55
done
sleep 2
keep 07_logic_solved
click_stage 511 315 1.5        # the level-complete panel's OK: the next level
press_key Escape
click_stage 500 406 1          # the logic menu's exit
[ "$(stored "$player" LevelLogic)" = "2" ] || fail "the first logic level was not solved ($(stored "$player" LevelLogic))"
click_stage 402 449 0.6        # back from the records the exit showed

# The options: music off, effects at half, kept across a restart.
click_stage 400 316 0.6
drag_knob() {
  point_at 527 "$1"; sleep 0.2
  xdotool mousedown 1; sleep 0.1
  point_at $(( (527 + $2) / 2 )) "$1"; sleep 0.1
  point_at "$2" "$1"; sleep 0.15
  xdotool mouseup 1; sleep 0.3
}
drag_knob 236 392              # music to the track's left end
drag_knob 275 459              # effects to the middle
keep 08_options
# Where a knob stands: the first blue column along its track (stage x 380 to 540), in window
# pixels.
knob_x() {
  local y
  y=$(awk -v y="$1" 'BEGIN { printf "%d", y * 800 / 600 }')
  import -window root -crop "220x1+613+$y" -depth 8 "txt:$work/row.txt" 2>/dev/null
  awk -F'[(),: ]+' '/^[0-9]/ { if ($3 < 120 && $5 > 150 && $5 > $3 + 60) { print $1; exit } }' "$work/row.txt"
}
music_x=$(knob_x 236)
sound_x=$(knob_x 275)
[ -n "$music_x" ] && [ -n "$sound_x" ] || fail "the knobs are not on the options screen"
[ "$(stored '' 'Music Volume')" = "0" ] || fail "the music volume was not stored ($(stored '' 'Music Volume'))"
sound=$(stored '' 'Sound Volume')
[ "$sound" -ge 45 ] && [ "$sound" -le 55 ] || fail "the sound volume was not stored ($sound)"
click_stage 400 422 0.6        # OK, back to the main screen
click_stage 400 422 0.2        # exit
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on its exit button"
game_pid=""

launch "$game"
wait_size 1280x800
sleep 1
# The logos give way to clicks. A click while a logo is still coming in is lost, and on a slow
# machine the main screen can still be fading in when the clicks are done: click until its sky
# shows, then open the options and wait for their knobs.
for _ in $(seq 8); do
  sky_shown && break
  click_stage 400 300 0.8
done
main_screen_shown || fail "the main screen did not come after the logos"
click_stage 400 316 0.2        # options
for _ in $(seq 25); do
  [ -n "$(knob_x 236)" ] && break
  sleep 0.2
done
keep 09_options_after_restart
[ "$(stored '' 'Music Volume')" = "0" ] && [ "$(stored '' 'Sound Volume')" = "$sound" ] ||
  fail "the volumes changed across the restart"
for knob in "236 $music_x" "275 $sound_x"; do
  read -r y before <<<"$knob"
  after=$(knob_x "$y")
  [ -n "$after" ] && [ $((after - before)) -le 2 ] && [ $((before - after)) -le 2 ] ||
    fail "the knob on track $y stood at $before before the restart and at ${after:-nowhere} after"
done
close_and_wait "the game"
echo "e2e: play test passed"
