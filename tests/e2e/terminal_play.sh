#!/usr/bin/env bash
# Plays the terminal build in a detached tmux session: from the intro through the main
# menu and the fighter and level selection into a battle, reading the screen each step.
# Usage: terminal_play.sh RINGSIDE_BINARY   (run from the repository root)
set -uo pipefail
binary="$1"
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed (apt-get install tmux to run this test)"
  exit 77
fi
socket="ringside-e2e-$$"
session="play"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; }
trap cleanup EXIT

screen() { tm capture-pane -p -t "$session"; }
fail() {
  echo "FAIL: $1"
  echo "----- screen -----"
  screen
  exit 1
}
ads_seen=0
# Waits (up to 30 s) until the screen shows the text; a full-screen ad on the way is
# watched to the end.
wait_for() {
  for _ in $(seq 1 300); do
    local now
    now=$(screen)
    if grep -qF -- "[w] watch to the end" <<<"$now" && ! grep -qF -- "$1" <<<"$now"; then
      ads_seen=$((ads_seen + 1))
      tm send-keys -t "$session" w
      sleep 0.3
      continue
    fi
    grep -qF -- "$1" <<<"$now" && return 0
    sleep 0.1
  done
  fail "never saw \"$1\""
}
# Presses the button whose label is shown, by the key drawn beside it.
press() {
  wait_for "] $1"
  local key
  # the label alone, or followed by a mark such as "(locked)"
  key=$(screen | sed -n "s/.*\[\(.\)\] $1\( .*\)\{0,1\}\$/\1/p" | head -n 1)
  [ -n "$key" ] || fail "no key for \"$1\""
  tm send-keys -t "$session" "$key"
}

tm new-session -d -s "$session" -x 120 -y 50 \
  "TERM=xterm-256color '$binary' --settings content/settings.json --data-temp play; sleep 5" ||
  fail "tmux could not start the game"

press "Start"
wait_for "Story Mode"
wait_for "Coins: 0"
press "Story Mode"
# Fighter selection: the first fighter is unlocked; Enter chooses it.
wait_for "Kaito"
sleep 0.5
tm send-keys -t "$session" Enter
press "Level 1"
# The battle: both fighters' names, life bars and the round alert.
wait_for "[########"
wait_for "Kaito"
wait_for "Round 1"
screen | grep -q "won " || fail "no won-rounds line in the HUD"
# Player 1 can act: a few punches.
for _ in 1 2 3; do tm send-keys -t "$session" Space; sleep 0.2; done
# Back to the main menu through the pause screen.
press "Pause"
press "Main Menu"
wait_for "Story Mode"
wait_for "Coins: "
tm send-keys -t "$session" q
[ "$ads_seen" -gt 0 ] || fail "no full-screen ad overlay on the way"
echo "PASS: main menu to a battle and back on the terminal"
