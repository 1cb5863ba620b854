#!/bin/sh
# The report over many players: wall time and peak memory of `ringside report` over 1, 10,
# 100 and 1,000 data folders (20 events each), and over one folder of 10k, 100k and 1M
# events. Memory must stay flat in both. Usage: bench/report.sh [RINGSIDE_BINARY]
set -eu
bin=$(realpath "${1:-build/release/ringside}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

event() { printf '{"event":"%s","parameters":{"score":%d}}\n' "$1" "$2"; }
one_player() {  # folder, events
  mkdir -p "$1"
  i=0
  while [ "$i" -lt "$2" ]; do
    level=$((i / 4 % 10))
    event level_start "$level"
    if [ $((i % 3)) -eq 0 ]; then event level_end "$level"; else event level_up "$level"; fi
    i=$((i + 2))
  done >"$1/analytics.jsonl"
  printf '{"sessions": 1, "playSeconds": 60, "admob": {"interstitial": {"loadsRequested": 3, "filled": 2, "shows": 1}}}' >"$1/ads_stats.json"
}
measure() {  # label, folders...
  label=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$bin" report "$@" >/dev/null
  read -r seconds kib <"$work/time"
  printf '%-22s %8s s %8s KiB peak\n' "$label" "$seconds" "$kib"
}

one_player "$work/template" 20
for n in 1 10 100 1000; do
  mkdir -p "$work/players$n"
  i=0
  while [ "$i" -lt "$n" ]; do cp -r "$work/template" "$work/players$n/p$i"; i=$((i + 1)); done
  measure "$n folders" "$work/players$n"
done
for n in 10000 100000 1000000; do
  # Copies of one block of lines: generating a million lines one by one takes minutes.
  one_player "$work/block" 10000
  mkdir -p "$work/events$n"
  cp "$work/block/ads_stats.json" "$work/events$n/"
  i=0
  while [ "$i" -lt $((n / 10000)) ]; do cat "$work/block/analytics.jsonl"; i=$((i + 1)); done >"$work/events$n/analytics.jsonl"
  measure "one folder, $n events" "$work/events$n"
done
