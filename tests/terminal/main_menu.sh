#!/usr/bin/env bash
# The main menu of the real binary in a real terminal: the title, the main
# screen with its date and weekday, the bar and its descriptions, exit with
# the terminal given back, and the printer resets in a file and in a FIFO
# that nobody reads.
# Usage: main_menu.sh PATH-TO-TORVENIX
set -u
binary=$(readlink -f "${1:?usage: $0 PATH-TO-TORVENIX}")
export LANG=C.UTF-8 LC_ALL=C.UTF-8

work=$(mktemp -d)
socket="tvx-menu-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t tvx; }
slice() {
  local line
  line=$(sed -n "${2}p" <<<"$1")
  printf '%s' "${line:$(($3 - 1)):$4}"
}
cells() { slice "$(screen)" "$1" "$2" "$3"; }
wait_for() {
  for _ in $(seq 1 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $1"
  screen
  return 1
}
key() {
  tm send-keys -t tvx "$1"
  sleep 0.2
}
start() {
  # A fresh server per run: wait until the old one has gone.
  tm kill-server >/dev/null 2>&1
  for _ in $(seq 1 50); do tm has-session -t tvx >/dev/null 2>&1 || break; sleep 0.05; done
  sleep 0.2
  tm new-session -d -s tvx -x 80 -y 25 \
    "TERM=xterm-256color '$binary' --lpt1 '$1' 2>'$work/stderr'; echo \"EXIT=\$?\"; sleep 30" || exit 1
}

cd "$work" || exit 1

# --- A file target: the menu and its keys ---
start "$work/out.prn"
wait_for "Press any key to continue" || exit 1
key Enter
wait_for "[ MAIN MENU ]" || exit 1
[ "$(cells 3 33 13)" = "[ MAIN MENU ]" ] || fail "heading at 3,33: $(cells 3 33 13)"
[ "$(cells 2 68 10)" = "$(date +%m-%d-%Y)" ] || fail "date at 2,68: $(cells 2 68 10)"
weekday=$(LC_ALL=C date +%A)
[ "$(cells 2 4 ${#weekday})" = "$weekday" ] || fail "weekday at 2,4: $(cells 2 4 ${#weekday})"
# Yellow (SGR 93) on the red of the menu frame (SGR 41).
row3=$(tm capture-pane -e -p -t tvx | sed -n 3p)
grep -q $'\e\[93m\[ MAIN MENU' <<<"$row3" || fail "heading not yellow"
grep -q $'\e\[41m' <<<"${row3%%MAIN*}" || fail "heading not on red"

description() { cells 21 7 66 | sed 's/ *$//'; }
[ "$(description)" = "Prints Addressee data w/choice of fonts on label or envelope." ] || fail "item 1 description: $(description)"
key Down
[ "$(description)" = "Prints Return Address data with borders on label or envelope." ] || fail "Down: $(description)"
key Up
key Up
[ "$(description)" = "Exit TORVENIX and return to DOS." ] || fail "Up wraps to the last item: $(description)"
key Home
[ "$(description)" = "Prints Addressee data w/choice of fonts on label or envelope." ] || fail "Home: $(description)"
key End
[ "$(description)" = "Exit TORVENIX and return to DOS." ] || fail "End: $(description)"
key PPage
[ "$(description)" = "Prints Addressee data w/choice of fonts on label or envelope." ] || fail "PgUp: $(description)"
key NPage
[ "$(description)" = "Exit TORVENIX and return to DOS." ] || fail "PgDn: $(description)"
key Down
[ "$(description)" = "Prints Addressee data w/choice of fonts on label or envelope." ] || fail "Down wraps to the first item: $(description)"

key x
wait_for "EXIT=0" || exit 1
# The terminal is back: the alternate screen is left, so the shell's line shows.
size=$(stat -c %s "$work/out.prn")
[ "$size" = 38 ] || fail "start and exit at once should leave two resets (38 bytes), got $size"
grep -q "38 bytes" "$work/stderr" || fail "exit line on stderr: $(cat "$work/stderr")"

# --- Every further return to the main menu adds one reset ---
rm -f "$work/out.prn"
start "$work/out.prn"
wait_for "Press any key to continue" || exit 1
key Enter
wait_for "[ MAIN MENU ]" || exit 1
key d
wait_for "Your Custom border" || exit 1
key Escape
wait_for "[ MAIN MENU ]" || exit 1
key x
wait_for "EXIT=0" || exit 1
size=$(stat -c %s "$work/out.prn")
[ "$size" = 57 ] || fail "one more return to the menu should add one reset (57 bytes), got $size"

# --- A FIFO nobody reads: not ready, the menu comes at once, nothing sent ---
mkfifo "$work/printer"
start "$work/printer"
wait_for "Press any key to continue" || exit 1
key Enter
wait_for "[ MAIN MENU ]" || exit 1
key x
wait_for "EXIT=0" || exit 1
grep -q "bytes" "$work/stderr" && fail "nothing should have been sent: $(cat "$work/stderr")"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "main menu: all checks passed"
