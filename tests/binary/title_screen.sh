#!/usr/bin/env bash
# Started in an 80 x 25 terminal, with standard input and output redirected
# away from it, the program shows its title screen on the terminal.
. "$(dirname "$0")/lib.sh"

tvx_start_shell 80 25
tvx_run "$TVX_BINARY </dev/null >$TVX_TMP/stdout 2>$TVX_TMP/stderr; echo \$? >$TVX_TMP/status"
tvx_wait_for "Press any key to continue" || tvx_fail "no title screen"
tvx_wait_for "V E R S I O N  3.6/A" 1 || tvx_fail "no version line"
tvx_wait_for "╔════" 1 || tvx_fail "the frame is not drawn in line-drawing characters"
[[ "$(tvx_pane '#{alternate_on}')" == 1 ]] || tvx_fail "not on the alternate screen"
[[ ! -s "$TVX_TMP/stdout" ]] || tvx_fail "the screen went to standard output"
tvx_pass "title screen on the terminal, not on stdout"

# Ctrl-C is a key here: it ends the title screen, not the program.
tvx_keys C-c
tvx_wait_gone "Press any key to continue" || tvx_fail "Ctrl-C did not end the title screen"
[[ -n "$(tvx_program_pid)" ]] || tvx_fail "Ctrl-C ended the program"
tvx_pass "Ctrl-C is an ordinary key"
exit 0
