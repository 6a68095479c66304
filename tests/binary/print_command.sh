#!/usr/bin/env bash
# torvenix print as a script runs it: no controlling terminal, no TERM,
# every stream redirected; the exit line, the statuses and the messages.
. "$(dirname "$0")/lib.sh"
cd "$TVX_TMP" || exit 1

# Runs torvenix in a session of its own without TERM; sets status, out, err.
run() {
  setsid -w env -u TERM "$TVX_BINARY" "$@" <"${input:-/dev/null}" >"$TVX_TMP/out" 2>"$TVX_TMP/err"
  status=$?
  err="$(cat "$TVX_TMP/err")"
}
untouched() { ! grep -q $'\e\\[' "$TVX_TMP/err"; }  # no terminal control sequence

# The bytes of --dry-run are those that go to a target.
run print label --line 'Ann Smithee' --line '12 Elm Street' --font Bold --copies 2 --lpt1 job.prn
[[ $status == 0 ]] || tvx_fail "to a file: status $status, $err"
size=$(stat -c %s job.prn)
[[ $err == "torvenix: 1 job, $size bytes to LPT1 (job.prn)" ]] || tvx_fail "exit line: '$err'"
run print label --line 'Ann Smithee' --line '12 Elm Street' --font Bold --copies 2 --dry-run
[[ $status == 0 ]] && cmp -s job.prn "$TVX_TMP/out" || tvx_fail "--dry-run: status $status, other bytes"
[[ $err == "torvenix: 1 job, $size bytes to LPT1 (standard output)" ]] || tvx_fail "dry-run exit line: '$err'"
untouched || tvx_fail "control sequences on stderr"
tvx_pass "a label to a file and to standard output, without a terminal"

# Lines from standard input.
printf 'Ann Smithee\n12 Elm Street\n' >lines.txt
input=lines.txt run print label --font Bold --copies 2 --dry-run
[[ $status == 0 ]] && cmp -s job.prn "$TVX_TMP/out" || tvx_fail "lines from standard input: status $status"
tvx_pass "lines from standard input"
# Standard input that cannot be read holds no lines: refused, not a blank label.
for unreadable in "$TVX_TMP" closed; do
  if [[ $unreadable == closed ]]; then
    setsid -w env -u TERM "$TVX_BINARY" print label --dry-run <&- >"$TVX_TMP/out" 2>"$TVX_TMP/err"
    status=$? err="$(cat "$TVX_TMP/err")"
  else
    input=$unreadable run print label --dry-run
  fi
  [[ $status == 2 && $err == *"no lines: give them with --line TEXT or on standard input"* && ! -s "$TVX_TMP/out" ]] ||
    tvx_fail "standard input $unreadable: status $status, '$err'"
done
tvx_pass "standard input that cannot be read (a directory, closed) is refused"

# Refused choices: the message and the pointer to the kind's help, status 2,
# nothing printed, no LPT1.PRN.
while IFS='|' read -r label args wanted try; do
  # shellcheck disable=SC2086
  eval run $args
  [[ $status == 2 ]] || tvx_fail "$label: status $status"
  [[ $err == "torvenix: "*"$wanted"*$'\n'"Try '$try --help'." ]] || tvx_fail "$label: '$err'"
  [[ ! -s "$TVX_TMP/out" && ! -e LPT1.PRN ]] || tvx_fail "$label: printed"
  tvx_pass "$label"
done <<'CASES'
no kind|print|name what to print|torvenix print
a font the menu lacks|print label --font Bolder|'Bolder' is not a font|torvenix print label
no printer family|print return-labels --line Tom|--printer 9pin or 24pin is needed|torvenix print return-labels
CASES

# A target that cannot be opened: one line, status 2; a job its command
# fails: the reason, status 1.
run print label --line Ann --lpt1 /nonexistent/dir/out.prn
[[ $status == 2 && $err == "torvenix: --lpt1: "*"/nonexistent/dir/out.prn"* ]] || tvx_fail "bad target: $status '$err'"
run print label --line Ann --lpt1 '|cat >/dev/null; echo no paper >&2; exit 3'
[[ $status == 1 && $err == *"no paper"* ]] || tvx_fail "failing command: $status '$err'"
tvx_pass "a target that cannot be opened, a command that fails the job"
exit 0
