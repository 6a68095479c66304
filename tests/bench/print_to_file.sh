#!/usr/bin/env bash
# Printing a whole mailing list to a file with `torvenix print mailing-list
# --all` against `cat` of the same entry files into a file: the best of
# several runs of each, the ratio, and the system calls each makes per entry.
#   tests/bench/print_to_file.sh TORVENIX [ENTRIES] [RUNS]
set -euo pipefail
torvenix="$(realpath "$1")"
entries="${2:-10000}"
runs="${3:-15}"
work="$(mktemp -d "${TMPDIR:-/tmp}/tvx-print-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/list"
(cd "$work/list" && awk -v n="$entries" 'BEGIN { for (i = 0; i < n; i++) {
    f = "P" i ".ML6"; printf "Person %d\r\n%d Long Street\r\nFlat %d\r\nSpringfield\r\nSP%d 1AB\r\n", i, i, i % 40, i % 97 > f; close(f) } }')

# The best wall time of a shell command over the runs, in milliseconds.
best_ms() {
  local best="" start end ms
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/out"
    start=$(date +%s%N)
    bash -c "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000 ))
    [[ -z $best || $ms -lt $best ]] && best=$ms
  done
  awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}
# System calls of a command, per entry.
calls_per_entry() {
  command -v strace >/dev/null || { echo "-"; return; }
  rm -f "$work/out"
  strace -f -c -o "$work/strace" bash -c "$1" >/dev/null 2>&1
  awk -v n="$entries" '$NF == "total" { printf "%.1f", $(NF-2) / n }' "$work/strace"
}

print_cmd="'$torvenix' print mailing-list --all --dir '$work/list' --lpt1 '$work/out'"
cat_cmd="cd '$work/list' && cat -- *.ML6 > '$work/out'"
ours=$(best_ms "$print_cmd")
peer=$(best_ms "$cat_cmd")
ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.2 ? "ok" : "OVER") }')
printf 'print %s entries to a file: %s ms, cat %s ms, ratio %s %s (at most 1.2)\n' "$entries" "$ours" "$peer" "$ratio" "$verdict"
printf 'system calls per entry: print %s, cat %s\n' "$(calls_per_entry "$print_cmd")" "$(calls_per_entry "$cat_cmd")"
