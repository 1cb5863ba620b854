#!/bin/sh
# Start-up: wall time from process start to the main menu shown (headless), against
# `ringside --version` as the floor, and the peak memory of the start-up run.
# Usage: bench/startup.sh [RINGSIDE_BINARY] [RUNS]   (goals: < 50 ms over the floor, < 30 MiB)
set -eu
bin=${1:-build/release/ringside}
runs=${2:-20}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
menu="$bin --data $data play --until-menu"

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine -N --warmup 3 --runs "$runs" "$bin --version" "$menu"
else
  # Median of RUNS wall times in microseconds, from date +%s%N around each run.
  median_us() {
    i=0
    while [ "$i" -lt "$runs" ]; do
      start=$(date +%s%N)
      "$@" >/dev/null 2>&1
      end=$(date +%s%N)
      echo $(((end - start) / 1000))
      i=$((i + 1))
    done | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
  }
  "$bin" --version >/dev/null
  $menu >/dev/null
  floor=$(median_us "$bin" --version)
  full=$(median_us $menu)
  over=$((full - floor))
  echo "floor (--version):      $((floor / 1000)).$(printf %03d $((floor % 1000))) ms (median of $runs)"
  echo "to the main menu:       $((full / 1000)).$(printf %03d $((full % 1000))) ms"
  verdict=MISSED
  [ "$over" -lt 50000 ] && verdict=met
  echo "over the floor:         $((over / 1000)).$(printf %03d $((over % 1000))) ms   goal < 50 ms   $verdict"
fi

# The window: process start to the first frame drawn (and the process ended), offscreen,
# and on the display when there is one (goal: < 150 ms over the floor).
if "$bin" play --help | grep -q -- --window; then
  window="$bin --data $data play --window --headless --frames 1"
  if command -v hyperfine >/dev/null 2>&1; then
    hyperfine -N --warmup 3 --runs "$runs" "$window"
    [ -n "${DISPLAY:-}" ] && hyperfine -N --warmup 3 --runs "$runs" "$bin --data $data play --window --frames 1"
  else
    "$bin" --version >/dev/null
    floor=$(median_us "$bin" --version)
    for mode in headless display; do
      if [ "$mode" = display ]; then
        [ -n "${DISPLAY:-}" ] || continue
        window="$bin --data $data play --window --frames 1"
      fi
      first=$(median_us $window)
      over=$((first - floor))
      verdict=MISSED
      [ "$over" -lt 150000 ] && verdict=met
      echo "first window frame ($mode): $((first / 1000)).$(printf %03d $((first % 1000))) ms, over the floor $((over / 1000)).$(printf %03d $((over % 1000))) ms   goal < 150 ms   $verdict"
    done
  fi
fi

if [ -x /usr/bin/time ]; then
  kb=$(/usr/bin/time -v $menu 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }')
  verdict=MISSED
  [ "$kb" -lt $((30 * 1024)) ] && verdict=met
  echo "peak memory to the menu: $((kb / 1024)).$(printf %01d $(((kb % 1024) * 10 / 1024))) MiB   goal < 30 MiB   $verdict"
else
  echo "peak memory: /usr/bin/time not installed (Debian package time)"
fi
