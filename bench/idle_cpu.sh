#!/usr/bin/env bash
# Idle CPU of the main menu (its captions and links wobbling for ever): the app is started, left
# alone until its menu shows and settles, then its CPU time over a quiet stretch is read from
# /proc, threads included (an accelerated renderer's). Once headless (--headless) and once in a
# real X window under Xvfb (skipped when Xvfb is not installed). Then the table between rounds in
# an X window: the real-window smoke test clicks its way to the table, plays a round and measures
# the game left alone there (skipped without the test binary, Xvfb or xdotool). Headless, the
# table between rounds is also measured in bench_idle_frames. Figures only; nothing is asserted.
#
#   bench/idle_cpu.sh [path/to/blackjack]
#   IDLE_SECONDS=20 (measured stretch), IDLE_SETTLE=3 (after the menu shows)
set -euo pipefail
APP=${1:-"$(dirname "$0")/../build/blackjack"}
SECONDS_MEASURED=${IDLE_SECONDS:-20}
SETTLE=${IDLE_SETTLE:-3}
TICKS=$(getconf CLK_TCK)
WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure LABEL [app flags...]: prints the share of one core the idle app used.
measure() {
  local label=$1
  shift
  "$APP" --documents "$WORK/$label" "$@" >"$WORK/$label.log" 2>&1 &
  local pid=$!
  # The intro first: the menu shows when the log says so.
  for _ in $(seq 600); do
    grep -q "main menu: level 1 shown" "$WORK/$label.log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep "$SETTLE"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$label: the app did not keep running (see its log below)"
    cat "$WORK/$label.log"
    return 1
  fi
  local t0 t1
  t0=$(cpu_ticks "$pid")
  sleep "$SECONDS_MEASURED"
  t1=$(cpu_ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v d=$((t1 - t0)) -v hz="$TICKS" -v s="$SECONDS_MEASURED" -v l="$label" \
    'BEGIN { printf "%-10s main menu idle CPU %6.2f %% of a core (%d ticks in %d s; goal in X: under 10 %%)\n", l, 100 * d / hz / s, d, s }'
}

SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} measure headless --headless

if command -v Xvfb >/dev/null; then
  # Xvfb picks a free display number and writes it to the file.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  DISPLAY=:$(head -n1 "$WORK/display") SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} measure window
else
  echo "window: skipped (no Xvfb; apt-get install xvfb)"
fi

SMOKE=$(cd "$(dirname "$APP")" && pwd)/tests/test_table_scene
if [ -x "$SMOKE" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  (cd "$(dirname "$SMOKE")/.." && BJ_X11_SMOKE=1 BJ_IDLE_SECONDS="$SECONDS_MEASURED" \
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$SMOKE" --gtest_filter='RealWindow.*') \
    >"$WORK/table.log" 2>&1 || true
  if grep -q "idle CPU" "$WORK/table.log"; then
    grep "idle CPU" "$WORK/table.log" | sed 's/$/; goal: under 5 %/'
  else
    echo "window     table between rounds: not measured (the smoke test did not reach it):"
    tail -n 20 "$WORK/table.log"
  fi
else
  echo "window     table between rounds: skipped (needs $SMOKE, Xvfb and xdotool)"
fi
