#!/usr/bin/env bash
# The custom border editor as a user meets it in a real terminal: the cursor
# on the grid, Space marking with the shaded block, Ctrl+Left and Ctrl+Right
# from the keyboard, and the main menu's area given back exactly afterwards.
# Usage: custom_border_editor.sh PATH-TO-TORVENIX
set -u
binary=${1:?usage: $0 PATH-TO-TORVENIX}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

work=$(mktemp -d)
socket="tvx-borders-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

screen() { tm capture-pane -p -t tvx; }
# Row r (1-based) of the screen text, n characters from column c (1-based);
# bash counts characters, not bytes, in a UTF-8 locale.
slice() {
  local line
  line=$(sed -n "${2}p" <<<"$1")
  printf '%s' "${line:$(($3 - 1)):$4}"
}
cells() { slice "$(screen)" "$1" "$2" "$3"; }
cursor() { tm display -p -t tvx '#{cursor_x},#{cursor_y},#{cursor_flag}'; }

wait_for() {
  local pattern=$1
  for _ in $(seq 1 100); do
    screen | grep -qF -- "$pattern" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $pattern"
  screen
  return 1
}
# One key at a time, and let the screen settle after each.
key() {
  tm send-keys -t tvx "$1"
  sleep 0.25
}

cd "$work" || exit 1
tm new-session -d -s tvx -x 80 -y 25 "TERM=xterm-256color '$binary' --lpt1 '$work/lpt1.prn'" || exit 1
wait_for "Press any key to continue" || exit 1
key Enter
wait_for "[ MAIN MENU ]" || exit 1
menu_before=$(tm capture-pane -e -p -t tvx)
text_before=$(screen)

key d
wait_for "Your Custom border" || exit 1
[ "$(cells 4 28 3)" = "┌─┬" ] || fail "grid top line: $(cells 4 28 3)"
[ "$(cells 20 76 3)" = "┴─┘" ] || fail "grid bottom line: $(cells 20 76 3)"
[ "$(cursor)" = "28,18,1" ] || fail "cursor should be visible on the bottom-left cell, is $(cursor)"

key Space
[ "$(cells 19 29 1)" = "▓" ] || fail "Space should mark the cell with the shaded block: '$(cells 19 29 1)'"
[ "$(cursor)" = "28,18,1" ] || fail "Space leaves the cursor where it is, is $(cursor)"
key Right
key C-Right
[ "$(cells 19 31 1)" = "▓" ] || fail "Ctrl+Right should toggle the cell it leaves: '$(cells 19 31 1)'"
[ "$(cursor)" = "32,18,1" ] || fail "Ctrl+Right should move one cell right, cursor $(cursor)"
key C-Left
[ "$(cells 19 33 1)" = "▓" ] || fail "Ctrl+Left should toggle the cell it leaves: '$(cells 19 33 1)'"
[ "$(cursor)" = "30,18,1" ] || fail "Ctrl+Left should move one cell left, cursor $(cursor)"
key C-Left
[ "$(cells 19 31 1)" = " " ] || fail "Ctrl+Left over a marked cell should unmark it: '$(cells 19 31 1)'"
key C-Left
[ "$(cursor)" = "76,18,1" ] || fail "Ctrl+Left on the first column should wrap to the last, cursor $(cursor)"
[ "$(cells 19 29 1)" = " " ] || fail "Ctrl+Left on the first column should toggle it (marked by Space) first"

key Escape
wait_for "[ MAIN MENU ]" || exit 1
sleep 0.2
text_after=$(screen)
for row in $(seq 3 23); do
  before=$(slice "$text_before" "$row" 27 52)
  after=$(slice "$text_after" "$row" 27 52)
  [ "$before" = "$after" ] || fail "row $row, columns 27-78 changed: '$before' -> '$after'"
done
[ "$(tm capture-pane -e -p -t tvx)" = "$menu_before" ] || fail "the screen's colours differ from before the editor"
[ "${text_after}" = "${text_before}" ] || fail "the screen differs from before the editor"
case "$(cursor)" in *,0) ;; *) fail "the cursor should be hidden again, is $(cursor)" ;; esac

key x
for _ in $(seq 1 40); do
  tm has-session -t tvx 2>/dev/null || break
  sleep 0.05
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "custom border editor: all checks passed"
