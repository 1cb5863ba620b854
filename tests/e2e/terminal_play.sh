#!/usr/bin/env bash
# Plays the terminal build in a detached tmux session with the keyboard alone: from the
# intro to the main menu, its focus and arrows, the options' toggles and sliders, the shop
# and the more-games panel over the menu, versus and back, two players choosing on one
# keyboard, then the fighter and level
# selection into a battle and back, reading the screen each step.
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
    grep -qF -- "(no label)" <<<"$now" && fail "a control without a label"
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
# Presses the control whose label is shown (the top panel's first), by the key drawn beside
# it: the label alone, or followed by its state or a mark such as "(locked)".
press() {
  wait_for "] $1"
  local key
  key=$(screen | sed -n "s/.*\[\(.\)\] $1\([ :].*\)\{0,1\}\$/\1/p" | head -n 1)
  [ -n "$key" ] || fail "no key for \"$1\""
  tm send-keys -t "$session" "$key"
}

tm new-session -d -s "$session" -x 120 -y 50 \
  "TERM=xterm-256color '$binary' --settings content/settings.json --data-temp play; sleep 5" ||
  fail "tmux could not start the game"

# The key drawn beside a label.
key_of() {
  screen | sed -n "s/.*\[\(.\)\] $1\( .*\)\{0,1\}\$/\1/p" | head -n 1
}

press "Start"
wait_for "Story Mode"
wait_for "Coins: 0"
# The focus is marked and moves with the arrows.
wait_for "> [1] Story Mode"
tm send-keys -t "$session" Down
wait_for "> [2] Versus"
tm send-keys -t "$session" Up
wait_for "> [1] Story Mode"
story_key=$(key_of "Story Mode")

# Options: every control has a key; a slider's key focuses it and the arrows change it.
press "Options"
wait_for "Music: on"
screen | grep -q "Toggle\|Slider" && fail "an object name on the options screen"
press "Difficulty"
wait_for "> [$(key_of Difficulty)] Difficulty"
before=$(screen | sed -n 's/.*Difficulty  \[[#.]*\] \([0-9]*\).*$/\1/p')
tm send-keys -t "$session" Right
sleep 0.3
after=$(screen | sed -n 's/.*Difficulty  \[[#.]*\] \([0-9]*\).*$/\1/p')
[ "$after" -eq $((before + 1)) ] || fail "Right moved the difficulty from $before to $after"
press "Music"
wait_for "Music: off"
press "Music"
wait_for "Music: on"
tm send-keys -t "$session" Escape
wait_for "Story Mode"

# Overlays take keys of their own; the menu keeps its keys under them. The shop fills the
# screen: the menu under it is neither shown nor pressed, and comes back with its keys.
press "Shop"
wait_for "] Buy"
screen | grep -qF "Story Mode" && fail "the menu is read out under the shop"
tm send-keys -t "$session" "$story_key"
sleep 0.3
screen | grep -qF "Select your fighter" && fail "a key pressed the menu under the shop"
press "Close"
wait_for "Story Mode"
[ "$(key_of "Story Mode")" = "$story_key" ] || fail "Story Mode changed its key after the shop"
# The coin store by the arrows, Enter and Esc alone: the focus starts on its first control,
# Enter opens the tiers, Esc closes them, then leaves the store for the menu.
press "Coin Store"
wait_for "] Coins for videos"
coins_key=$(key_of "Coins for videos")
wait_for "> [$coins_key] Coins for videos"
tm send-keys -t "$session" Down
wait_for "> [$(key_of "Free coins: watch a video")] Free coins"
tm send-keys -t "$session" Up
wait_for "> [$coins_key] Coins for videos"
tm send-keys -t "$session" Enter
wait_for "Watch videos, earn coins"
tm send-keys -t "$session" Down
wait_for "> [$(key_of "Watch 3 videos for 500 coins")] Watch 3 videos"
tm send-keys -t "$session" Escape
wait_for "> [$coins_key] Coins for videos"
screen | grep -qF "Watch videos, earn coins" && fail "Esc did not close the tiers"
tm send-keys -t "$session" Escape
wait_for "> [$story_key] Story Mode"
screen | grep -qF "Coins for videos" && fail "Esc did not leave the coin store"

press "More Games"
wait_for "picture: Game 1"
[ "$(key_of "Story Mode")" = "$story_key" ] || fail "Story Mode changed its key under the panel"
# The panel itself is pressable (the top panel's "More Games" comes first): it opens the
# shown game's store page, whose address the player is shown. The log is not the player's:
# Tab shows nothing of it.
press "More Games"
wait_for "Open in your browser:"
tm send-keys -t "$session" Tab
sleep 0.3
screen | grep -qF "[info]" && fail "the log is shown to the player"
press "Close"
sleep 0.5
screen | grep -qF "picture: Game 1" && fail "the more-games panel did not close"

# Esc backs out of the versus screen.
press "Versus"
wait_for "Player vs CPU"
tm send-keys -t "$session" Escape
wait_for "Story Mode"

# Two players on one keyboard: the selection and the help line give player 2 its keys; D
# moves player 2's cursor, F picks, Back undoes that pick; Esc twice leads back.
press "Versus"
press "Player vs Player"
wait_for "Player 2: A and D, F picks, G undoes"
wait_for "P2: W A S D move"
tm send-keys -t "$session" d
wait_for "Kaito  Kaito"
tm send-keys -t "$session" f
wait_for "Player 2 ready"
press "Back"
sleep 0.5
screen | grep -qF "Player 2 ready" && fail "Back did not undo player 2's pick"
tm send-keys -t "$session" Escape
wait_for "Player vs CPU"
tm send-keys -t "$session" Escape
wait_for "Story Mode"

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
# The main menu's Quit ends the game, as q does.
press "Quit"
for _ in $(seq 1 50); do
  screen | grep -qF "Story Mode" || break
  sleep 0.1
done
screen | grep -qF "Story Mode" && fail "Quit did not end the game"
[ "$ads_seen" -gt 0 ] || fail "no full-screen ad overlay on the way"
echo "PASS: main menu to a battle and back on the terminal"
