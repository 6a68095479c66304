#!/usr/bin/env bash
# The print preview on random bytes, as a runaway or a wrong file would send
# it: DRAWS draws of 5 MB from /dev/urandom, each to a PDF and to PNG pages
# at 180 dpi. Prints each draw and the worst time and output size; a draw
# that takes more than LIMIT seconds (default 60) is stopped and counted.
#   tests/bench/preview_random.sh PREVIEW [DRAWS] [LIMIT]
set -euo pipefail
preview=${1:?usage: $0 PREVIEW [DRAWS] [LIMIT]}
draws=${2:-20}
limit=${3:-60}
work=$(mktemp -d /tmp/tvx-preview-random-XXXXXX)
trap 'rm -rf -- "$work"' EXIT

worst_pdf=0 worst_png=0 worst_pdf_bytes=0 worst_png_bytes=0 stopped=0
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 1e9 }'; }
larger() { awk -v a="$1" -v b="$2" 'BEGIN { print (b > a ? b : a) }'; }
for draw in $(seq 1 "$draws"); do
  head -c 5000000 /dev/urandom > "$work/job.bin"
  line="draw $draw:"
  for kind in pdf png; do
    rm -rf "$work/out" && mkdir "$work/out"
    start=$(date +%s%N)
    status=0
    timeout "$limit" "$preview" -o "$work/out/page.$kind" "$work/job.bin" 2>"$work/err" || status=$?
    end=$(date +%s%N)
    took=$(seconds "$start" "$end")
    bytes=$(du -sb "$work/out" | cut -f1)
    pages=$(sed -n 's/.*: \([0-9]*\) pages\{0,1\} written.*/\1/p' "$work/err")
    [[ $status -eq 124 ]] && stopped=$((stopped + 1))
    # A preview that did not run, or was ended by a signal, measured nothing.
    if [[ $status -eq 126 || $status -eq 127 || ( $status -gt 128 && $status -ne 124 ) ]]; then
      echo "draw $draw: $kind: the preview did not run or was ended by a signal (status $status): $(head -c 300 "$work/err")" >&2
      exit 1
    fi
    line+=" $kind ${took} s ${bytes} bytes ${pages:-?} pages (status $status);"
    if [[ $kind = pdf ]]; then
      worst_pdf=$(larger "$worst_pdf" "$took"); worst_pdf_bytes=$(larger "$worst_pdf_bytes" "$bytes")
    else
      worst_png=$(larger "$worst_png" "$took"); worst_png_bytes=$(larger "$worst_png_bytes" "$bytes")
    fi
  done
  echo "$line"
done
echo "random 5 MB, worst of $draws draws: PDF ${worst_pdf} s and $((worst_pdf_bytes / 1000000)) MB, PNG ${worst_png} s and $((worst_png_bytes / 1000000)) MB"
echo "draws stopped after ${limit} s: $stopped"
