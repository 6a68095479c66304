#!/usr/bin/env bash
# A terminal smaller than 80 x 25 gets a notice; once it is large enough
# the screen comes back as it was, keys typed meanwhile did nothing. On
# 80 x 24 (the size many terminals start at) the key the notice names
# ends the program as its exit item does.
. "$(dirname "$0")/lib.sh"

tvx_start_shell 60 20
tvx_run "$TVX_BINARY"
tvx_wait_for "Please make this window" || tvx_fail "no notice in a 60 x 20 terminal"
tvx_keys Enter
sleep 0.3
tvx_tmux resize-window -x 80 -y 25
tvx_wait_for "Press any key to continue" || tvx_fail "the title screen did not come back"
tvx_pass "notice while too small, title screen after resizing"

tvx_tmux resize-window -x 70 -y 25
tvx_wait_for "Please make this window" || tvx_fail "no notice when made narrower while waiting"
tvx_tmux resize-window -x 100 -y 30
tvx_wait_for "Press any key to continue" || tvx_fail "not redrawn in a larger terminal"
tvx_wait_gone "Please make this window" 2 || tvx_fail "the notice stayed on the screen"
tvx_pass "resized while waiting, drawn at the top left of a larger terminal"

tvx_tmux kill-server
sleep 0.2
tvx_start_shell 80 24
rm -f "$TVX_TMP/status"
tvx_run "$TVX_BINARY --lpt1 $TVX_TMP/out.prn; echo \$? >$TVX_TMP/status"
tvx_wait_for "Please make this window" || tvx_fail "no notice in an 80 x 24 terminal"
tvx_wait_for "Ctrl-C to exit TORVENIX" 1 || tvx_fail "the notice names no key that ends the program"
tvx_key x
tvx_key Escape
[[ -n "$(tvx_program_pid)" ]] || tvx_fail "a key other than the one named ended the program"
tvx_key C-c
tvx_wait_program_gone || tvx_fail "Ctrl-C at the notice did not end the program"
[[ "$(tvx_exit_status)" == 0 ]] || tvx_fail "Ctrl-C at the notice: exit status $(tvx_exit_status), not 0"
[[ "$(tvx_pane '#{alternate_on}')" == 0 ]] || tvx_fail "still on the alternate screen"
# The exit item resets the printer: so does this way out.
[[ -s "$TVX_TMP/out.prn" ]] || tvx_fail "the printer was not reset on the way out"
tvx_pass "80 x 24: the notice's Ctrl-C ends the program as the exit item does"
exit 0
