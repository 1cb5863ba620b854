#!/usr/bin/env bash
# `ringside serve` under slowloris: CLIENTS connections each trickle a request head one
# byte every 2 s (connecting again whenever the server cuts them), and meanwhile a normal
# request is timed once a second for SECONDS: its answer times (median, maximum) and how
# many got no answer within 10 s.
# Usage: bench/serve_slowloris.sh [RINGSIDE_BINARY] [CLIENTS] [SECONDS]   (100, 30)
set -u
bin=${1:-build/release/ringside}
clients=${2:-100}
seconds=${3:-30}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$bin" serve --port 0 >"$work/serve.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  port=$(grep -o '127.0.0.1:[0-9]*' "$work/serve.out" | cut -d: -f2)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "${port:-}" ] || { echo "the server did not start"; cat "$work/serve.out"; exit 1; }

# A real request's head, one byte at a time, that never ends.
head=$'GET /feeds/MoreGames.json HTTP/1.1\r\nHost: x\r\nX-Slow: '
slow_client() {
  trap "" PIPE  # a write after the server cut the connection fails, and the client connects again
  while true; do
    exec 3<>"/dev/tcp/127.0.0.1/$port" 2>/dev/null || { sleep 1; continue; }
    i=0
    while printf '%s' "${head:i:1}" >&3 2>/dev/null; do
      i=$((i + 1))
      [ "$i" -lt "${#head}" ] || head+=a
      sleep 2
    done
    exec 3>&-
  done
}
for _ in $(seq "$clients"); do
  slow_client &
  pids+=($!)
done
sleep 3  # every slow client connected and sending

times=()
missed=0
for _ in $(seq "$seconds"); do
  t=$(curl -s -o /dev/null -m 10 -w '%{time_total}' "http://127.0.0.1:$port/feeds/MoreGames.json") \
    && [ "$t" != "0.000000" ] && times+=("$t") || missed=$((missed + 1))
  sleep 1
done
[ ${#times[@]} -eq 0 ] || printf '%s\n' "${times[@]}" | sort -g >"$work/times"
touch "$work/times"
answered=$(grep -c . "$work/times")
median=$(awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)] * 1000; else print "-"}' "$work/times")
most=$(awk 'END {if (NR) print $1 * 1000; else print "-"}' "$work/times")
echo "$clients slow clients, $seconds requests: $answered answered (median ${median} ms," \
  "max ${most} ms), $missed without an answer within 10 s"
