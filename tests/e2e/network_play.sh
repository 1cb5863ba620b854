#!/bin/sh
# Network play between two processes on 127.0.0.1 over ENet: one hosts and one joins with
# `play --auto`, each plays one short match between computer players to its end, exits 0,
# and both print the same last "network match" line; each machine's replay of it plays
# again the same. Then, where there is Xvfb and a window
# build, a network battle drawn in a real window, its screenshot kept in OUTPUT_DIR.
# Usage: network_play.sh RINGSIDE SETTINGS OUTPUT_DIR
set -eu
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
settings=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
out=$3
here="$(cd "$(dirname "$0")" && pwd)"
content="$(cd "$(dirname "$settings")" && pwd)/content"
[ -d "$content" ] || content="$(cd "$(dirname "$settings")" && pwd)"
work=$(mktemp -d)
trap 'kill $host 2>/dev/null || true; rm -rf "$work"' EXIT
# A free port, and short battles: one round of 15 s.
port=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$settings" "$work/settings.json" "$port" <<'PY'
import json, os, sys
s = json.load(open(sys.argv[1]))
s["contentDir"] = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), s.get("contentDir", "."))
s["framework"].update({"battleRounds": 1, "battleRoundTime": 15, "networkPort": int(sys.argv[3])})
json.dump(s, open(sys.argv[2], "w"))
PY
"$bin" --settings "$work/settings.json" --data "$work/host" play --auto --host >"$work/host.log" 2>&1 &
host=$!
"$bin" --settings "$work/settings.json" --data "$work/guest" play --auto --join "127.0.0.1:$port" \
  >"$work/guest.log" 2>&1 || { echo "the guest failed:"; tail -20 "$work/guest.log"; exit 1; }
wait $host || { echo "the host failed:"; tail -20 "$work/host.log"; exit 1; }
hostline=$(grep '^network match' "$work/host.log" | tail -1)
guestline=$(grep '^network match' "$work/guest.log" | tail -1)
echo "host:  $hostline"
echo "guest: $guestline"
[ -n "$hostline" ] && [ "$hostline" = "$guestline" ] || { echo "the two machines differ"; exit 1; }
# The match was kept as a replay on both machines: played again, it is the same fight.
for side in host guest; do
  replay=$(ls "$work/$side/replays/"*.json | tail -1)
  "$bin" --settings "$work/settings.json" replay "$replay" >"$work/replay.log" 2>&1 ||
    { echo "the $side's replay is not the same fight:"; tail -5 "$work/replay.log"; exit 1; }
  grep '^\[info\] replay: the same fight' "$work/replay.log"
done

if ! command -v xvfb-run >/dev/null 2>&1 || ! "$bin" run --help 2>&1 | grep -q -- '--window'; then
  echo "no Xvfb or no window build: the drawn network battle is skipped"
  exit 0
fi
mkdir -p "$out"
cd "$out"
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --settings "$settings" --data-temp \
  run --window "$here/network_window.scn"
