#!/usr/bin/env bash
# Builds every libFuzzer target with clang and the sanitizers, then runs each
# for a bounded time (seconds per target, default 60) from its seed corpus.
# Exits non-zero on the first finding; the input that found it is kept in
# the build directory as crash-*, leak-* or timeout-*.
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
dir="${TVX_FUZZ_BUILD:-build-fuzz}"
"$PWD/scripts/install-deps.sh" --tests

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DTVX_BUILD_FUZZERS=ON -DTVX_WERROR="${TVX_WERROR:-OFF}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(ninja -C "$dir" -t targets all | sed -n 's/^\(fuzz_[a-z_]*\): phony$/\1/p' | sort -u)
fi
ninja -C "$dir" "${targets[@]}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0
failed=0
for target in "${targets[@]}"; do
  work="$dir/tests/fuzz"
  corpus="$work/corpus_$target"
  mkdir -p "$corpus"
  seeds=()
  for candidate in "tests/fuzz/corpus/$target" "tests/fuzz/corpus/${target#fuzz_}"; do
    [ -d "$candidate" ] && seeds+=("$PWD/$candidate")
  done
  max_len=4096
  [ "$target" = fuzz_entry_file ] && max_len=65536  # room for long lines
  limits=(-rss_limit_mb=2048)
  asan="$ASAN_OPTIONS"
  # The preview holds a page at a time, each dot and character once.
  [ "$target" = fuzz_escp ] && limits=(-rss_limit_mb=256 -malloc_limit_mb=64)
  # The address reader holds a record or card at a time, whatever the input:
  # its memory is held to 256 MB in all and 64 MB an allocation, with room
  # for the sanitizer's own by a smaller quarantine of freed blocks.
  if [ "$target" = fuzz_address_books ]; then
    limits=(-rss_limit_mb=256 -malloc_limit_mb=64)
    asan="$ASAN_OPTIONS:quarantine_size_mb=32"
  fi
  echo "== $target for ${seconds}s"
  if (cd "$work" && ASAN_OPTIONS="$asan" "./$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        "${limits[@]}" -print_final_stats=1 "corpus_$target" "${seeds[@]}" \
        >"$target.log" 2>&1); then
    passed=$((passed + 1))
    grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
  else
    failed=$((failed + 1))
    echo "$target found a fault; its log ends:"
    tail -40 "$work/$target.log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
