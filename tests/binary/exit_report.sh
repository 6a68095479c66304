#!/usr/bin/env bash
# Leaving through the exit item gives the terminal back and says on stderr
# where the printer output went: jobs (none: only printer resets) and bytes.
. "$(dirname "$0")/lib.sh"

tvx_start_shell 80 25
tvx_run "stty -g >$TVX_TMP/stty.before"
tvx_start_program "--lpt1 $TVX_TMP/printer.out"
tvx_keys Enter
tvx_wait_for "MAIN MENU" || tvx_fail "no main menu"
tvx_keys x
tvx_wait_program_gone 5 || { tvx_keys Enter; tvx_wait_program_gone || tvx_fail "the exit item did not end the program"; }
[[ "$(tvx_exit_status)" == 0 ]] || tvx_fail "exit status $(cat "$TVX_TMP/status")"
tvx_run "stty -g >$TVX_TMP/stty.after; echo back-at-prompt"
tvx_wait_for "back-at-prompt" || tvx_fail "the shell does not answer"
cmp -s "$TVX_TMP/stty.before" "$TVX_TMP/stty.after" || tvx_fail "terminal modes differ after exit"
[[ "$(tvx_pane '#{alternate_on}')" == 0 ]] || tvx_fail "still on the alternate screen"

size=$(stat -c %s "$TVX_TMP/printer.out")
(( size > 0 )) || tvx_fail "the printer resets were not sent"
line="$(cat "$TVX_TMP/stderr")"
[[ "$line" == "torvenix: 0 jobs, $size bytes to LPT1 ($TVX_TMP/printer.out)" ]] || tvx_fail "exit line: '$line'"
tvx_pass "exit item: terminal given back, '$line'"
exit 0
