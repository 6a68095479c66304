#!/usr/bin/env bash
# Terminals without an alternate screen (the Linux console, a VT220) keep
# what the program drew: the exit item and SIGTERM leave them cleared in
# the terminal's own colours, the cursor at the top left, so the shell's
# prompt comes back on the first row of an empty screen.
. "$(dirname "$0")/lib.sh"

# HOW names the way out, the rest are the lines the shell itself then
# writes from the top (bash reports a job ended by a signal).
expect_clean_screen() {
  local how="$1" screen expected
  shift
  expected="$(printf '%s\n' "$@" 'tvx$')"
  tvx_wait_program_gone || tvx_fail "$how: the program did not end"
  tvx_wait_for 'tvx$' || tvx_fail "$how: no prompt after the program"
  sleep 0.2
  screen="$(tvx_tmux capture-pane -e -p)"
  [[ "$(sed 's/ *$//' <<<"$screen" | sed '/^$/d')" == "$expected" ]] ||
    tvx_fail "$how: more than the shell's own lines on the screen, or not from the top"
  # capture -e shows any colour or attribute as an escape sequence.
  [[ "$screen" != *$'\e['* ]] || tvx_fail "$how: cells left in the program's colours"
  [[ "$(tvx_pane '#{cursor_y}')" == $(($# )) ]] || tvx_fail "$how: the shell did not start at the top left"
  tvx_pass "$how on TERM=$term leaves a clean screen"
}

for term in linux vt220; do
  tvx_start_shell 80 25
  tvx_run "export TERM=$term; clear"
  tvx_start_program
  tvx_key Enter
  tvx_wait_for "MAIN MENU" || tvx_fail "TERM=$term: no main menu"
  tvx_keys x
  expect_clean_screen "the exit item"

  tvx_run "clear"
  tvx_start_program
  tvx_key Enter
  tvx_wait_for "MAIN MENU" || tvx_fail "TERM=$term: no main menu"
  kill -TERM "$(tvx_program_pid)"
  expect_clean_screen "SIGTERM" "Terminated"
  tvx_tmux kill-server
  sleep 0.2
done
exit 0
