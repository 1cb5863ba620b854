#!/bin/sh
# Start-up: the wall time of what a user waits for at every start: `ringside --version`
# and `ringside prefs get` (the program loaded and gone), and process start to the main
# menu shown (headless) for a first launch (a fresh, empty data folder each run: the store
# and caches are created) and a warm one (the same folder every run); then the window's
# first frame and the peak memory of a launch. Medians of RUNS runs, with the spread.
# Usage: bench/startup.sh [RINGSIDE_BINARY] [RUNS]
#   (goals: --version and prefs get < 15 ms, the main menu < 30 ms, < 30 MiB)
set -eu
bin=${1:-build/release/ringside}
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
warm="$work/warm"
mkdir "$warm"
"$bin" --data "$warm" play --until-menu >/dev/null
"$bin" --data "$warm" prefs set LevelLock 1

# A fresh folder for the next first launch.
fresh() {
  rm -rf "$work/fresh"
  mkdir "$work/fresh"
}

ms() { echo "$(($1 / 1000)).$(printf %03d $(($1 % 1000))) ms"; }
verdict() { if [ "$1" -lt "$2" ]; then echo met; else echo MISSED; fi; }

# NAME GOAL_US PREPARE COMMAND...: the median and the spread (first and third quartiles)
# of RUNS wall times, PREPARE (a shell function name, or true) run untimed before each.
measure() {
  name=$1 goal=$2 prepare=$3
  shift 3
  "$@" >/dev/null 2>&1 || true
  if command -v hyperfine >/dev/null 2>&1; then
    prepare_command=true
    [ "$prepare" = fresh ] && prepare_command="sh -c 'rm -rf $work/fresh && mkdir $work/fresh'"
    hyperfine -N -i --warmup 3 --runs "$runs" --prepare "$prepare_command" \
      --export-json "$work/run.json" "$*" >/dev/null 2>&1
    tr -d ' \n' <"$work/run.json" >"$work/run.line"
    sed -n 's/.*"times":\[\([^]]*\)\].*/\1/p' "$work/run.line" | tr ',' '\n' |
      awk 'NF { printf "%d\n", $1 * 1000000 }' >"$work/times"
    # The processor time too: on a busy machine the wall time is mostly waiting for a core.
    cpu=$(sed 's/.*"user":\([0-9.e-]*\),"system":\([0-9.e-]*\).*/\1 \2/' "$work/run.line" |
      awk '{ printf "%d", ($1 + $2) * 1000000 }')
  else
    cpu=
    i=0
    : >"$work/times"
    while [ "$i" -lt "$runs" ]; do
      $prepare
      start=$(date +%s%N)
      "$@" >/dev/null 2>&1 || true
      end=$(date +%s%N)
      echo $(((end - start) / 1000)) >>"$work/times"
      i=$((i + 1))
    done
  fi
  set -- $(sort -n "$work/times" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)] }')
  printf '%-30s %11s   (%s to %s)   goal < %s   %s%s\n' "$name" "$(ms "$1")" "$(ms "$2")" \
    "$(ms "$3")" "$(ms "$goal")" "$(verdict "$1" "$goal")" "${cpu:+   (processor: $(ms "$cpu") a run)}"
}

echo "median of $runs runs (first to third quartile)"
measure "--version" 15000 true "$bin" --version
measure "prefs get" 15000 true "$bin" --data "$warm" prefs get LevelLock
measure "first launch to the menu" 30000 fresh "$bin" --data "$work/fresh" play --until-menu
measure "warm launch to the menu" 30000 true "$bin" --data "$warm" play --until-menu

# The window: process start to the first frame drawn (and the process ended), offscreen,
# and on the display when there is one.
if "$bin" play --help | grep -q -- --window; then
  measure "first window frame, offscreen" 150000 true \
    "$bin" --data "$warm" play --window --headless --frames 1
  if [ -n "${DISPLAY:-}" ]; then
    measure "first window frame" 150000 true "$bin" --data "$warm" play --window --frames 1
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
