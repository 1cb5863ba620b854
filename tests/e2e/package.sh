#!/usr/bin/env bash
# The Debian package as a user meets it: made by CPack from the build, installed with dpkg
# into a fresh root, the installed game run from there (--version, a script and an
# unattended run, with its modules found in the installed layout), then removed: nothing
# of the program is left, and the player's data folder stays.
# Usage: package.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: no dpkg-shlibdeps (dpkg-dev)"; exit 77; }

# gzip makes the test's package quickly; the shipped one keeps CPack's compression.
(cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb="$(ls "$work"/out/ringside_"$version"_*.deb)"

# What a packaged program carries, where the system looks for each.
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
expect_file() { grep -qx "\./$1" "$work/contents" || fail "the package has no /$1"; }
expect_file usr/bin/ringside
expect_file usr/share/games/ringside/content/settings.json
expect_file usr/share/man/man1/ringside.1.gz
expect_file usr/share/bash-completion/completions/ringside
expect_file usr/share/zsh/vendor-completions/_ringside
modules="$(grep -E '^\./usr/lib/.*ringside/ringside-[a-z]+\.so$' "$work/contents" || true)"
[ -n "$modules" ] || fail "the package has no modules"
# The dependencies dpkg-shlibdeps found in the program and in each module.
depends="$(dpkg-deb -f "$deb" Depends)"
expect_depends() { [[ "$depends" == *"$1"* ]] || fail "Depends lacks $1: $depends"; }
expect_depends libc6
expect_depends libsqlite3-0
expect_depends libcurl4
if grep -q ringside-window.so <<<"$modules"; then
  expect_file usr/share/applications/ringside.desktop
  expect_file usr/share/icons/hicolor/48x48/apps/ringside.png
  expect_depends libsdl2-2.0-0
fi
if grep -q ringside-mpi.so <<<"$modules"; then expect_depends libopenmpi; fi

# Into a fresh root of its own: the package's files and dpkg's record of them alone.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
as_dpkg() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless "$@" >>"$work/dpkg.log" 2>&1; }
as_dpkg --install "$deb" || { cat "$work/dpkg.log"; fail "dpkg could not install it"; }
ringside="$root/usr/bin/ringside"
cd "$work"
[ "$("$ringside" --version)" = "ringside $version" ] || fail "--version says $("$ringside" --version)"
export XDG_DATA_HOME="$work/home"
"$ringside" prefs set LevelLock 2 || fail "prefs set"
printf 'start\nwait 1\nexpect screen IntroScreen\n' >intro.scn
"$ringside" run intro.scn >/dev/null || fail "a script did not run"
"$ringside" --data-temp play --auto >play.log 2>&1 ||
  { tail -20 play.log; fail "the unattended run failed"; }
grep -q "The run (seed" play.log || fail "the unattended run printed no summary"
# A command that needs a module gets it from the installed layout.
if grep -q ringside-window.so <<<"$modules"; then
  printf 'start\nwait 1\nscreenshot shot.png\n' >drawn.scn
  SDL_AUDIODRIVER=dummy "$ringside" run --window --headless drawn.scn >/dev/null 2>drawn.err ||
    { cat drawn.err; fail "a drawn script did not run from the installed modules"; }
  [ -s shot.png ] || fail "the drawn script left no screenshot"
fi

as_dpkg --remove ringside || { cat "$work/dpkg.log"; fail "dpkg could not remove it"; }
left="$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' \( -type f -o -type l \) | head)"
[ -z "$left" ] || fail "left behind after the removal: $left"
[ -f "$work/home/ringside/prefs.sqlite" ] || fail "the player's data folder went with the package"
echo "PASS: $(basename "$deb") installed into a fresh root, played, and removed"
