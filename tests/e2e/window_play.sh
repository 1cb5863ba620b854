#!/bin/sh
# The window in a real X server: Xvfb on a free display number (xvfb-run -a) runs
# window_road.scn drawn, and the screenshots of each screen stay in OUTPUT_DIR.
# Usage: window_play.sh RINGSIDE SETTINGS OUTPUT_DIR   (exit 77: skipped)
# CMake adds it only to builds with the window.
set -eu
bin=$1
settings=$2
out=$3
script="$(cd "$(dirname "$0")" && pwd)/window_road.scn"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (Debian package xvfb): skipped"
  exit 77
fi
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$out"
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --settings "$settings" --data "$data" \
  run --window "$script"
