#!/usr/bin/env bash
# The program's performance figures, each beside its peer measured in the
# same run on this machine:
#   - finding and sorting 20,000 and 32,767 entry files / `ls -f | sort -f`
#   - printing a 10,000-entry mailing list end to end / `cat` of the same files
#   - bytes written to the terminal for a bar step, a window opened and
#     removed, a character typed
#   - the print preview of a 100-label job to PNG and PDF / the independent
#     renderer's recorded 11 s; its worst time and output on random bytes
#   - CPU used while waiting 10 s for a key
#   scripts/figures.sh [BUILD_DIR]   (default build-bench, Release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
[[ $build = /* ]] || build=$root/$build
cd "$root"
"$root/scripts/install-deps.sh" --tests
cmake -S . -B "$build" -G Ninja -DTVX_BUILD_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=(bench_directory bench_mailing_list bench_terminal_bytes torvenix torvenix-addresses)
ninja -C "$build" -t targets all | grep -q '^bench_preview:' && targets+=(bench_preview)
ninja -C "$build" "${targets[@]}" >/dev/null
bench=$build/tests/bench

work=$(mktemp -d /tmp/tvx-figures-XXXXXX)
trap 'rm -rf -- "$work"' EXIT

now_ns() { date +%s%N; }
# Milliseconds of the best of five runs of a shell command (in a subshell,
# as the user's shell would run it: no new shell is started).
best_ms() {
  local best="" start end
  for _ in 1 2 3 4 5; do
    start=$(now_ns)
    ( eval "$1" ) >/dev/null
    end=$(now_ns)
    local us=$(( (end - start) / 1000 ))
    if [[ -z $best || $us -lt $best ]]; then best=$us; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1000 }'
}
# The median real time (ms) of a benchmark, from five repetitions.
median_ms() {
  "$@" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, '/_median/ { print $3; exit }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "ok" : "OVER") }'; }

echo "== Finding and sorting entry files (kit directory reader + SORTST vs ls -f | sort -f)"
printf '%-8s %-14s %-16s %-7s\n' files "reader (ms)" "ls|sort (ms)" ratio
for count in 20000 32767; do
  dir="$work/list$count"
  mkdir "$dir"
  (cd "$dir" && awk -v n="$count" 'BEGIN { srand(n); l = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
     for (i = 0; i < n; i++) { s = ""; for (k = 0; k < 3; k++) s = s substr(l, int(rand() * 52) + 1, 1); print s i ".ML6" } }' |
     xargs touch)
  # A mailing list the user comes back to, not one being written right now.
  sleep 2.2
  ours=$(TVX_BENCH_DIRECTORY=$dir median_ms "$bench/bench_directory" --benchmark_filter=GivenDirectory)
  peer=$(best_ms "cd '$dir' && ls -f | LC_ALL=C sort -f")
  r=$(ratio "$ours" "$peer")
  printf '%-8s %-14.3f %-16s %-7s %s\n' "$count" "$ours" "$peer" "$r" "$(verdict "$r" 1.0) (at most 1)"
  # The first listing after the directory changed: nothing kept from before.
  ours=$(TVX_BENCH_DIRECTORY=$dir median_ms "$bench/bench_directory" --benchmark_filter=ChangedDirectory)
  r=$(ratio "$ours" "$peer")
  printf '%-8s %-14.3f %-16s %-7s %s\n' "$count*" "$ours" "$peer" "$r" "$(verdict "$r" 1.0) (at most 1; * first after a change)"
  rm -rf -- "$dir"
done

echo "== Printing a 10,000-entry mailing list end to end (test machine) vs cat of the same files"
entries="$work/entries"
mkdir "$entries"
(cd "$entries" && awk 'BEGIN { for (i = 0; i < 10000; i++) {
    f = "P" i ".ML6"; printf "Person %d\r\n%d Long Street\r\nFlat %d\r\nSpringfield\r\nSP%d 1AB\r\n", i, i, i % 40, i % 97 > f; close(f) } }')
sleep 2.2
ours=$(TVX_BENCH_ENTRY_DIR=$entries median_ms "$bench/bench_mailing_list" --benchmark_min_time=0.5)
peer=$(best_ms "cd '$entries' && cat -- *.ML6")
r=$(ratio "$ours" "$peer")
printf 'print %.1f ms, cat %s ms, ratio %s %s\n' "$ours" "$peer" "$r" "$(verdict "$r" 2.0) (at most 2)"

echo "== Importing 10,000 contacts (torvenix-addresses) vs cat writing 10,000 entry files"
bash "$root/tests/bench/addresses_import.sh" "$build/tools/addresses/torvenix-addresses" 10000

echo "== Bytes written to the terminal (80 x 25 pseudo-terminal)"
"$bench/bench_terminal_bytes" --benchmark_format=csv 2>/dev/null | awk -F, '
  NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
  { printf "bar step %d, window opened %d, window removed %d, character typed %d\n",
      $col["\"bar_step_bytes\""], $col["\"open_window_bytes\""], $col["\"remove_window_bytes\""],
      $col["\"typed_character_bytes\""] }'

if [[ -x $build/tests/bench/bench_preview ]]; then
  echo "== Print preview: a 100-label mailing-list job (10 pages), beside the independent ESC/P renderer's 11 s for PNG at 180 dpi"
  "$build/tests/bench/bench_preview" --benchmark_filter='MailingListTo(Png180|Pdf)' --benchmark_format=csv \
      --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
    /_median/ { png = $1 ~ /Png/; limit = png ? 150 : 50; ms = $3
      printf "%s: %d pages in %.1f ms, %s (at most %d ms); %.0f times faster than 11 s\n", png ? "PNG 180 dpi" : "PDF",
        $col["\"pages\""], ms, ms <= limit ? "ok" : "OVER", limit, 11000 / ms }'
  bash "$root/tests/bench/preview_random.sh" "$build/tools/preview/torvenix-preview" 5 | tail -2
fi

echo "== Idle: CPU while the main menu waits 10 s for a key (tmux)"
if command -v tmux >/dev/null; then
  idle=$(bash "$root/tests/bench/terminal_figures.sh" "$build/app/torvenix" 10 | grep 'CPU while waiting' || true)
  seconds=$(sed -n 's/.*: *\([0-9.]*\) s .*/\1/p' <<<"$idle")
  echo "$idle"
  [[ -n $seconds ]] && echo "idle CPU ${seconds} s in 10 s: $(awk -v s="$seconds" 'BEGIN { print (s < 0.1 ? "ok" : "OVER") }') (under 0.1 s)"
else
  echo "tmux is missing: no idle figure"
fi
