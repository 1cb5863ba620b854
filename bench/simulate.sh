#!/bin/sh
# The simulator at scale.
# Speed: game seconds per wall second per thread (and per CPU second) of the default policy on
# 1 thread and on 2, 4, 8, 12... and on every core, each run 200 sessions per thread, REPEAT (3)
# times; the median beside the 1-thread one. A busy machine shows in the wall figures, not
# in the CPU ones: the load (uptime) is printed with each.
# Memory: peak memory of MEMORY_SESSIONS (1000 100000 1000000) short sessions (a session
# ends at the first main menu) on 8 threads: flat in the number of sessions.
# Usage: bench/simulate.sh [RINGSIDE_BINARY] [speed|memory|all]
set -eu
bin=$(realpath "${1:-build/release/ringside}")
what="${2:-all}"
repeat="${REPEAT:-3}"
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load() { uptime | sed 's/.*load average: //'; }

if [ "$what" != memory ]; then
  printf '%-8s %22s %18s %8s   %s\n' threads "game s/wall s/thread" "game s/CPU s" "of 1" "load (1, 5, 15 min)"
  base=""
  counts=$( (for n in 1 2 4 8 12 16 24 32 64; do [ "$n" -lt "$cores" ] && echo "$n"; done; echo "$cores") | sort -nu)
  for jobs in $counts; do
    : >"$work/runs"
    i=0
    while [ "$i" -lt "$repeat" ]; do
      # "... on J threads: W game seconds per wall second per thread, C per CPU second"
      "$bin" simulate --sessions $((200 * jobs)) --seed $((i + 1)) --jobs "$jobs" | tail -n 1 |
        sed 's/.*: \([0-9]*\) game seconds per wall second per thread, \([0-9]*\) per CPU.*/\1 \2/' >>"$work/runs"
      i=$((i + 1))
    done
    wall=$(cut -d' ' -f1 "$work/runs" | sort -n | sed -n "$(((repeat + 1) / 2))p")
    cpu=$(cut -d' ' -f2 "$work/runs" | sort -n | sed -n "$(((repeat + 1) / 2))p")
    [ -n "$base" ] || base=$wall
    printf '%-8s %22s %18s %7s%%   %s\n' "$jobs" "$wall" "$cpu" $((100 * wall / base)) "$(load)"
  done
fi

if [ "$what" != speed ]; then
  echo '{"sessionSeconds": 0.01}' >"$work/short.json"
  for n in ${MEMORY_SESSIONS:-1000 100000 1000000}; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$bin" simulate --sessions "$n" --jobs 8 \
      --policy "$work/short.json" --json >/dev/null
    read -r seconds kib <"$work/time"
    printf '%-16s %8s s %8s KiB peak   %s\n' "$n sessions" "$seconds" "$kib" "$(load)"
  done
fi
