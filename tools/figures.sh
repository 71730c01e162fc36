#!/usr/bin/env bash
# Measures the figures the README quotes, side by side in one run, on real (virtual) screens:
#  1. the frame benchmarks: a board in play drawn whole and drawn where it changed, at 800x600,
#     1920x1080 and 3840x2160, the same through the game's own screen, and copying and presenting
#     a full frame alone (Google Benchmark, repetitions interleaved, medians); start-up; the store;
#  2. the CPU share of the real game in play at 1920x1080 (full screen, the pointer moving over
#     the board and shooting) against orvik-bare-present, which only copies and presents a full
#     frame 25 times a second through the same SDL path (and, for comparison, through the
#     streaming texture the game used before): interleaved runs, medians;
#  3. how late the game's ticks come while it goes through its screens at 1920x1080 (logos, name
#     entry, main menu, endless board, adventure map and board, logic board), from its frame log;
#  4. the game's peak memory at 1920x1080 and 3840x2160, and its ticks a second in play at
#     3840x2160.
#
#     bash tools/figures.sh              # after a build (bash tools/test.sh or tools/play.sh)
#     FIGURES_ROUNDS=5 bash tools/figures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/orvik-bench
game=build/host/orvik
bare=build/bench/orvik-bare-present
[ -x "$bench" ] && [ -x "$game" ] && [ -x "$bare" ] || { echo "figures: build first (bash tools/test.sh)" >&2; exit 1; }
rounds=${FIGURES_ROUNDS:-3}
seconds=20
root=$PWD

median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "-"}'; }
# CPU time (user + system, all threads) of a process so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The same for the game's own thread (the one that ticks and draws) and for its sound thread.
main_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
sound_ticks() {
  local t sum=0
  for t in /proc/"$1"/task/*; do
    case $(cat "$t/comm" 2>/dev/null) in SDLAudio*) sum=$((sum + $(awk '{print $14 + $15}' "$t/stat"))) ;; esac
  done
  echo $sum
}
share() { awk -v a="$1" -v b="$2" -v s="$3" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (b - a) / hz / s * 100}'; }
peak_mb() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

echo "== machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"

# ---- 1. benchmarks ------------------------------------------------------------------------------
(
  X_SCREEN=3840x2160
  source tests/e2e/x_session.sh
  echo "== frame cost, start-up, store (Google Benchmark, $rounds repetitions interleaved, medians)"
  "$root/$bench" --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_filter='BoardInPlay|UploadAndPresent|StartToFirstFrame|Store' 2>/dev/null |
    awk '/_median/ {print}'
)

# ---- 2-4. the real game --------------------------------------------------------------------------
# The way into an endless game from a fresh store: the logos, the name entry, the main menu, the
# speed game, its lesson skipped, its start panel.
into_endless() {
  # The logos are left alone for their first ten seconds: wait_for grabs the whole screen five
  # times a second to read one pixel, which on two cores makes the game's frames there 100-200 ms
  # (15 ms at most without it), and the tick log is to measure the game, not the probe.
  sleep 10
  wait_for 300 330 light 90
  click_stage 400 380
  xdotool type --delay 100 "Figures"
  click_stage 400 337 0.6
  click_stage 400 265
  click_stage 400 318 1.5
  click_stage 590 523 2
  click_stage 400 375 1
}
# The pointer over the board for $1 seconds: round its sides, and every two seconds a shot.
# Webs soon lock lines, and the game refuses a shot at a locked line or one that makes no group.
# So each shot goes to another entry round the rim, seven on from the last (seven and the rim's
# 24 entries share no factor: every entry in turn), the pointer there for its last two steps so
# that the gun has come round to it. (Shots all at one line came to nothing but refusals once a
# web stood in it.)
play_for() {
  local end=$((SECONDS + $1)) k=0
  while [ $SECONDS -lt $end ]; do
    if [ $((k % 6)) -eq 4 ]; then
      shot_at=$(((shot_at + 7) % 24))
      rim_point $((shot_at / 6)) $((shot_at % 6))
    elif [ $((k % 6)) -ne 5 ]; then
      rim_point $(((k / 6) % 4)) $((k % 6))
    fi
    sleep 0.33
    if [ $((k % 6)) -eq 5 ]; then xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; fi
    k=$((k + 1))
  done
}
shot_at=0
# The pointer outside the board on side $1 (left, top, right, bottom), at line $2.
rim_point() {
  case $1 in
    0) point_at 215 $((140 + 60 * $2)) ;;
    1) point_at $((365 + 60 * $2)) 20 ;;
    2) point_at 790 $((140 + 60 * $2)) ;;
    3) point_at $((365 + 60 * $2)) 570 ;;
  esac
}
# Back to the main menu from a board: the pause menu's save.
to_menu() {
  press_key Escape
  sleep 0.4
  click_stage 520 369 1.5
}

(
  X_SCREEN=1920x1080
  source tests/e2e/x_session.sh
  # Each round's shares go to a file a line a round: $work/first and $work/later for the game,
  # $work/bare and $work/texture for the bare program.
  # The game's CPU share over $seconds seconds of play, as "game main sound rest": the whole
  # process, its own thread, its sound thread and the rest (its art workers).
  play_share() {
    local t0 m0 s0 t1 m1 s1
    t0=$(cpu_ticks "$game_pid") m0=$(main_ticks "$game_pid") s0=$(sound_ticks "$game_pid")
    play_for $seconds
    t1=$(cpu_ticks "$game_pid") m1=$(main_ticks "$game_pid") s1=$(sound_ticks "$game_pid")
    echo "$(share "$t0" "$t1" $seconds) $(share "$m0" "$m1" $seconds) $(share "$s0" "$s1" $seconds)" \
      "$(share $((m1 - m0 + s1 - s0)) $((t1 - t0)) $seconds)"
  }
  # Column $2 of the rounds in file $1: "a b c % -> median m %".
  runs() { local v; v=$(awk -v c="$2" '{print $c}' "$1"); echo "$(echo $v) % -> median $(echo "$v" | median) %"; }
  # CPU share of orvik-bare-present over $seconds seconds (after two to settle).
  bare_share() {
    "$root/$bare" $((seconds + 3)) "$@" &
    local pid=$! before
    sleep 2
    before=$(cpu_ticks "$pid")
    sleep $seconds
    echo "$(share "$before" "$(cpu_ticks "$pid")" $seconds)"
    wait "$pid"
  }
  for round in $(seq "$rounds"); do
    rm -rf "$XDG_DATA_HOME"
    ORVIK_FRAME_LOG=$work/frames-$round.log launch "$root/$game"
    into_endless
    # The first seconds of play show much art for the first time (the loaded bug's pulse and a
    # burst in each new colour, a combo's rays), made once; the next seconds much less.
    play_share >>"$work/first"
    play_share >>"$work/later"
    if [ "$round" -eq 1 ]; then
      # The other screens, for the tick log: the adventure's map and board, the logic board.
      to_menu
      click_stage 400 265
      click_stage 400 266
      click_stage 400 342 3        # a new adventure: its map
      click_stage 400 570 2        # the map's play button
      click_stage 590 523 2
      click_stage 400 375 3
      to_menu
      click_stage 400 265
      click_stage 400 370
      click_stage 400 342 3        # a new logic game
      click_stage 590 514 3
      peak_1080=$(peak_mb "$game_pid")
    fi
    close_and_wait "the game"
    bare_share >>"$work/bare"
    bare_share --texture >>"$work/texture"
  done
  echo "== CPU share at 1920x1080, $seconds s each, $rounds interleaved runs"
  for part in first later; do
    if [ $part = first ]; then echo "game in play, its first $seconds s (pointer moving, shooting): $(runs "$work/$part" 1)"
    else echo "the same game, its next $seconds s of play: $(runs "$work/$part" 1)"; fi
    echo "  of which its own thread (ticks, drawing, presenting): $(runs "$work/$part" 2)"
    echo "  its sound thread (music and effects): $(runs "$work/$part" 3)"
    echo "  the rest (art workers making art shown for the first time): $(runs "$work/$part" 4)"
  done
  echo "bare copy and present of a full frame 25 times a second: $(runs "$work/bare" 1)"
  echo "the same through a streaming texture (the game's old path): $(runs "$work/texture" 1)"
  echo "== ticks at 1920x1080 through logos, name entry, menu, endless board, map, adventure board, logic board"
  # From the second second on: the very first frames are the window appearing.
  awk '$1 > 25 {late = $3 - $2; if (late > worst) {worst = late; at = $1}
        if (prev && $3 - prev > gap) gap = $3 - prev; prev = $3; n++}
       END {printf "%d ticks; latest tick %d ms after it was due (tick %d); longest gap between ticks %d ms\n",
            n, worst, at, gap}' "$work/frames-1.log"
  awk '$4 + $5 > 40 {printf "  tick %d: due %d ms, began %d ms, tick %.1f ms, frame %.1f ms\n", $1, $2, $3, $4, $5}' \
    "$work/frames-1.log" | head -20
  echo "peak resident memory at 1920x1080: $peak_1080 MB"
)

(
  X_SCREEN=3840x2160
  source tests/e2e/x_session.sh
  ORVIK_FRAME_LOG=$work/frames.log launch "$root/$game"
  into_endless
  from=$(wc -l <"$work/frames.log")
  play_for $seconds
  to=$(wc -l <"$work/frames.log")
  echo "== at 3840x2160"
  echo "ticks a second in play: $(awk -v n=$((to - from)) -v s=$seconds 'BEGIN {printf "%.1f", n / s}')"
  echo "peak resident memory (menus, then a board in play): $(peak_mb "$game_pid") MB"
  close_and_wait "the game"
)
