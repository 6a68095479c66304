#!/usr/bin/env bash
# SIGTERM and SIGHUP end the program and give the terminal back: normal
# screen, cursor visible, echo and line mode, no mouse reporting.
. "$(dirname "$0")/lib.sh"

for signal in TERM HUP; do
  tvx_start_shell 80 25
  rm -f "$TVX_TMP/status"
  tvx_run "stty -g >$TVX_TMP/stty.before"
  tvx_start_program
  [[ "$(tvx_pane '#{mouse_any_flag}')" == 1 ]] || tvx_fail "mouse reporting not on while running"
  pid="$(tvx_program_pid)"
  [[ -n "$pid" ]] || tvx_fail "no program pid"
  kill -"$signal" "$pid"
  tvx_wait_program_gone || tvx_fail "SIG$signal did not end the program"
  status="$(tvx_exit_status)"
  [[ "$status" != 0 ]] || tvx_fail "SIG$signal: exit status 0"
  tvx_run "stty -g >$TVX_TMP/stty.after; echo back-at-prompt"
  tvx_wait_for "back-at-prompt" || tvx_fail "SIG$signal: the shell does not answer"
  [[ "$(tvx_pane '#{alternate_on}')" == 0 ]] || tvx_fail "SIG$signal: still on the alternate screen"
  [[ "$(tvx_pane '#{cursor_flag}')" == 1 ]] || tvx_fail "SIG$signal: cursor hidden"
  [[ "$(tvx_pane '#{mouse_any_flag}')" == 0 ]] || tvx_fail "SIG$signal: mouse reporting left on"
  [[ "$(tvx_pane '#{keypad_cursor_flag}')" == 0 ]] || tvx_fail "SIG$signal: cursor keys left in application mode"
  cmp -s "$TVX_TMP/stty.before" "$TVX_TMP/stty.after" || tvx_fail "SIG$signal: terminal modes differ"
  tvx_pass "SIG$signal gives the terminal back (exit status $status)"
  tvx_tmux kill-server
  sleep 0.2
done
exit 0
