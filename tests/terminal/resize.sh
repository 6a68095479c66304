#!/usr/bin/env bash
# A terminal smaller than 80 x 25 gets a notice; once it is large enough
# the screen comes back as it was, keys typed meanwhile did nothing.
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
exit 0
