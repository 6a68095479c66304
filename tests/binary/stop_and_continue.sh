#!/usr/bin/env bash
# Stopped with SIGTSTP in the middle of a form, the program gives the shell
# its terminal; after fg its screen, mouse reporting and cursor shape are
# back and the form goes on where it was.
. "$(dirname "$0")/lib.sh"

tvx_start_shell 80 25
tvx_start_program --lpt1 "$TVX_TMP/out.prn"
tvx_key Enter
tvx_wait_for "[ MAIN MENU ]" || tvx_fail "the main menu did not appear"
tvx_key Enter
tvx_wait_for "[ LABEL MENU ]" || tvx_fail "the label menu did not appear"
tvx_key Enter
tvx_wait_for "F10 - MENU" || tvx_fail "the label form did not open"
for key in A d a; do tvx_key "$key"; done
sleep 0.2
[[ "$(tvx_pane '#{cursor_flag}')" == 1 ]] || tvx_fail "no cursor in the form"

# From here on every byte the program sends is kept.
tvx_tmux pipe-pane -o "cat >$TVX_TMP/bytes"
kill -TSTP "$(tvx_program_pid)"
tvx_wait_for "Stopped" || tvx_fail "SIGTSTP did not stop the program"
[[ "$(tvx_pane '#{alternate_on}')" == 0 ]] || tvx_fail "stopped on the alternate screen"
[[ "$(tvx_pane '#{mouse_any_flag}')" == 0 ]] || tvx_fail "mouse reporting left on while stopped"
[[ "$(tvx_pane '#{cursor_flag}')" == 1 ]] || tvx_fail "cursor hidden while stopped"
grep -qF $'\e[0 q' "$TVX_TMP/bytes" || tvx_fail "the terminal's own cursor shape not put back while stopped"
: >"$TVX_TMP/bytes"

tvx_run "fg"
tvx_wait_for "F10 - MENU" || tvx_fail "the form did not come back after fg"
sleep 0.3
[[ "$(tvx_pane '#{alternate_on}')" == 1 ]] || tvx_fail "not on the alternate screen after fg"
[[ "$(tvx_pane '#{mouse_any_flag}')" == 1 ]] || tvx_fail "mouse reporting not back after fg"
grep -qF $'\e[?1006h' "$TVX_TMP/bytes" || tvx_fail "SGR mouse reports not asked for again after fg"
grep -qF $'\e[3 q' "$TVX_TMP/bytes" || tvx_fail "the insert cursor shape not set again after fg"
[[ "$(tvx_pane '#{cursor_flag}')" == 1 ]] || tvx_fail "no cursor in the form after fg"
tvx_keys -l "m"
tvx_wait_for "Adam" || tvx_fail "typing after fg does not reach the field"
tvx_pass "SIGTSTP and fg: terminal given back, then screen, mouse and cursor back"
exit 0
