#!/usr/bin/env bash
# Importing 10,000 contacts with torvenix-addresses beside its peer, one awk
# process writing the same number of entry files, on this machine, in the same run:
#   tests/bench/addresses_import.sh TOOL [COUNT]
# Prints the times (best of five, of three for cat; a fresh directory each) and the ratio to
# the peer, one awk process writing every file, and to cat run once a file.
set -euo pipefail
tool=${1:?usage: addresses_import.sh TOOL [COUNT]}
count=${2:-10000}
work=$(mktemp -d /tmp/tvx-addresses-bench-XXXXXX)
trap 'rm -rf -- "$work"' EXIT

. "$(dirname "$0")/address_sheet.sh"
plain_sheet "$count" "$work/contacts.csv"
imported_sources "$tool" "$work/contacts.csv" "$work/sources" "$count"  # what cat copies

now_ns() { date +%s%N; }
best_ms() {  # best of N (default 5) runs of a command, each into an empty directory
  local best="" start end
  for ((run = 0; run < ${2:-5}; run++)); do
    rm -rf -- "$work/out"; mkdir "$work/out"; sync
    start=$(now_ns)
    ( eval "$1" ) >/dev/null
    end=$(now_ns)
    local us=$(( (end - start) / 1000 ))
    if [[ -z $best || $us -lt $best ]]; then best=$us; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

ours=$(best_ms "'$tool' import '$work/contacts.csv' --dir '$work/out' --home-country US")
# A process per file, as cat can write only one: three runs are enough.
cat_ms=$(best_ms "cd '$work/sources' && for f in *; do cat -- \"\$f\" > \"$work/out/\$f\"; done" 3)
awk_ms=$(best_ms "cd '$work/sources' && awk '{ print > (\"$work/out/\" FILENAME) }' *")
ratio=$(awk -v a="$ours" -v b="$cat_ms" 'BEGIN { printf "%.2f", a / b }')
awk_ratio=$(awk -v a="$ours" -v b="$awk_ms" 'BEGIN { printf "%.2f", a / b }')
# The peer is the one awk process: a process a file is no fair peer.
verdict=$(awk -v r="$awk_ratio" 'BEGIN { print (r <= 2.0 ? "ok" : "OVER") }')
printf 'import of %d contacts %s ms, one awk process writing the same files %s ms, ratio %s %s (at most 2)\n' \
  "$count" "$ours" "$awk_ms" "$awk_ratio" "$verdict"
printf 'cat writing the %d files, a process each, %s ms, ratio %s\n' "$count" "$cat_ms" "$ratio"
