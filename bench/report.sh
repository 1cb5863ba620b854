#!/usr/bin/env bash
# The report over many players: wall and CPU time (user + system) and peak memory of
# `ringside report` over 1, 100, 1,000 and 10,000 data folders, each a copy of one that
# `play --auto` played (its store, its events, its ad statistics), and over one folder of
# 10k, 100k and 1M events as the game writes them. Each is run REPEAT (5) times: the
# medians, the spread of the wall time, and the goal where there is one. Memory must stay
# flat in both. The load (uptime) is printed with each: on a busy machine the wall time
# grows, the CPU time much less. Usage: bench/report.sh [RINGSIDE_BINARY]
set -euo pipefail
bin=$(realpath "${1:-build/release/ringside}")
repeat="${REPEAT:-5}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load() { uptime | sed 's/.*load average: //'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }

measure() { # label goal folders...
  local label=$1 goal=$2
  shift 2
  : >"$work/runs"
  for _ in $(seq "$repeat"); do
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$bin" report "$@" >/dev/null
    read -r wall user sys kib <"$work/time"
    echo "$wall $(echo "$user + $sys" | bc) $kib" >>"$work/runs"
  done
  printf '%-24s %8s %13s %8s %9s %8s   %s\n' "$label" "$(cut -d' ' -f1 "$work/runs" | median)" \
    "($(cut -d' ' -f1 "$work/runs" | spread))" "$(cut -d' ' -f2 "$work/runs" | median)" \
    "$(cut -d' ' -f3 "$work/runs" | median)" "$goal" "$(load)"
}

"$bin" --data "$work/played" play --auto >/dev/null
rm -f "$work/played/ringside.lock"
printf '%-24s %8s %13s %8s %9s %8s   %s\n' "" "wall s" "(spread)" "CPU s" "KiB peak" "goal" "load (1, 5, 15 min)"
for n in 1 100 1000 10000; do
  mkdir -p "$work/players$n"
  for i in $(seq "$n"); do cp -r "$work/played" "$work/players$n/p$i"; done
  goal=-
  [ "$n" -ne 10000 ] || goal="< 1.5 s"
  measure "$n folders" "$goal" "$work/players$n"
  rm -rf "$work/players$n"
done
# The played folder's events, copied until there are enough.
lines=$(wc -l <"$work/played/analytics.jsonl")
for n in 10000 100000 1000000; do
  mkdir -p "$work/events$n"
  cp "$work/played/ads_stats.json" "$work/events$n/"
  for _ in $(seq $(((n + lines - 1) / lines))); do cat "$work/played/analytics.jsonl"; done |
    head -n "$n" >"$work/events$n/analytics.jsonl"
  goal=-
  [ "$n" -ne 1000000 ] || goal="< 0.5 s"
  measure "one folder, $n events" "$goal" "$work/events$n"
done
