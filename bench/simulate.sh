#!/usr/bin/env bash
# The simulator at scale.
# Speed: game seconds per wall second per thread (and per CPU second) of the default policy on
# 1 thread and on 2, 4, 8, 12... and on every core, each run 200 sessions per thread, REPEAT (3)
# times; the median beside the 1-thread one. A busy machine shows in the wall figures, not
# in the CPU ones: the load (uptime) is printed with each.
# Memory: peak memory of MEMORY_SESSIONS (1000 100000 1000000) short sessions (a session
# ends at the first main menu) on 8 threads: flat in the number of sessions.
# MPI: each -np K --jobs J with K x J = the cores, ranks unbound as the README launches them,
# against --jobs alone, in back-to-back pairs (REPEAT, at least 5): the median wall time of
# each, the median of the pairs' ratios with their spread, and whether every report is byte
# for byte the one of the process alone (MPI_SESSIONS, 100 per core).
# Usage: bench/simulate.sh [RINGSIDE_BINARY] [speed|memory|mpi|all]
set -euo pipefail
bin=$(realpath "${1:-build/release/ringside}")
what="${2:-all}"
repeat="${REPEAT:-3}"
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load() { uptime | sed 's/.*load average: //'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }
seconds() { # OUT command...: its wall seconds, its output in OUT
  out=$1
  shift
  start=$(date +%s.%N)
  "$@" >"$out" 2>/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

if [ "$what" = speed ] || [ "$what" = all ]; then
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

if [ "$what" = memory ] || [ "$what" = all ]; then
  echo '{"sessionSeconds": 0.01}' >"$work/short.json"
  for n in ${MEMORY_SESSIONS:-1000 100000 1000000}; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$bin" simulate --sessions "$n" --jobs 8 \
      --policy "$work/short.json" --json >/dev/null
    read -r seconds kib <"$work/time"
    printf '%-16s %8s s %8s KiB peak   %s\n' "$n sessions" "$seconds" "$kib" "$(load)"
  done
fi

if [ "$what" = mpi ] || [ "$what" = all ]; then
  mpirun="${MPIRUN:-mpirun}"
  [ "$(id -u)" -ne 0 ] || mpirun="$mpirun --allow-run-as-root"
  pairs=$((repeat < 5 ? 5 : repeat))
  sessions=${MPI_SESSIONS:-$((100 * cores))}
  alone=(simulate --sessions "$sessions" --seed 7 --json)
  printf '%-12s %-10s %10s %10s %18s %10s   %s\n' "-np K" "--jobs J" "alone s" "MPI s" "ratio (spread)" identical "load (1, 5, 15 min)"
  for ranks in $(seq 1 "$cores"); do
    [ $((cores % ranks)) -eq 0 ] || continue
    jobs=$((cores / ranks))
    : >"$work/alone" && : >"$work/mpi" && : >"$work/ratio"
    same=yes
    i=0
    while [ "$i" -lt "$pairs" ]; do
      a=$(seconds "$work/alone.json" "$bin" "${alone[@]}" --jobs "$cores")
      m=$(seconds "$work/mpi.json" $mpirun -np "$ranks" --bind-to none "$bin" "${alone[@]}" --jobs "$jobs")
      cmp -s "$work/alone.json" "$work/mpi.json" || same=no
      echo "$a" >>"$work/alone" && echo "$m" >>"$work/mpi"
      echo "scale=3; $m / $a" | bc >>"$work/ratio"
      i=$((i + 1))
    done
    printf '%-12s %-10s %10.2f %10.2f %9.2f (%s) %10s   %s\n' "$ranks" "$jobs" "$(median <"$work/alone")" \
      "$(median <"$work/mpi")" "$(median <"$work/ratio")" "$(spread <"$work/ratio")" "$same" "$(load)"
  done
fi
