#!/usr/bin/env bash
# The command line: help, version and the errors that end the program with
# status 2 before the screen is touched.
. "$(dirname "$0")/lib.sh"
cd "$TVX_TMP" || exit 1

# Runs the binary without a terminal; sets out, err, status.
run() {
  "$TVX_BINARY" "$@" </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err"
  status=$?
  out="$(cat "$TVX_TMP/out")"
  err="$(cat "$TVX_TMP/err")"
}

untouched() {  # no terminal control sequences anywhere
  ! grep -q $'\e' "$TVX_TMP/out" "$TVX_TMP/err"
}

for option in --help -h; do
  run $option
  [[ $status == 0 ]] || tvx_fail "$option exits $status"
  [[ "$out" == *"Usage: torvenix [--lpt1 TARGET] [--help] [--version]"* ]] || tvx_fail "$option: $out"
  [[ -z "$err" ]] || tvx_fail "$option wrote to stderr: $err"
  untouched || tvx_fail "$option sent control sequences"
done
tvx_pass "--help and -h"

for option in --version -V; do
  run $option
  [[ $status == 0 && "$out" == "torvenix $TVX_VERSION" ]] || tvx_fail "$option: status $status, '$out'"
done
run --vers
[[ $status == 0 && "$out" == "torvenix $TVX_VERSION" ]] || tvx_fail "--vers (shortened): status $status, '$out'"
tvx_pass "--version"

# "--" ends the options: the command line is taken and the program goes on to
# look for its terminal, which a new session without TERM does not have.
setsid -w env -u TERM "$TVX_BINARY" -- </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err"
status=$?
[[ $status == 2 && $(cat "$TVX_TMP/err") == "torvenix: no terminal"* ]] ||
  tvx_fail "--: status $status, stderr '$(cat "$TVX_TMP/err")'"
tvx_pass "-- alone"

# Each bad command line: its message, then the pointer to the help, on
# stderr, nothing on stdout, status 2.
try_help="Try 'torvenix --help'."
while IFS='|' read -r label args wanted; do
  # shellcheck disable=SC2086
  run $args
  [[ $status == 2 ]] || tvx_fail "$label: status $status"
  [[ -z "$out" ]] || tvx_fail "$label: stdout '$out'"
  [[ $(printf '%s\n' "$err" | wc -l) == 2 && "$err" == torvenix:*"$wanted"*$'\n'"$try_help" ]] ||
    tvx_fail "$label: stderr '$err'"
  untouched || tvx_fail "$label: control sequences"
  tvx_pass "$label"
done <<'CASES'
unknown option|--colour|--colour
unknown short option|-x|-x
stray argument|labels.txt|labels.txt
an operand after --|-- labels.txt|labels.txt
an option after -- is an operand|-- --version|unexpected argument '--version'
--lpt1 without a target|--lpt1|--lpt1
--lpt1= without a target|--lpt1=|--lpt1
CASES

# A target that cannot be opened is no usage error: one line.
while IFS='|' read -r label args wanted; do
  # shellcheck disable=SC2086
  run $args
  [[ $status == 2 && -z "$out" ]] || tvx_fail "$label: status $status, stdout '$out'"
  [[ $(printf '%s\n' "$err" | wc -l) == 1 && "$err" == torvenix:*"$wanted"* ]] || tvx_fail "$label: stderr '$err'"
  tvx_pass "$label"
done <<'CASES'
a target in a missing directory|--lpt1 /nonexistent/dir/out.prn|/nonexistent/dir/out.prn
a target given with =|--lpt1=/nonexistent/dir/out.prn|/nonexistent/dir/out.prn
CASES

[[ ! -e "$TVX_TMP/LPT1.PRN" ]] || tvx_fail "a refused command line created LPT1.PRN"

# A working directory that cannot be opened (searchable, not readable): one
# line, status 2, before the screen. The superuser reads every directory, so
# it runs as nobody.
chmod 0711 "$TVX_TMP"
mkdir "$TVX_TMP/unreadable" && chmod 0311 "$TVX_TMP/unreadable"
as_user=()
[[ $(id -u) == 0 ]] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
(cd "$TVX_TMP/unreadable" && "${as_user[@]}" "$TVX_BINARY" </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err")
status=$?
err="$(cat "$TVX_TMP/err")"
[[ $status == 2 ]] || tvx_fail "unreadable working directory: status $status"
[[ $(printf '%s\n' "$err" | wc -l) == 1 && "$err" == "torvenix: cannot open the current directory: "* ]] ||
  tvx_fail "unreadable working directory: stderr '$err'"
[[ ! -s "$TVX_TMP/out" ]] && untouched || tvx_fail "unreadable working directory: output"
tvx_pass "unreadable working directory"
exit 0
