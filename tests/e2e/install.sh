#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed game from elsewhere: it
# finds its content and its modules under the prefix, with no path of the build machine
# in it.
# Usage: install.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
build="$1"
version="$2"
prefix="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
ringside="$prefix/bin/ringside"
[ -x "$ringside" ] || { echo "FAIL: no $ringside"; exit 1; }
[ -f "$prefix/share/games/ringside/content/settings.json" ] || { echo "FAIL: no content"; exit 1; }
cd "$work"
[ "$("$ringside" --version)" = "ringside $version" ] || { echo "FAIL: --version says $("$ringside" --version)"; exit 1; }
"$ringside" --data-temp play --until-menu >/dev/null || { echo "FAIL: the main menu did not show"; exit 1; }
printf 'start\nwait 1\nexpect screen IntroScreen\n' >intro.scn
"$ringside" --data-temp run intro.scn >/dev/null || { echo "FAIL: a script did not run"; exit 1; }
# The program starts without the libraries only some commands need; those come with its
# modules, which it finds in the prefix.
loaded="$(ldd "$ringside" | grep -E 'libSDL2|libmpi|libcurl' || true)"
[ -z "$loaded" ] || { echo "FAIL: the program itself loads $loaded"; exit 1; }
[ -n "$(find "$prefix" -path '*/ringside/ringside-web.so')" ] || { echo "FAIL: no modules in $prefix"; exit 1; }
if [ -n "$(find "$prefix" -name ringside-window.so)" ]; then
  printf 'start\nwait 1\nexpect screen IntroScreen\nscreenshot shot.png\n' >drawn.scn
  SDL_AUDIODRIVER=dummy "$ringside" --data-temp run --window --headless drawn.scn >/dev/null ||
    { echo "FAIL: a drawn script did not run with the installed window"; exit 1; }
  [ -s shot.png ] || { echo "FAIL: the drawn script left no screenshot"; exit 1; }
fi
# A module missing from the install is said so, and the rest of the game goes on.
rm "$(find "$prefix" -name ringside-web.so)"
[ "$("$ringside" --version)" = "ringside $version" ] || { echo "FAIL: --version without the web module"; exit 1; }
if [ -n "$(find "$prefix" -name ringside-window.so)" ]; then
  rm "$(find "$prefix" -name ringside-window.so)"
  if "$ringside" --data-temp run --window --headless drawn.scn >/dev/null 2>missing.err; then
    echo "FAIL: a drawn script ran without the window module"; exit 1
  fi
  grep -q "no ringside-window.so (looked for " missing.err || { echo "FAIL: the missing window is not named: $(cat missing.err)"; exit 1; }
fi
echo "PASS: installed to a fresh prefix, run from $work"
