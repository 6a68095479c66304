#!/usr/bin/env bash
# torvenix-addresses importing a plain sheet of N contacts beside its
# stricter peer: one awk process writing the same N entry files (reading
# them from a copy the import wrote, closing each as it goes), on this
# machine, in the same run. Runs alternate, each into a fresh directory; the best of each counts.
#   tests/bench/addresses_vs_awk.sh TOOL [COUNT...]      (default 1000 10000 100000)
# Prints, for each count, both times and their ratio; at 100,000 contacts and
# more, whether it is at most the limit (1.2; TVX_AWK_RATIO sets another).
# Fewer contacts are shown beside it: there the start of a process and the
# one sync of the written entries weigh more than the writing.
set -euo pipefail
tool=${1:?usage: addresses_vs_awk.sh TOOL [COUNT...]}
shift
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(1000 10000 100000)
limit=${TVX_AWK_RATIO:-1.2}
runs=${TVX_RUNS:-3}
work=$(mktemp -d /tmp/tvx-addresses-awk-XXXXXX)
. "$(dirname "$0")/address_sheet.sh"
trap 'rm -rf -- "$work"' EXIT

now_ns() { date +%s%N; }
# The time of one run of a command into an empty $work/out, in microseconds.
timed() {
  rm -rf -- "$work/out"; mkdir "$work/out"; sync
  local start end
  start=$(now_ns)
  ( eval "$1" ) >/dev/null 2>&1
  end=$(now_ns)
  echo $(( (end - start) / 1000 ))
}

status=0
for count in "${counts[@]}"; do
  plain_sheet "$count" "$work/contacts.csv"
  imported_sources "$tool" "$work/contacts.csv" "$work/sources" "$count"

  ours="" theirs=""
  for ((run = 0; run < runs; run++)); do
    t=$(timed "'$tool' import '$work/contacts.csv' --dir '$work/out' --home-country US")
    [[ -z $ours || $t -lt $ours ]] && ours=$t
    t=$(timed "cd '$work/sources' && awk -v out='$work/out/' \
               'FNR == 1 { if (f != \"\") close(f); f = out FILENAME } { print > f }' *")
    [[ -z $theirs || $t -lt $theirs ]] && theirs=$t
  done
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
  verdict=""
  if ((count >= 100000)); then
    verdict=$(awk -v r="$ratio" -v l="$limit" 'BEGIN { print (r <= l ? "ok" : "OVER") }')
    [[ $verdict == ok ]] || status=1
    verdict="$verdict (at most $limit)"
  fi
  printf '%6d contacts: import %8.1f ms, one awk process %8.1f ms, ratio %s %s\n' \
    "$count" "$(awk -v u="$ours" 'BEGIN { print u / 1000 }')" "$(awk -v u="$theirs" 'BEGIN { print u / 1000 }')" \
    "$ratio" "$verdict"
done
exit $status
