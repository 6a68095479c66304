#!/usr/bin/env bash
# The main menu of the real binary in a real terminal: the title, the main
# screen with its date and weekday, the bar and its descriptions, exit with
# the terminal given back, and the printer resets in a file and in a FIFO
# that nobody reads.
# Usage: main_menu.sh PATH-TO-TORVENIX
. "$(dirname "$0")/lib.sh"

description() { tvx_cells 21 7 66 | sed 's/ *$//'; }
expect_description() {
  [ "$(description)" = "$2" ] || tvx_fail "$1: description '$(description)'"
}
# Starts the program on TARGET in a fresh shell and goes to the main menu.
to_main_menu() {
  rm -f "$TVX_TMP/status"
  tvx_start_program --lpt1 "$1"
  tvx_key Enter
  tvx_wait_for "[ MAIN MENU ]" || tvx_fail "the main menu did not appear"
}
exit_program() {
  tvx_key x
  [ "$(tvx_exit_status)" = 0 ] || tvx_fail "x should end the program with status 0"
}

tvx_start_shell

# --- A file target: the menu and its keys ---
to_main_menu "$TVX_TMP/out.prn"
[ "$(tvx_cells 3 33 13)" = "[ MAIN MENU ]" ] || tvx_fail "heading at 3,33: $(tvx_cells 3 33 13)"
[ "$(tvx_cells 2 68 10)" = "$(date +%m-%d-%Y)" ] || tvx_fail "date at 2,68: $(tvx_cells 2 68 10)"
weekday=$(LC_ALL=C date +%A)
[ "$(tvx_cells 2 4 ${#weekday})" = "$weekday" ] || tvx_fail "weekday at 2,4: $(tvx_cells 2 4 ${#weekday})"
# Yellow (SGR 93) on the red of the menu frame (SGR 41).
row3=$(tvx_tmux capture-pane -e -p | sed -n 3p)
grep -q $'\e\[93m\[ MAIN MENU' <<<"$row3" || tvx_fail "heading not yellow"
grep -q $'\e\[41m' <<<"${row3%%MAIN*}" || tvx_fail "heading not on red"

first="Prints Addressee data w/choice of fonts on label or envelope."
last="Exit TORVENIX and return to DOS."
expect_description "item 1" "$first"
tvx_key Down
expect_description "Down" "Prints Return Address data with borders on label or envelope."
tvx_key Up
tvx_key Up
expect_description "Up wraps to the last item" "$last"
tvx_key Home
expect_description "Home" "$first"
tvx_key End
expect_description "End" "$last"
tvx_key PPage
expect_description "PgUp" "$first"
tvx_key NPage
expect_description "PgDn" "$last"
tvx_key Down
expect_description "Down wraps to the first item" "$first"

exit_program
# The terminal is back: the program's screen is left for the shell's.
[ "$(tvx_pane '#{alternate_on}')" = 0 ] || tvx_fail "the alternate screen is still on after exit"
size=$(stat -c %s "$TVX_TMP/out.prn")
[ "$size" = 38 ] || tvx_fail "start and exit at once should leave two resets (38 bytes), got $size"
grep -q "38 bytes" "$TVX_TMP/stderr" || tvx_fail "exit line on stderr: $(cat "$TVX_TMP/stderr")"
tvx_pass "menu texts, colours, bar keys, exit and its two resets"

# --- Every further return to the main menu adds one reset ---
rm -f "$TVX_TMP/out.prn"
to_main_menu "$TVX_TMP/out.prn"
tvx_key d
tvx_wait_for "Your Custom border" || tvx_fail "the custom border editor did not appear"
tvx_key Escape
tvx_wait_for "[ MAIN MENU ]" || tvx_fail "the main menu did not come back"
exit_program
size=$(stat -c %s "$TVX_TMP/out.prn")
[ "$size" = 57 ] || tvx_fail "one more return to the menu should add one reset (57 bytes), got $size"
tvx_pass "one reset per return to the menu"

# --- A FIFO nobody reads: not ready, the menu comes at once, nothing sent ---
mkfifo "$TVX_TMP/printer"
to_main_menu "$TVX_TMP/printer"
exit_program
grep -q "bytes" "$TVX_TMP/stderr" && tvx_fail "nothing should have been sent: $(cat "$TVX_TMP/stderr")"
tvx_pass "a printer that is not ready gets nothing"
