#!/usr/bin/env bash
# Screen readers and braille displays follow the terminal's cursor: it stays
# hidden, but sits on the first character of the item under each menu's bar
# after every move, and on the text of a box that waits. Walked through the
# main menu and every feature menu, on an xterm and on the Linux console's
# description.
. "$(dirname "$0")/lib.sh"

# The text under the cursor, LEN characters, and whether the cursor shows.
text_at_cursor() {
  local position x y rest
  position="$(tvx_cursor)"
  x="${position%%,*}"
  rest="${position#*,}"
  y="${rest%%,*}"
  printf '%s|%s' "$(tvx_cells $((y + 1)) $((x + 1)) "$1")" "${rest#*,}"
}

# Expects the cursor, hidden, on TEXT (given a moment to get there on a
# busy machine).
expect_at() {
  local seen tries=0
  seen="$(text_at_cursor ${#1})"
  while [[ "$seen" != "$1|0" ]] && (( tries < 40 )); do
    sleep 0.05
    seen="$(text_at_cursor ${#1})"
    tries=$((tries + 1))
  done
  [[ "$seen" == "$1|0" ]] || tvx_fail "$2: the cursor is on '${seen%|*}' (visible: ${seen#*|}), not on '$1'"
}

# Walks a menu with Down from its first item round to it again.
walk() {
  local name="$1" item
  shift
  expect_at "$1" "$name, on opening"
  for item in "${@:2}" "$1"; do
    tvx_key Down
    expect_at "$item" "$name, after Down"
  done
}

for term in xterm linux; do
  rm -f "$TVX_TMP/status"
  tvx_start_shell 80 25
  tvx_run "export TERM=$term"
  tvx_start_program --lpt1 "$TVX_TMP/out.prn"
  tvx_key Enter
  tvx_wait_for "[ MAIN MENU ]" || tvx_fail "the main menu did not appear"
  walk "$term main menu" "A. Regular" "B. Return" "C. Print" "D. Custom" "E. Print" "F. Directory" "X. Exit"

  tvx_key a
  tvx_wait_for "[ LABEL MENU ]" || tvx_fail "no label menu"
  walk "$term label menu" "A. Make" "B. One inch" "C. 1 1/2" "D. Fonts" "E. Print Label" "F. Print Env" "X. Quit"
  tvx_key x

  tvx_key b
  expect_at "Select highlighted letter" "$term printer question"
  tvx_key a
  walk "$term return address menu" "A. Make" "B. Standard" "C. Extra" "D. Print Labels" "E. Print Env" "X. Quit"
  tvx_key x

  tvx_key c
  walk "$term envelope menu" "A. Make/Edit Data" "B. Standard" "C. Extra" "D. Print Env" "X. Quit"
  tvx_key x

  tvx_key e
  walk "$term mailing list menu" "A. Enter" "B. Load" "C. Save" "D. Delete" "E. Print Mark" "F. Print Mail" "X. Quit"
  tvx_key x

  tvx_key f
  walk "$term directory menu" "Load Dir" "Print Dir" "X. Exit"
  tvx_key x
  expect_at "A. Regular" "$term main menu again"
  tvx_pass "on $term the hidden cursor follows every menu's bar and sits on a waiting box's text"
  tvx_key x
  [[ "$(tvx_exit_status)" == 0 ]] || tvx_fail "$term: the program did not end"
  tvx_tmux kill-server
done
exit 0
