#!/usr/bin/env bash
# The program under an address-space limit (ulimit -v) too small for it, at
# every step down from a limit it starts under to one the loader refuses:
# each run shows the title screen, or ends by itself with status 1 and "out
# of memory" with the terminal given back (the shell echoes again); never a
# signal and never another reason (the terminal library says "no such
# terminal type" when it lacked the memory to read one). A sanitizer build
# cannot run under such a limit at all.
. "$(dirname "$0")/lib.sh"

if readelf -d "$TVX_BINARY" | grep -q 'NEEDED.*libasan'; then
  tvx_pass "skipped: a sanitizer build reserves more address space than any limit here"
  exit 0
fi
tvx_start_shell
# Coarse steps while the program starts, fine ones from the step above the
# first limit it does not start under.
step=500 fine=50 titles=0 short=()
for ((limit = 16000; limit >= 1000; limit -= step)); do
  rm -f "$TVX_TMP/status" "$TVX_TMP/stderr"
  tvx_tmux send-keys C-l
  tvx_run "(ulimit -v $limit; exec $TVX_BINARY --lpt1 $TVX_TMP/lpt1.prn) 2>$TVX_TMP/stderr; echo \$? >$TVX_TMP/status; echo ran-$limit"
  waited=0
  while [[ ! -s "$TVX_TMP/status" ]] && ! tvx_capture | grep -qF "Press any key to continue"; do
    (( waited++ < TVX_TIMEOUT * 20 )) || tvx_fail "under $limit KB the program neither started nor ended"
    sleep 0.05
  done
  if [[ ! -s "$TVX_TMP/status" ]]; then  # the title: the limit is enough to start
    titles=$((titles + 1))
    kill -TERM "$(tvx_program_pid)"
    [[ $(tvx_exit_status) == 143 ]] || tvx_fail "under $limit KB SIGTERM did not end the program"
    tvx_wait_for "ran-$limit" || tvx_fail "the shell did not come back after $limit KB"
    continue
  fi
  if (( step != fine )); then
    limit=$((limit + step)) step=$fine
    continue
  fi
  status=$(cat "$TVX_TMP/status") said=$(cat "$TVX_TMP/stderr")
  if [[ $status == 127 && $said == *"error while loading shared libraries"* ]]; then
    break  # the loader's own refusal: the program never ran
  fi
  [[ $status == 1 && $said == *"torvenix: out of memory: the memory limit was reached (see ulimit -v)"* ]] ||
    tvx_fail "under $limit KB: status $status, $said"
  tvx_wait_for "ran-$limit" || tvx_fail "the shell did not echo again after $limit KB"
  short+=("$limit")
done
(( titles > 0 )) || tvx_fail "the program started under none of the limits"
(( ${#short[@]} > 0 )) || tvx_fail "no limit between the loader's and the title's was tried (steps of $fine KB)"
tvx_pass "title under $titles limits; out of memory, status 1, under ${short[-1]}-${short[0]} KB (steps of $fine KB)"

mkdir "$TVX_TMP/list"
(cd "$TVX_TMP/list" && awk 'BEGIN { for (i = 0; i < 30000; i++) { f = "P" i ".ML6"
  printf "Person %d\r\n%d Long Street\r\nFlat %d\r\nSpringfield\r\nSP%d 1AB\r\n", i, i, i % 40, i % 97 > f
  close(f) } }')
printed=0 refused=0 at_start=0
for ((limit = short[-1]; limit <= short[-1] + 12000; limit += 500)); do
  (ulimit -v "$limit"; exec "$TVX_BINARY" print mailing-list --all --dir "$TVX_TMP/list" \
    --lpt1 "$TVX_TMP/list.prn") >/dev/null 2>"$TVX_TMP/stderr" </dev/null
  status=$? said=$(head -c 400 "$TVX_TMP/stderr")
  if [[ $status == 0 ]]; then
    printed=$((printed + 1))
  elif [[ $status == 1 && $said == "torvenix: out of memory: the memory limit was reached"* ]]; then
    at_start=$((at_start + 1))
  elif [[ $status == 1 && $said == *"print mailing-list: out of memory: the memory limit was reached"* ]]; then
    refused=$((refused + 1))
  else
    tvx_fail "print under $limit KB: status $status, $said"
  fi
done
(( refused > 0 )) || tvx_fail "no limit from ${short[-1]} KB on ran out of memory in the middle of the job"
tvx_pass "print of 30,000 entries: out of memory at start under $at_start limits, in the job under $refused, printed under $printed"
