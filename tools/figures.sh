#!/usr/bin/env bash
# Measures the figures the README quotes, side by side in one run, on a real (virtual) screen:
# the frame cost of a board in play (tick + draw + upload + present) against uploading and
# presenting a full frame alone, at 800x600 and 1920x1080; start-up to the first drawn frame;
# the store's command latency; and the game's peak memory in a full-screen 1920x1080 session.
#
#     bash tools/figures.sh          # after a build (bash tools/test.sh or tools/play.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/orvik-bench
game=build/host/orvik
[ -x "$bench" ] && [ -x "$game" ] || { echo "figures: build first (bash tools/test.sh)" >&2; exit 1; }

X_SCREEN=1920x1080
source tests/e2e/x_session.sh

echo "== frame cost, start-up, store (Google Benchmark, medians of 5 repetitions)"
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_filter='BoardFrameOnScreen|UploadAndPresent|TickAndDraw|StartToFirstFrame|Store' 2>/dev/null |
  awk '/_median/ {print}'

echo "== peak memory of the game: menus, then a board in play for 20 s, at 1920x1080"
launch "$game"
wait_for 300 330 light 40      # the logos, then the name entry
click_stage 400 380
xdotool type --delay 100 "Figures"
click_stage 400 337 0.6
click_stage 400 265
click_stage 400 318 1.5        # an endless game
click_stage 590 523 2          # its lesson skipped
click_stage 400 375 1
for k in $(seq 0 15); do
  point_at 215 $((140 + 60 * (k % 6))); sleep 0.6
  xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; sleep 0.6
done
awk '/VmHWM/ {printf "peak resident memory: %.1f MB\n", $2 / 1024}' "/proc/$game_pid/status"
close_and_wait "the game"
