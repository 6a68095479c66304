#!/usr/bin/env bash
# Printer failures told as what they are, on the real binary:
#   - too few descriptors (ulimit -n 8, 9): refused at start as too many
#     open files, never as an unknown terminal or a lost job
#   - a file size limit (ulimit -f) on the printer file: a printer failure
#     with its reason, not the end of the program
#   - a full file system under the printer file: the exit line's failed
#     jobs are jobs
#   - a print command that fails at once: told before the dialogue closes
#   - a printer reset that fails (/dev/full): told as no job, with a key of
#     its own before the positioning notice
. "$(dirname "$0")/lib.sh"

leave() {
  tvx_leave_mail_list
  tvx_wait_program_gone 10 || tvx_fail "the program did not end"
}

# --- Too few descriptors ------------------------------------------------------------
for limit in 8 9; do
  (ulimit -n "$limit"; TERM=xterm "$TVX_BINARY" </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err")
  status=$?
  [[ $status == 2 && "$(cat "$TVX_TMP/err")" == "torvenix: too many open files: "* ]] ||
    tvx_fail "ulimit -n $limit: status $status, '$(cat "$TVX_TMP/err")'"
  [[ ! -s "$TVX_TMP/out" ]] || tvx_fail "ulimit -n $limit: the screen was touched"
done
tvx_pass "ulimit -n 8 and 9: $(cat "$TVX_TMP/err")"

# --- A file size limit on the printer file ------------------------------------------------
tvx_make_entries "$TVX_TMP/many" 200   # some 12 KB of labels
tvx_start_in_mail_list "$TVX_TMP/many" "--lpt1 $TVX_TMP/limited.prn" "ulimit -f 1"
tvx_key f
tvx_wait_for "Position labels for printing" || tvx_fail "ulimit -f: no positioning notice"
tvx_keys Enter
tvx_wait_for "Printer failed - the job was not finished." 5 || tvx_fail "ulimit -f: no failure box"
tvx_wait_for "File too large" 1 || tvx_fail "ulimit -f: the box gives no reason"
tvx_keys Escape
tvx_wait_gone "Printer failed" 3 || tvx_fail "ulimit -f: the box did not close"
leave
[[ "$(tvx_exit_status)" == 0 ]] || tvx_fail "ulimit -f: exit status $(tvx_exit_status)"
grep -q "1 failed: File too large" "$TVX_TMP/stderr" || tvx_fail "ulimit -f: exit line $(cat "$TVX_TMP/stderr")"
tvx_pass "ulimit -f: a printer failure 'File too large', the program carries on"
tvx_finished

# --- A full file system -------------------------------------------------------------------
mkdir "$TVX_TMP/small"
if mount -t tmpfs -o size=8k tmpfs "$TVX_TMP/small" 2>/dev/null; then
  trap 'umount "$TVX_TMP/small" 2>/dev/null; tvx_cleanup' EXIT
  tvx_start_in_mail_list "$TVX_TMP/many" "--lpt1 $TVX_TMP/small/labels.prn"
  tvx_key f
  tvx_wait_for "Position labels for printing" || tvx_fail "full disk: no positioning notice"
  tvx_keys Enter
  tvx_wait_for "Printer failed - the job was not finished." 5 || tvx_fail "full disk: no failure box"
  tvx_keys Escape
  tvx_wait_gone "Printer failed" 3 || tvx_fail "full disk: the box did not close"
  leave
  line="$(head -n 1 "$TVX_TMP/stderr")"
  [[ "$line" =~ ^"torvenix: "([0-9]+)" job"s?", "[0-9]+" byte"s?" to LPT1 (".*"); "([0-9]+)" failed: No space left on device"$ ]] ||
    tvx_fail "full disk: exit line '$line'"
  (( BASH_REMATCH[2] <= BASH_REMATCH[1] )) || tvx_fail "full disk: more failed jobs than jobs: '$line'"
  tvx_pass "full disk: '$line'"
  tvx_finished
  umount "$TVX_TMP/small"
else
  tvx_pass "full disk: skipped (no tmpfs mount here)"
fi

# --- A print command that fails at once ---------------------------------------------------------
tvx_make_entries "$TVX_TMP/one" 1
tvx_start_in_mail_list "$TVX_TMP/one" "--lpt1 \"|sh -c 'cat >/dev/null; echo no such queue >&2; exit 1'\""
tvx_key f
tvx_wait_for "Position labels for printing" || tvx_fail "failing command: no positioning notice"
tvx_keys Enter
tvx_wait_for "Printer failed - the job was not finished." 3 || tvx_fail "failing command: not told with its print"
tvx_wait_for "no such queue" 1 || tvx_fail "failing command: the box gives no reason"
tvx_capture | grep -qF "Position labels for printing" || tvx_fail "failing command: the dialogue closed before the box"
tvx_keys Enter
tvx_wait_gone "Position labels for printing" 3 || tvx_fail "failing command: the dialogue did not close"
leave
tvx_pass "failing command: told before the dialogue closes, with its words"
tvx_finished

# --- A reset that fails ---------------------------------------------------------------------------
tvx_start_in_mail_list "$TVX_TMP/one" "--lpt1 /dev/full"
tvx_keys f
tvx_wait_for "The printer failed: No space left on device" 3 || tvx_fail "/dev/full: the failed reset is not told"
tvx_capture | grep -qF "the job was not finished" && tvx_fail "/dev/full: a reset is told as a job"
sleep 0.3
tvx_capture | grep -qF "The printer failed:" || tvx_fail "/dev/full: the box closed by itself"
tvx_keys Enter
tvx_wait_for "Position labels for printing" 3 || tvx_fail "/dev/full: no positioning notice after the box"
tvx_keys Escape
tvx_wait_gone "Position labels for printing" 3 || tvx_fail "/dev/full: the notice did not close"
leave
tvx_pass "/dev/full: the failed reset told as no job, with a key of its own"
exit 0
