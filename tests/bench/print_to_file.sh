#!/usr/bin/env bash
# Printing a whole mailing list to a file with `torvenix print mailing-list
# --all` against `cat` of the same entry files into a file: the best of
# several runs of each (taken by turns), the ratio, and the system calls
# each makes per entry.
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

# The wall time of one run of a shell command, in microseconds.
run_us() {
  rm -f "$work/out"
  local start end
  start=$(date +%s%N)
  bash -c "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
# The best times of two commands, run by turns so that both meet the same
# load on a shared machine; sets best_a and best_b in milliseconds.
best_pair() {
  local a b min_a="" min_b=""
  for ((i = 0; i < runs; i++)); do
    a=$(run_us "$1")
    b=$(run_us "$2")
    [[ -z $min_a || $a -lt $min_a ]] && min_a=$a
    [[ -z $min_b || $b -lt $min_b ]] && min_b=$b
  done
  best_a=$(awk -v us="$min_a" 'BEGIN { printf "%.1f", us / 1000 }')
  best_b=$(awk -v us="$min_b" 'BEGIN { printf "%.1f", us / 1000 }')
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
best_pair "$print_cmd" "$cat_cmd"
ours=$best_a
peer=$best_b
ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.2 ? "ok" : "OVER") }')
printf 'print %s entries to a file: %s ms, cat %s ms, ratio %s %s (at most 1.2)\n' "$entries" "$ours" "$peer" "$ratio" "$verdict"
printf 'system calls per entry: print %s, cat %s\n' "$(calls_per_entry "$print_cmd")" "$(calls_per_entry "$cat_cmd")"
