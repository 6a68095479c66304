#!/usr/bin/env bash
# The program's performance figures, each beside its floor or peer measured
# in the same run on this machine, with its limit:
#   - start to the title screen, `--version`, memory at the main menu and
#     the bytes of every main-menu feature's first screen / a minimal ncurses
#     program drawing the same cells and an empty C program (tests/bench/)
#   - ./scripts/run.sh on a tree already built / the binary it starts
#   - printing a 10,000-entry mailing list to a file (torvenix print) / `cat` of
#     the same files into a file (tests/bench/print_to_file.sh)
#   - finding and sorting 20,000 and 32,767 entry files / `ls -f | sort -f`
#   - importing 10,000 contacts / one awk process writing the same files
#     (and cat writing them a process a file, for what it is worth)
#   - bytes written to the terminal for a bar step, a window opened and
#     removed, a character typed
#   - the print preview of a 100-label job to PNG and PDF; its worst time
#     and output on random bytes
#   - start-up, CPU while waiting 10 s for a key and bar moves in tmux
#   scripts/figures.sh [BUILD_DIR]   (default build-bench, Release; TVX_JOBS=N
#   builds with N jobs at most)
# A section that cannot measure its figure fails the script (status 1); a
# figure over its limit is marked OVER and makes the status 3.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
[[ $build = /* ]] || build=$root/$build
cd "$root" || exit 1
"$root/scripts/install-deps.sh" --tests || exit 1
cmake -S . -B "$build" -G Ninja -DTVX_BUILD_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
targets=(bench_directory bench_terminal_bytes screen_cells floor_screen empty_program
  torvenix torvenix-addresses)
ninja -C "$build" -t targets all | grep -q '^bench_preview:' && targets+=(bench_preview torvenix-preview)
ninja -C "$build" ${TVX_JOBS:+-j "$TVX_JOBS"} "${targets[@]}" >/dev/null || exit 1
bench=$build/tests/bench

work=$(mktemp -d /tmp/tvx-figures-XXXXXX)
trap 'rm -rf -- "$work"' EXIT
failed=()
over=0

now_ns() { date +%s%N; }
# Milliseconds of the best of five runs of a shell command (in a subshell,
# as the user's shell would run it: no new shell is started).
best_ms() {
  local best="" start end
  for _ in 1 2 3 4 5; do
    start=$(now_ns)
    ( eval "$1" ) >/dev/null || return 1
    end=$(now_ns)
    local us=$(( (end - start) / 1000 ))
    if [[ -z $best || $us -lt $best ]]; then best=$us; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1000 }'
}
# The median real time (ms) of a benchmark, from five repetitions.
median_ms() {
  local ms
  ms=$("$@" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, '/_median/ { print $3; exit }')
  [[ -n $ms ]] && echo "$ms"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# "ok" or "OVER" for a value against its limit; an OVER is counted.
verdict() {
  if awk -v v="$1" -v limit="$2" 'BEGIN { exit !(v <= limit) }'; then
    echo ok
  else
    echo OVER
    echo over >>"$work/over"
  fi
}
# One figure beside its floor: the ratio and its verdict.
against() {  # NAME OURS FLOOR UNIT LIMIT
  local r
  r=$(ratio "$2" "$3")
  printf '%-44s %10s %10s %-5s %6s  %s (at most %s)\n' "$1" "$2" "$3" "$4" "$r" "$(verdict "$r" "$5")" "$5"
}

# Runs one section; its failure (any command in it failing) is reported and
# counted, and the other sections still run.
section() {
  local title=$1
  shift
  echo "== $title"
  ( set -e; "$@" )
  local status=$?
  if (( status != 0 )); then
    echo "** this section failed (status $status)"
    failed+=("$title")
  fi
}

floor_figures() {
  local cells="$work/cells" figures
  mkdir "$cells"
  "$bench/screen_cells" "$cells"
  figures=$(python3 "$root/tests/bench/terminal_floor.py" "$build/app/torvenix" "$bench/floor_screen" \
    "$bench/empty_program" "$cells")
  printf '%-44s %10s %10s %-5s %6s\n' figure program floor unit ratio
  while IFS=$'\t' read -r name ours floor unit; do
    case $name in
      start) against "start to title screen" "$ours" "$floor" "$unit" 1.3 ;;
      version) printf '%-44s %10s %10s %-5s %6s  (no limit)\n' "torvenix --version" "$ours" "$floor" "$unit" \
        "$(ratio "$ours" "$floor")" ;;
      memory) against "memory at the main menu" "$ours" "$floor" "$unit" 1.5 ;;
      bytes*) against "first screen of ${name#bytes }" "$ours" "$floor" "$unit" 1.1 ;;
    esac
  done <<<"$figures"
}

# run.sh in a copy of the tree, built once beforehand (that build is only
# the setting up, held to four processors): the time it takes before the
# program starts is its own.
run_script_overhead() {
  local tree="$work/tree" prefix=() ours binary overhead
  mkdir "$tree"
  git -C "$root" ls-files -z --cached --others --exclude-standard | (cd "$root" && xargs -0 cp --parents -t "$tree")
  (( $(nproc) > 4 )) && prefix=(taskset -c 0-3)
  "${prefix[@]}" "$tree/scripts/run.sh" --version >/dev/null
  ours=$(best_ms "'$tree/scripts/run.sh' --version")
  binary=$(best_ms "'$tree/build/app/torvenix' --version")
  overhead=$(awk -v a="$ours" -v b="$binary" 'BEGIN { printf "%.1f", a - b }')
  printf 'run.sh --version %s ms, the binary %s ms: %s ms before the program starts, %s (at most 50 ms)\n' \
    "$ours" "$binary" "$overhead" "$(verdict "$overhead" 50)"
}

listing() {
  local count dir ours peer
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
    against "$count files" "$ours" "$peer" ms 1.0
    # The first listing after the directory changed: nothing kept from before.
    ours=$(TVX_BENCH_DIRECTORY=$dir median_ms "$bench/bench_directory" --benchmark_filter=ChangedDirectory)
    against "$count files, first after a change" "$ours" "$peer" ms 1.0
    rm -rf -- "$dir"
  done
}

# A script's verdicts: shown, and each OVER counted.
counted() {
  local output
  output=$("$@")
  echo "$output"
  grep -q OVER <<<"$output" && grep OVER <<<"$output" | sed 's/.*/over/' >>"$work/over"
  return 0
}

printing() {
  counted bash "$root/tests/bench/print_to_file.sh" "$build/app/torvenix" 10000 5
}

terminal_bytes() {
  local line
  line=$("$bench/bench_terminal_bytes" --benchmark_filter=PerMove --benchmark_format=csv 2>/dev/null | awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
    { printf "bar step %d, window opened %d, window removed %d, character typed %d\n",
        $col["\"bar_step_bytes\""], $col["\"open_window_bytes\""], $col["\"remove_window_bytes\""],
        $col["\"typed_character_bytes\""] }')
  [[ -n $line ]]
  echo "$line"
}

preview() {
  "$bench/bench_preview" --benchmark_filter='MailingListTo(Png180|Pdf)' --benchmark_format=csv \
      --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
    /_median/ { png = $1 ~ /Png/; limit = png ? 150 : 50; ms = $3; seen++
      printf "%s: %d pages in %.1f ms, %s (at most %d ms)\n", png ? "PNG 180 dpi" : "PDF",
        $col["\"pages\""], ms, ms <= limit ? "ok" : "OVER", limit
      if (ms > limit) over++ }
    END { if (over) print "over" > "'"$work/over"'"; exit seen != 2 }'
  bash "$root/tests/bench/preview_random.sh" "$build/tools/preview/torvenix-preview" 5 | tail -2
}

in_tmux() {
  local figures seconds
  figures=$(bash "$root/tests/bench/terminal_figures.sh" "$build/app/torvenix" 10)
  echo "$figures"
  seconds=$(sed -n 's/.*CPU while waiting.*: *\([0-9.]*\) s .*/\1/p' <<<"$figures")
  [[ -n $seconds ]]
  echo "idle CPU ${seconds} s in 10 s: $(verdict "$seconds" 0.1) (at most 0.1 s)"
}

section "The program on a terminal beside a minimal ncurses program and an empty C program" floor_figures
section "./scripts/run.sh on a tree already built" run_script_overhead
section "Printing a 10,000-entry mailing list to a file (torvenix print) vs cat of the same files to a file" printing
section "Finding and sorting entry files (kit directory reader + SORTST vs ls -f | sort -f)" listing
section "Importing 10,000 contacts (torvenix-addresses)" \
  counted bash "$root/tests/bench/addresses_import.sh" "$build/tools/addresses/torvenix-addresses" 10000
section "Bytes written to the terminal (80 x 25 pseudo-terminal)" terminal_bytes
if [[ -x $bench/bench_preview ]]; then
  section "Print preview: a 100-label mailing-list job (10 pages)" preview
fi
if command -v tmux >/dev/null; then
  section "In tmux: start-up, idle CPU while the main menu waits 10 s for a key, bar moves" in_tmux
else
  echo "== tmux is missing: no idle figure"
  failed+=("idle")
fi

[[ -f $work/over ]] && over=$(wc -l <"$work/over")
if (( ${#failed[@]} > 0 )); then
  echo "FAILED sections: ${failed[*]}"
  exit 1
fi
if (( over > 0 )); then
  echo "$over figure(s) over their limits"
  exit 3
fi
echo "every figure within its limit"
