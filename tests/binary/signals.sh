#!/usr/bin/env bash
# Every signal whose default action ends the process ends the program and
# gives the terminal back first: normal screen, cursor visible, echo and
# line mode as before, no mouse reporting, cursor keys in normal mode.
# (SIGXFSZ is ignored instead: a file size limit fails the write, which the
# program tells as a disk error or a printer failure.)
. "$(dirname "$0")/lib.sh"

signals=(TERM HUP INT USR1 USR2 ALRM VTALRM PROF XCPU PWR SYS TRAP STKFLT)

tvx_start_shell 80 25
tvx_run "stty -g >$TVX_TMP/stty.before"
for signal in "${signals[@]}"; do
  rm -f "$TVX_TMP/status" "$TVX_TMP/stty.after"
  tvx_run "clear"
  tvx_start_program
  [[ "$(tvx_pane '#{mouse_any_flag}')" == 1 ]] || tvx_fail "mouse reporting not on while running"
  pid="$(tvx_program_pid)"
  [[ -n "$pid" ]] || tvx_fail "no program pid"
  kill -"$signal" "$pid"
  tvx_wait_program_gone || tvx_fail "SIG$signal did not end the program"
  status="$(tvx_exit_status)"
  [[ "$status" != 0 ]] || tvx_fail "SIG$signal: exit status 0"
  tvx_run "stty -g >$TVX_TMP/stty.after; echo back-at-prompt-$signal"
  tvx_wait_for "back-at-prompt-$signal" || tvx_fail "SIG$signal: the shell does not answer"
  [[ "$(tvx_pane '#{alternate_on}')" == 0 ]] || tvx_fail "SIG$signal: still on the alternate screen"
  [[ "$(tvx_pane '#{cursor_flag}')" == 1 ]] || tvx_fail "SIG$signal: cursor hidden"
  [[ "$(tvx_pane '#{mouse_any_flag}')" == 0 ]] || tvx_fail "SIG$signal: mouse reporting left on"
  [[ "$(tvx_pane '#{keypad_cursor_flag}')" == 0 ]] || tvx_fail "SIG$signal: cursor keys left in application mode"
  cmp -s "$TVX_TMP/stty.before" "$TVX_TMP/stty.after" || tvx_fail "SIG$signal: terminal modes differ"
  tvx_pass "SIG$signal gives the terminal back (exit status $status)"
done
exit 0
