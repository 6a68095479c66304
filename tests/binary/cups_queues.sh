#!/usr/bin/env bash
# A CUPS queue as the printer, on the real binary and a scheduler of the
# test's own (cupsd over a temporary directory, listening on a socket there):
#   - libcups is not linked: loaded only for a cups: target, and a clear
#     refusal (status 2) where it cannot be loaded
#   - a queue the scheduler does not have is refused at start
#   - the printer-on prompt says why the queue is not ready
#   - a stopped scheduler (SIGSTOP): the label menu still answers within
#     0.5 s, and SIGHUP ends the program within 1 s
# Each result line gives the times measured.
. "$(dirname "$0")/lib.sh"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# --- The library ----------------------------------------------------------------
if readelf -d "$TVX_BINARY" | grep -q 'NEEDED.*libcups'; then
  tvx_fail "torvenix is linked with libcups: $(readelf -d "$TVX_BINARY" | grep NEEDED)"
fi
library="$(ldconfig -p | awk '/libcups\.so\.2 .*x86-64|libcups\.so\.2 \(/ { print $NF; exit }')"
[[ -n "$library" ]] || tvx_fail "libcups.so.2 is not installed (scripts/install-deps.sh installs it)"
# In a mount namespace of its own the library is an empty file: it cannot load.
# A chroot whose root is no mount point cannot make one; there the library's
# absence is not tried.
if unshare -m true 2>/dev/null; then
  unshare -m sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' sh "$library" \
    "$TVX_BINARY" --lpt1 cups:labels </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err"
  status=$?
  expected="torvenix: --lpt1: a CUPS queue needs the CUPS library libcups.so.2 (Debian package libcups2), which cannot be loaded"
  [[ $status == 2 && "$(cat "$TVX_TMP/err")" == "$expected" ]] ||
    tvx_fail "no libcups: status $status, '$(cat "$TVX_TMP/err")'"
  tvx_pass "not linked with libcups; without it: $(cat "$TVX_TMP/err")"
else
  tvx_pass "not linked with libcups (no mount namespace here to take the library away)"
fi

# --- A scheduler of the test's own ------------------------------------------------------
cups="$TVX_TMP/cups"
mkdir -p "$cups"/{root,spool/tmp,cache,state,log,bin/backend}
printf 'Listen %s\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n' \
  "$cups/cups.sock" >"$cups/cupsd.conf"
printf 'ServerRoot %s/root\nRequestRoot %s/spool\nTempDir %s/spool/tmp\nCacheDir %s/cache\nStateDir %s/state\nErrorLog %s/log/error_log\nAccessLog %s/log/access_log\nPageLog %s/log/page_log\nServerBin %s/bin\n' \
  "$cups" "$cups" "$cups" "$cups" "$cups" "$cups" "$cups" "$cups" "$cups" >"$cups/cups-files.conf"
ln -s /usr/lib/cups/daemon "$cups/bin/daemon"
ln -s /usr/lib/cups/filter "$cups/bin/filter"
cat >"$cups/bin/backend/tvxout" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct tvxout "Unknown" "test output"'; exit 0; }
if [ -n "$6" ]; then cat "$6" >> "${DEVICE_URI#tvxout:}"; else cat >> "${DEVICE_URI#tvxout:}"; fi
BACKEND
chmod 700 "$cups/bin/backend/tvxout"
/usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
cupsd=$!
echo "$cupsd" >>"$TVX_TMP/pids"
for (( i = 0; i < 200; i++ )); do [[ -S "$cups/cups.sock" ]] && break; sleep 0.05; done
[[ -S "$cups/cups.sock" ]] || tvx_fail "cupsd did not start"
export CUPS_SERVER="$cups/cups.sock"
# The scheduler goes on after a stop whatever the test does: continued
# before it is ended with the test.
trap 'kill -CONT "$cupsd" 2>/dev/null; tvx_cleanup' EXIT
for queue in labels laser; do
  lpadmin -h "$CUPS_SERVER" -p "$queue" -E -v "tvxout:$cups/$queue.out" || tvx_fail "lpadmin $queue"
done

# --- A queue it does not have ------------------------------------------------------------
"$TVX_BINARY" --lpt1 cups:lables </dev/null >"$TVX_TMP/out" 2>"$TVX_TMP/err"
status=$?
[[ $status == 2 && "$(cat "$TVX_TMP/err")" == "torvenix: --lpt1: no CUPS queue 'lables' (queues: labels, laser)" ]] ||
  tvx_fail "misspelt queue: status $status, '$(cat "$TVX_TMP/err")'"
[[ ! -s "$TVX_TMP/out" ]] || tvx_fail "misspelt queue: the screen was touched"
tvx_pass "misspelt queue refused: $(cat "$TVX_TMP/err")"

# --- Why the queue is not ready ------------------------------------------------------------
start_labels() {
  tvx_start_shell 80 25
  rm -f "$TVX_TMP/status"
  tvx_start_program "--lpt1 cups:labels"
  tvx_key Enter
  tvx_wait_for "MAIN MENU" || tvx_fail "no main menu"
}
start_labels
cupsdisable -h "$CUPS_SERVER" labels
tvx_key a
tvx_wait_for "LABEL MENU" || tvx_fail "no label menu"
tvx_key e
tvx_wait_for "Please turn your printer on" || tvx_fail "paused: no printer-on prompt"
tvx_wait_for "The queue 'labels' is paused (cupsenable labels)" 2 || tvx_fail "paused: the reason is not told"
tvx_wait_for "Press ESC to return to menu" 1 || tvx_fail "paused: the prompt lost a line"
cupsreject -h "$CUPS_SERVER" labels
cupsenable -h "$CUPS_SERVER" labels
tvx_keys Enter
tvx_wait_for "The queue 'labels' is not accepting jobs (cupsaccept labels)" 2 || tvx_fail "rejecting: the reason is not told"
cupsaccept -h "$CUPS_SERVER" labels
tvx_keys Enter
tvx_wait_for "Enter number of copies" 3 || tvx_fail "the queue ready again: no copies question"
tvx_keys Escape
tvx_wait_gone "Enter number of copies" 3 || tvx_fail "ESC did not leave the copies question"
tvx_pass "the prompt names a paused and a rejecting queue, and goes on once it is ready"

# --- A scheduler that stops answering ---------------------------------------------------------
tvx_key x
tvx_wait_for "MAIN MENU" || tvx_fail "no main menu after the label menu"
kill -STOP "$cupsd"
t0=$(now_ms)
tvx_keys a
tvx_wait_for "LABEL MENU" 5 || tvx_fail "stopped scheduler: the label menu did not open"
opened=$(( $(now_ms) - t0 ))
(( opened < 500 )) || tvx_fail "stopped scheduler: the label menu took $opened ms"
tvx_key e
tvx_wait_for "the print scheduler does not answer" 3 || tvx_fail "stopped scheduler: not told"
pid="$(tvx_program_pid)"
t0=$(now_ms)
kill -HUP "$pid"
tvx_wait_program_gone 5 || tvx_fail "stopped scheduler: SIGHUP did not end the program"
gone=$(( $(now_ms) - t0 ))
(( gone < 1000 )) || tvx_fail "stopped scheduler: SIGHUP took $gone ms"
kill -CONT "$cupsd"
tvx_pass "stopped scheduler: label menu in $opened ms, told as not answering, SIGHUP ends it in $gone ms"
exit 0
