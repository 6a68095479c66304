#!/usr/bin/env bash
# Printer targets that misbehave, on the real binary: nothing they do freezes
# the program or loses a failure's reason.
#   - a print command that never ends: the menu comes back, the exit and
#     SIGTERM are quick, the command is said to be left running
#   - a named pipe whose reader stops reading: the stall box, nothing
#     dropped while the user waits, ESC cancels the job
#   - a device node that appears while the program runs
#   - a device the user may not open: refused at start with the reason
#   - a failing command: its reason in the box and on the exit line
#   - a session that printed nothing gives a command no job
#   - a command that floods its error output: fed while the user is in a menu
#   - a file target replaced by a named pipe without a reader
# Each result line gives the times measured (menu back, exit, SIGTERM, ESC).
. "$(dirname "$0")/lib.sh"
chmod 755 "$TVX_TMP"   # the user "nobody" must reach it

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Starts the program in DIR with TARGET and goes to the mailing-list menu.
start_in() { tvx_start_in_mail_list "$1" "--lpt1 '$2'"; }

# "F. Print Mail List" and ENTER at the positioning notice.
print_all() {
  tvx_key f
  tvx_wait_for "Position labels for printing" || tvx_fail "no positioning notice"
  tvx_keys Enter
}

# --- A command that never ends ------------------------------------------------
tvx_make_entries "$TVX_TMP/one" 1
# The command's shell records its pid and becomes the sleep, which the test
# ends when it is done.
never_ends="|echo \$\$ >>$TVX_TMP/pids; exec sleep 100 >/dev/null"
start_in "$TVX_TMP/one" "$never_ends"
print_all
t0=$(now_ms)
tvx_wait_gone "Position labels for printing" 5 || tvx_fail "|sleep 100: the menu did not come back"
back=$(( $(now_ms) - t0 ))
# The dialogue watches a job handed to a command for a second, for a failure
# that comes at once; then the menu is back whatever the command does.
(( back < 1500 )) || tvx_fail "|sleep 100: menu back after $back ms"
tvx_key x
tvx_wait_for "MAIN MENU" || tvx_fail "no main menu"
t0=$(now_ms)
tvx_keys x
tvx_wait_program_gone 10 || tvx_fail "|sleep 100: the exit item did not end the program"
gone=$(( $(now_ms) - t0 ))
(( gone < 3000 )) || tvx_fail "|sleep 100: exit took $gone ms"
grep -qF "torvenix: 1 job, " "$TVX_TMP/stderr" && grep -qF " bytes to LPT1 ($never_ends)" "$TVX_TMP/stderr" ||
  tvx_fail "|sleep 100: exit line: $(cat "$TVX_TMP/stderr")"
grep -q "still running, left to finish on its own" "$TVX_TMP/stderr" ||
  tvx_fail "|sleep 100: not said to be left running: $(cat "$TVX_TMP/stderr")"
tvx_pass "|sleep 100: menu back in $back ms, exit in $gone ms"
tvx_finished

start_in "$TVX_TMP/one" "$never_ends"
print_all
tvx_wait_gone "Position labels for printing" 5 || tvx_fail "|sleep 100: the menu did not come back"
pid="$(tvx_program_pid)"
t0=$(now_ms)
kill -TERM "$pid"
tvx_wait_program_gone 10 || tvx_fail "|sleep 100: SIGTERM did not end the program"
gone=$(( $(now_ms) - t0 ))
(( gone < 1000 )) || tvx_fail "|sleep 100: SIGTERM took $gone ms"
[[ "$(tvx_pane '#{alternate_on}')" == 0 ]] || tvx_fail "|sleep 100: still on the alternate screen after SIGTERM"
tvx_pass "|sleep 100: SIGTERM ends the program in $gone ms"
tvx_finished

# --- A command that floods its error output before it reads -------------------
# Its error output fills long before it reads its job; the job must get
# through while the user sits in the menu, and the menu's wait must cost no
# CPU once it has.
start_in "$TVX_TMP/one" "|yes warning | head -c 300000 >&2; cat >$TVX_TMP/flood.out"
print_all
tvx_wait_gone "Position labels for printing" 5 || tvx_fail "flood: the menu did not come back"
for (( i = 0; i < 100; i++ )); do
  grep -q "Person 1" "$TVX_TMP/flood.out" 2>/dev/null && break
  sleep 0.05
done
grep -q "Person 1" "$TVX_TMP/flood.out" 2>/dev/null ||
  tvx_fail "flood: $(stat -c %s "$TVX_TMP/flood.out" 2>/dev/null || echo 0) bytes of the job arrived while in the menu"
pid="$(tvx_program_pid)"
sleep 0.3
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before=$(ticks "$pid"); sleep 1; after=$(ticks "$pid")
(( after - before <= 2 )) || tvx_fail "flood: the menu's wait used $(( after - before )) ticks of CPU in 1 s"
tvx_leave_mail_list
tvx_wait_program_gone 10 || tvx_fail "flood: the program did not end"
grep -q "^torvenix: 1 job, [0-9]* bytes to LPT1 (.*)$" "$TVX_TMP/stderr" ||
  tvx_fail "flood: exit line: $(cat "$TVX_TMP/stderr")"
tvx_pass "flood: the whole job arrived while the user was in the menu, idle wait uses no CPU"
tvx_finished

# --- A named pipe whose reader stops reading ------------------------------------
# 1,500 labels are far more than a pipe holds.
tvx_make_entries "$TVX_TMP/many" 1500
mkfifo "$TVX_TMP/pipe"
# Holds the pipe open (read and write, so that opening it never waits) and
# reads nothing.
sleep 1000 <>"$TVX_TMP/pipe" >/dev/null &
holder=$!
start_in "$TVX_TMP/many" "$TVX_TMP/pipe"
print_all
tvx_wait_for "The printer is not taking data" 15 || tvx_fail "FIFO: no stall box"
tvx_wait_for "ESC - cancel the job" 1 || tvx_fail "FIFO: the stall box offers no choice"
tvx_keys Enter   # wait on
tvx_wait_gone "The printer is not taking data" 3 || tvx_fail "FIFO: ENTER did not close the stall box"
cat "$TVX_TMP/pipe" >"$TVX_TMP/pipe.out" &   # the printer takes data again
reader=$!
tvx_wait_gone "Position labels for printing" 30 || tvx_fail "FIFO: the run did not finish once read"
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
tvx_leave_mail_list
tvx_wait_program_gone 10 || tvx_fail "FIFO: the program did not end"
wait "$reader"
labels=$(grep -ao "Person [0-9]*" "$TVX_TMP/pipe.out" | sort -u | wc -l)
[[ "$labels" == 1500 ]] || tvx_fail "FIFO: $labels of 1500 labels arrived"
cmp -s <(grep -ao "Person [0-9]*" "$TVX_TMP/pipe.out") <(for (( i = 1; i <= 1500; i++ )); do echo "Person $i"; done | sort) ||
  tvx_fail "FIFO: the labels did not arrive once each in list order"
tvx_pass "FIFO: stall box, waited on, all 1500 labels arrived"
tvx_finished

sleep 1000 <>"$TVX_TMP/pipe" >/dev/null &
holder=$!
start_in "$TVX_TMP/many" "$TVX_TMP/pipe"
print_all
sleep 1   # the pipe is full: the job is held
tvx_capture | grep -qF "Position labels for printing" || tvx_fail "FIFO: the run ended without a reader"
t0=$(now_ms)
tvx_keys Escape
tvx_wait_gone "Position labels for printing" 5 || tvx_fail "FIFO: ESC did not cancel the held job"
cancelled=$(( $(now_ms) - t0 ))
(( cancelled < 1000 )) || tvx_fail "FIFO: ESC took $cancelled ms"
tvx_capture | grep -qF "Printer failed" && tvx_fail "FIFO: a cancelled job is told as a failure"
# The printer is switched off: the reset on the way out is not sent.
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
tvx_leave_mail_list
tvx_wait_program_gone 10 || tvx_fail "FIFO: the program did not end after a cancel"
grep -q "1 failed: cancelled" "$TVX_TMP/stderr" || tvx_fail "FIFO: exit line: $(cat "$TVX_TMP/stderr")"
tvx_pass "FIFO: ESC cancels a held job in $cancelled ms"
tvx_finished

# --- A device node that appears ----------------------------------------------------
node="/dev/tvx-test-lp-$$"
trap 'rm -f "$node"; tvx_cleanup' EXIT   # tvx_cleanup ends the test's processes too
start_in "$TVX_TMP/one" "$node"
tvx_key f
tvx_wait_for "Please turn your printer on" || tvx_fail "device: missing node is not a printer switched off"
[[ -e "$node" ]] && tvx_fail "device: $node was created"
mknod -m 0666 "$node" c 1 3   # the printer is switched on: a node that takes everything
tvx_keys Enter
tvx_wait_for "Position labels for printing" || tvx_fail "device: not ready once the node appeared"
tvx_keys Enter
tvx_wait_gone "Position labels for printing" 5 || tvx_fail "device: the run did not finish"
tvx_leave_mail_list
tvx_wait_program_gone 10 || tvx_fail "device: the program did not end"
[[ -c "$node" ]] || tvx_fail "device: $node is no longer the device"
grep -q "^torvenix: 1 job, " "$TVX_TMP/stderr" || tvx_fail "device: exit line: $(cat "$TVX_TMP/stderr")"
rm -f "$node"
tvx_pass "device: a missing node is a printer switched off, ready once it appears"
tvx_finished

# --- A device the user may not open ---------------------------------------------------
mknod -m 0660 "$TVX_TMP/lp0" c 1 3
chgrp lp "$TVX_TMP/lp0"
setpriv --reuid=nobody --regid=nogroup --clear-groups "$TVX_BINARY" --lpt1 "$TVX_TMP/lp0" \
  </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err"
status=$?
expected="torvenix: --lpt1: cannot open $TVX_TMP/lp0: Permission denied (is your user in group lp?)"
[[ $status == 2 && "$(cat "$TVX_TMP/err")" == "$expected" ]] ||
  tvx_fail "unopenable device: status $status, '$(cat "$TVX_TMP/err")'"
[[ ! -s "$TVX_TMP/out" ]] || tvx_fail "unopenable device: the screen was touched"
tvx_pass "unopenable device refused: $(cat "$TVX_TMP/err")"

# --- A failing command ----------------------------------------------------------------
start_in "$TVX_TMP/one" "|tvx-no-such-spooler -o raw"
print_all
# The shell may end before it is handed the job (told at once) or after
# (told at the next printer action).
told_at_once=0
for (( i = 0; i < 100; i++ )); do
  screen="$(tvx_capture)"
  if grep -qF "Printer failed - " <<<"$screen"; then told_at_once=1; break; fi
  grep -qF "Position labels for printing" <<<"$screen" || break
  sleep 0.05
done
if (( ! told_at_once )); then
  grep -qF "Position labels for printing" <<<"$screen" && tvx_fail "failing command: the menu did not come back"
  sleep 0.5   # the command has ended by now
  tvx_key f   # the next printer action tells it
fi
tvx_wait_for "Printer failed - the job was not finished." || tvx_fail "failing command: no failure box"
tvx_wait_for "sh: 1: tvx-no-such-spooler: not found" 1 || tvx_fail "failing command: the box gives no reason"
tvx_keys Enter
if (( ! told_at_once )); then
  tvx_wait_for "Position labels for printing" || tvx_fail "failing command: no positioning notice after the box"
  tvx_keys Escape
fi
tvx_wait_gone "Position labels for printing" || tvx_fail "failing command: the notice did not close"
tvx_leave_mail_list
tvx_wait_program_gone 10 || tvx_fail "failing command: the program did not end"
line="$(head -n 1 "$TVX_TMP/stderr")"
[[ "$line" =~ ^"torvenix: 1 job, "[0-9]+" bytes to LPT1 (|tvx-no-such-spooler -o raw); 1 failed: sh: 1: tvx-no-such-spooler: not found"$ ]] ||
  tvx_fail "failing command: exit line '$line'"
tvx_pass "failing command: reason in the box and '$line'"
tvx_finished

# --- A session that printed nothing ------------------------------------------------------
start_in "$TVX_TMP/one" "|cat >>'$TVX_TMP/runs'"
tvx_leave_mail_list
tvx_wait_program_gone 10 || tvx_fail "no job: the program did not end"
[[ ! -e "$TVX_TMP/runs" ]] || tvx_fail "no job: the command was run with $(stat -c %s "$TVX_TMP/runs") bytes"
[[ ! -s "$TVX_TMP/stderr" ]] || tvx_fail "no job: exit line '$(cat "$TVX_TMP/stderr")'"
tvx_pass "a session that printed nothing runs no command"
tvx_finished

# --- A file target replaced by a named pipe ---------------------------------------------
: >"$TVX_TMP/labels.prn"
start_in "$TVX_TMP/one" "$TVX_TMP/labels.prn"
rm "$TVX_TMP/labels.prn"
mkfifo "$TVX_TMP/labels.prn"
print_all
tvx_wait_for "Printer failed - the job was not finished." 5 || tvx_fail "replaced file: no failure box"
tvx_keys Enter
tvx_wait_gone "Position labels for printing" 5 || tvx_fail "replaced file: the menu did not come back"
tvx_leave_mail_list
tvx_wait_program_gone 10 || tvx_fail "replaced file: the program did not end"
[[ "$(tvx_exit_status)" == 0 ]] || tvx_fail "replaced file: exit status $(tvx_exit_status)"
tvx_pass "a file target replaced by a named pipe fails the job without blocking"
exit 0
