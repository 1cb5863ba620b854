#!/usr/bin/env bash
# The shell completion that the build installs, as bash runs it on a Tab: commands,
# options (a command's own and the shared ones), option values (folders, files, words)
# and operands; every command of `ringside --help` completes. The same in zsh through its
# bash emulation, when zsh is installed.
# Usage: completion.sh RINGSIDE BASH_COMPLETION_FILE [ZSH_COMPLETION_FILE]
set -euo pipefail
ringside="$1"
script="$2"
zsh_script="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir data.d
touch road.scn policy.json

failures=0
# Words bash offers for the command line given, the last word being the one completed.
offered() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _ringside
           printf "%s\n" "${COMPREPLY[@]}" | sort -u | tr "\n" " "' sh "$script" "$@"
}
check() {
  local want="$1"
  shift
  local got
  got="$(offered "$@")"
  if [ "${got% }" != "$want" ]; then
    echo "FAIL: ringside ${*:2}<Tab> offers '${got% }', not '$want'"
    failures=$((failures + 1))
  fi
}
# Offers at least these words (commands gain options as they grow).
check_has() {
  local want="$1"
  shift
  local got word
  got=" $(offered "$@")"
  for word in $want; do
    if [[ "$got" != *" $word "* ]]; then
      echo "FAIL: ringside ${*:2}<Tab> offers '${got# }', without '$word'"
      failures=$((failures + 1))
    fi
  done
}
check "simulate" ringside sim
check_has "--seed --sessions --settings" ringside simulate --se
check "list" ringside prefs l
check "delete get list set" ringside --data data.d prefs ""
check "data.d" ringside --data d
check "road.scn" ringside run r
check "policy.json" ringside play --policy p
check "" ringside simulate --jobs ""
check "bash zsh" ringside completion ""
check_has "--window" ringside play --wi
check_has "--data --data-temp" ringside report --da

# Every command the help lists is offered.
commands="$("$ringside" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } on && /^$/ { exit }' | sort | tr '\n' ' ')"
check "${commands% }" ringside ""

if [ -n "$zsh_script" ] && command -v zsh >/dev/null; then
  # A first Tab in an interactive zsh with the file in $fpath, as installed.
  mkdir fpath
  cp "$zsh_script" fpath/_ringside
  got="$(timeout 20 zsh -f -c '
    zmodload zsh/zpty
    zpty z zsh -f -i
    zpty -w z "fpath=($PWD/fpath \$fpath); autoload -U compinit && compinit -u; PS1=\"> \""
    zpty -w -n z "ringside simulate --se"$'\''\t\t'\''
    sleep 2
    zpty -r -t z out "*--settings*" && print -r -- "$out"
    zpty -d z' 2>&1 | tr -d '\r' || true)"
  for option in --seed --sessions --settings; do
    [[ "$got" == *"$option"* ]] || { echo "FAIL: zsh does not offer $option"; failures=$((failures + 1)); }
  done
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the completion offers what the command line takes"
