#!/usr/bin/env bash
# Without a usable terminal the program says so and ends with status 2,
# leaving the terminal it may have as it was.
. "$(dirname "$0")/lib.sh"
cd "$TVX_TMP" || exit 1

# No controlling terminal at all: a new session with nothing attached.
setsid "$TVX_BINARY" </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err"
status=$?
[[ $status == 2 ]] || tvx_fail "without a controlling terminal: status $status"
grep -q "^torvenix: no terminal" "$TVX_TMP/err" || tvx_fail "message: $(cat "$TVX_TMP/err")"
tvx_pass "no controlling terminal"

# A terminal whose type cannot be used.
tvx_start_shell
while IFS='|' read -r label setting wanted; do
  rm -f "$TVX_TMP/status" "$TVX_TMP/stderr"
  tvx_run "$setting $TVX_BINARY 2>$TVX_TMP/stderr; echo \$? >$TVX_TMP/status"
  [[ "$(tvx_exit_status)" == 2 ]] || tvx_fail "$label: status $(cat "$TVX_TMP/status" 2>/dev/null)"
  grep -q "$wanted" "$TVX_TMP/stderr" || tvx_fail "$label: message $(cat "$TVX_TMP/stderr")"
  [[ "$(tvx_pane '#{alternate_on}')" == 0 ]] || tvx_fail "$label: left the alternate screen on"
  tvx_pass "$label"
done <<'CASES'
TERM unset|env -u TERM|TERM is not set
unknown terminal type|env TERM=no-such-terminal|no-such-terminal
terminal that cannot place the cursor|env TERM=dumb|cannot place the cursor
CASES
exit 0
