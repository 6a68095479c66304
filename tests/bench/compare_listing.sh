#!/usr/bin/env bash
# Finding and sorting the files of one directory: the directory reader with
# SORTST (case ignored) beside `ls -f | sort -f` on the same directory.
#
#   tests/bench/compare_listing.sh [BUILD_DIR] [FILE_COUNT...]
#
# BUILD_DIR is a build made with -DTVX_BUILD_BENCHMARKS=ON (default
# build-bench); the file counts default to 20000 and 32767. Each directory is
# made under /tmp with 8.3 names of mixed case and removed afterwards.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
[[ $build = /* ]] || build=$root/$build
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(20000 32767)
bench=$build/tests/bench/bench_directory
if [[ ! -x $bench ]]; then
  echo "compare_listing.sh: $bench not found; build with -DTVX_BUILD_BENCHMARKS=ON" >&2
  exit 2
fi

directory=""
cleanup() { [[ -n $directory ]] && rm -rf -- "$directory"; }
trap cleanup EXIT

# Milliseconds for one run of `ls -f | sort -f`, best of five.
time_ls_sort() {
  local best="" start end ms
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    (cd "$1" && ls -f | LC_ALL=C sort -f >/dev/null)
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000 ))
    if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
  done
  printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

printf '%-8s  %-9s  %-22s  %-18s\n' files listed "reader+SORTST (ms)" "ls -f|sort -f (ms)"
for count in "${counts[@]}"; do
  directory=$(mktemp -d /tmp/tvx-compare-XXXXXX)
  (cd "$directory" && awk -v n="$count" 'BEGIN {
      srand(n); letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
      for (i = 0; i < n; i++) {
        name = ""
        for (k = 0; k < 3; k++) name = name substr(letters, int(rand() * 52) + 1, 1)
        print name i ".ML6"
      }
    }' | xargs touch)
  # A mailing list the user comes back to, not one being written right now.
  sleep 2.2

  # name,iterations,real_time,cpu_time,time_unit,... and the entries counter.
  result=$(TVX_BENCH_DIRECTORY=$directory "$bench" --benchmark_filter=GivenDirectory \
             --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
             2>/dev/null | awk -F, '/_median/ { print $3 }')
  listed=$(ls -f "$directory" | grep -vc '^\.\.\?$' || true)
  printf '%-8s  %-9s  %-22s  %-18s\n' "$count" "$listed" "$(printf '%.3f' "$result")" \
    "$(time_ls_sort "$directory")"
  rm -rf -- "$directory"
  directory=""
done
