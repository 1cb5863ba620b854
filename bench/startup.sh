#!/bin/sh
# Start-up: wall time from process start to the main menu shown (headless), against
# `ringside --version` as the floor, for a first launch (a fresh, empty data folder each
# run: the store and caches are created) and a warm one (the same folder every run), and
# the peak memory of each.
# Usage: bench/startup.sh [RINGSIDE_BINARY] [RUNS]   (goals: < 50 ms over the floor, < 30 MiB)
set -eu
bin=${1:-build/release/ringside}
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
warm="$work/warm"
mkdir "$warm"

# A fresh folder for the next first launch.
fresh() {
  rm -rf "$work/fresh"
  mkdir "$work/fresh"
}

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine -N --warmup 3 --runs "$runs" "$bin --version" \
    --command-name "first launch" --prepare "sh -c 'rm -rf $work/fresh && mkdir $work/fresh'" \
    "$bin --data $work/fresh play --until-menu" \
    --command-name "warm launch" "$bin --data $warm play --until-menu"
else
  # Median of RUNS wall times in microseconds, from date +%s%N around each run; PREPARE
  # (a shell function name, or true) runs untimed before each.
  median_us() {
    prepare=$1
    shift
    i=0
    while [ "$i" -lt "$runs" ]; do
      $prepare
      start=$(date +%s%N)
      "$@" >/dev/null 2>&1
      end=$(date +%s%N)
      echo $(((end - start) / 1000))
      i=$((i + 1))
    done | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
  }
  ms() { echo "$(($1 / 1000)).$(printf %03d $(($1 % 1000))) ms"; }
  verdict() { if [ "$1" -lt 50000 ]; then echo met; else echo MISSED; fi; }
  "$bin" --version >/dev/null
  "$bin" --data "$warm" play --until-menu >/dev/null
  floor=$(median_us true "$bin" --version)
  first=$(median_us fresh "$bin" --data "$work/fresh" play --until-menu)
  again=$(median_us true "$bin" --data "$warm" play --until-menu)
  echo "floor (--version):          $(ms "$floor") (median of $runs)"
  echo "first launch to the menu:   $(ms "$first")   over the floor $(ms $((first - floor)))   goal < 50 ms   $(verdict $((first - floor)))"
  echo "warm launch to the menu:    $(ms "$again")   over the floor $(ms $((again - floor)))   goal < 50 ms   $(verdict $((again - floor)))"
fi

# The window: process start to the first frame drawn (and the process ended), offscreen,
# and on the display when there is one (goal: < 150 ms over the floor).
if "$bin" play --help | grep -q -- --window; then
  offscreen="$bin --data $warm play --window --headless --frames 1"
  shown="$bin --data $warm play --window --frames 1"
  if command -v hyperfine >/dev/null 2>&1; then
    hyperfine -N --warmup 3 --runs "$runs" --command-name "first window frame, offscreen" "$offscreen"
    if [ -n "${DISPLAY:-}" ]; then
      hyperfine -N --warmup 3 --runs "$runs" --command-name "first window frame" "$shown"
    fi
  else
    for mode in offscreen shown; do
      [ "$mode" = shown ] && [ -z "${DISPLAY:-}" ] && continue
      eval "command=\$$mode"
      drawn=$(median_us true $command)
      over=$((drawn - floor))
      verdict=MISSED
      [ "$over" -lt 150000 ] && verdict=met
      echo "first window frame ($mode): $(ms "$drawn")   over the floor $(ms "$over")   goal < 150 ms   $verdict"
    done
  fi
fi

if [ -x /usr/bin/time ]; then
  peak() {
    kb=$(/usr/bin/time -v "$bin" --data "$1" play --until-menu 2>&1 >/dev/null |
      awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }')
    verdict=MISSED
    [ "$kb" -lt $((30 * 1024)) ] && verdict=met
    echo "$((kb / 1024)).$(printf %01d $(((kb % 1024) * 10 / 1024))) MiB   goal < 30 MiB   $verdict"
  }
  fresh
  echo "peak memory, first launch:  $(peak "$work/fresh")"
  echo "peak memory, warm launch:   $(peak "$warm")"
else
  echo "peak memory: /usr/bin/time not installed (Debian package time)"
fi
