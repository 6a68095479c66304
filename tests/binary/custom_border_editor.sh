#!/usr/bin/env bash
# The custom border editor as a user meets it in a real terminal: the cursor
# on the grid, Space marking with the shaded block, Ctrl+Left and Ctrl+Right
# from the keyboard, and the main menu's area given back exactly afterwards.
# Usage: custom_border_editor.sh PATH-TO-TORVENIX
. "$(dirname "$0")/lib.sh"

tvx_start_shell
tvx_start_program --lpt1 "$TVX_TMP/lpt1.prn"
tvx_key Enter
tvx_wait_for "[ MAIN MENU ]" || tvx_fail "the main menu did not appear"
menu_before=$(tvx_tmux capture-pane -e -p)
text_before=$(tvx_capture)

tvx_key d
tvx_wait_for "Your Custom border" || tvx_fail "the editor did not appear"
[ "$(tvx_cells 4 28 3)" = "┌─┬" ] || tvx_fail "grid top line: $(tvx_cells 4 28 3)"
[ "$(tvx_cells 20 76 3)" = "┴─┘" ] || tvx_fail "grid bottom line: $(tvx_cells 20 76 3)"
[ "$(tvx_cursor)" = "28,18,1" ] || tvx_fail "cursor should be visible on the bottom-left cell, is $(tvx_cursor)"

tvx_key Space
[ "$(tvx_cells 19 29 1)" = "▓" ] || tvx_fail "Space should mark the cell with the shaded block: '$(tvx_cells 19 29 1)'"
[ "$(tvx_cursor)" = "28,18,1" ] || tvx_fail "Space leaves the cursor where it is, is $(tvx_cursor)"
tvx_key Right
tvx_key C-Right
[ "$(tvx_cells 19 31 1)" = "▓" ] || tvx_fail "Ctrl+Right should toggle the cell it leaves: '$(tvx_cells 19 31 1)'"
[ "$(tvx_cursor)" = "32,18,1" ] || tvx_fail "Ctrl+Right should move one cell right, cursor $(tvx_cursor)"
tvx_key C-Left
[ "$(tvx_cells 19 33 1)" = "▓" ] || tvx_fail "Ctrl+Left should toggle the cell it leaves: '$(tvx_cells 19 33 1)'"
[ "$(tvx_cursor)" = "30,18,1" ] || tvx_fail "Ctrl+Left should move one cell left, cursor $(tvx_cursor)"
tvx_key C-Left
[ "$(tvx_cells 19 31 1)" = " " ] || tvx_fail "Ctrl+Left over a marked cell should unmark it: '$(tvx_cells 19 31 1)'"
tvx_key C-Left
[ "$(tvx_cursor)" = "76,18,1" ] || tvx_fail "Ctrl+Left on the first column should wrap to the last, cursor $(tvx_cursor)"
[ "$(tvx_cells 19 29 1)" = " " ] || tvx_fail "Ctrl+Left on the first column should toggle it (marked by Space) first"
tvx_pass "the grid, Space, Ctrl+Left and Ctrl+Right"

tvx_key Escape
tvx_wait_for "[ MAIN MENU ]" || tvx_fail "the main menu did not come back"
sleep 0.2
text_after=$(tvx_capture)
for row in $(seq 3 23); do
  before=$(tvx_slice "$text_before" "$row" 27 52)
  after=$(tvx_slice "$text_after" "$row" 27 52)
  [ "$before" = "$after" ] || tvx_fail "row $row, columns 27-78 changed: '$before' -> '$after'"
done
[ "$(tvx_tmux capture-pane -e -p)" = "$menu_before" ] || tvx_fail "the screen's colours differ from before the editor"
[ "$text_after" = "$text_before" ] || tvx_fail "the screen differs from before the editor"
case "$(tvx_cursor)" in *,0) ;; *) tvx_fail "the cursor should be hidden again, is $(tvx_cursor)" ;; esac
tvx_pass "the main menu's area given back exactly"

tvx_key x
[ "$(tvx_exit_status)" = 0 ] || tvx_fail "x should end the program with status 0"
