#!/usr/bin/env bash
# The inputs that cost torvenix-addresses the most memory or time per byte,
# each imported under an address-space limit (as `ulimit -v` sets it), with
# the way it ended, its peak resident memory and its time:
#   tests/bench/addresses_pressure.sh TOOL RUN_LIMITED [LIMIT_KB [memory-only]]
# Fails when a run ends by a signal or with a status other than the one
# expected, when one peaks at 64 MB or more, or is slower than its bound
# (not checked with memory-only, as the test suite runs it, beside others).
set -euo pipefail
tool=${1:?usage: addresses_pressure.sh TOOL RUN_LIMITED [LIMIT_KB]}
runner=${2:?usage: addresses_pressure.sh TOOL RUN_LIMITED [LIMIT_KB]}
limit_kb=${3:-400000}
check_times=yes
[[ ${4:-} == memory-only ]] && check_times=no
peak_bound_kb=65536
work=$(mktemp -d /tmp/tvx-addresses-pressure-XXXXXX)
trap 'rm -rf -- "$work"' EXIT
failures=0

chars() { head -c "$1" /dev/zero | tr '\0' "$2"; }  # COUNT CHARACTER
lines() { yes -- "$2" | head -n "$1" || true; }       # COUNT LINE (its LF added); yes ends by SIGPIPE

# The crafted inputs.
{ printf 'Name,Street,City\r\n"'; chars $((200 << 20)) W; printf '",1 High St,Leeds\r\n'; } > "$work/long_field.csv"
{ printf 'Name,Street,City\r\nAnn Lee,1 High St,Leeds\r\n'; chars $((50 << 20)) ,; printf '\r\n'; } > "$work/empty_fields.csv"
{ printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\n'; lines $((25 << 20)) $'\r'
  printf 'ADR:;;1 High St;Leeds;;;\r\nEND:VCARD\r\n'; } > "$work/blank_lines.vcf"
{ printf 'BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:'; lines 40000 $'Lee=\r'
  printf 'x\r\nADR:;;1 High St;Leeds;;;\r\nEND:VCARD\r\n'; } > "$work/soft_breaks.vcf"
awk 'BEGIN { printf "Name,Street,City\r\n"; for (i = 0; i < 100000; i++)
  printf "Person %d Lee,%d High St,Leeds\r\n", i, i }' > "$work/many.csv"
{ cat "$work/many.csv"; printf 'One More,1 Low St,York\r\n'; } > "$work/too_many.csv"
awk 'BEGIN { printf "Given,Surname,Street,City\r\n"
  for (i = 0; i < 2000; i++) printf "Иван%d,Петров,%d Тверская,Москва\r\n", i, i }' > "$work/cyrillic.csv"

# run NAME DIRECTORY EXPECTED_STATUS SECONDS_BOUND INPUT [OPTION...]: one
# import into the directory, its figures printed and checked; MESSAGE, when
# set, must be in what it tells, LIMIT_KB may set a limit of its own.
run() {
  local name=$1 directory=$work/$2 expected=$3 bound=$4 input=$5
  shift 5
  mkdir -p "$directory"
  "$runner" "$work/report" "${LIMIT_KB:-$limit_kb}" "$tool" import "$input" --dir "$directory" "$@" \
    >/dev/null 2>"$work/$name.err" </dev/null
  local ended peak seconds verdict=ok
  ended=$(sed -n 1p "$work/report")
  peak=$(sed -n 's/^peak_kb //p' "$work/report")
  seconds=$(sed -n 's/^seconds //p' "$work/report")
  [[ $ended == "exit $expected" ]] || verdict="FAILED (expected exit $expected)"
  [[ $peak -lt $peak_bound_kb ]] || verdict="FAILED (peak over 64 MB)"
  [[ $check_times == no ]] || awk -v s="$seconds" -v b="$bound" 'BEGIN { exit !(s <= b) }' ||
    verdict="FAILED (over $bound s)"
  [[ -z ${MESSAGE:-} ]] || grep -qF -- "$MESSAGE" "$work/$name.err" || verdict="FAILED (not told: $MESSAGE)"
  if [[ $expected != 0 && $expected != 1 ]] && [[ -n $(ls -A "$directory") ]]; then
    verdict="FAILED (wrote files)"
  fi
  printf '%-24s %-8s peak %7d KB  %7.3f s  %s\n' "$name" "$ended" "$peak" "$seconds" "$verdict"
  if [[ $verdict != ok ]]; then
    failures=$((failures + 1))
    tail -3 "$work/$name.err" | cut -c1-200
  fi
}

echo "torvenix-addresses under ulimit -v $limit_kb:"
run long_field long 0 30 "$work/long_field.csv"
run empty_fields empty 1 30 "$work/empty_fields.csv"
run blank_lines blank 0 30 "$work/blank_lines.vcf"
run soft_breaks soft 0 0.1 "$work/soft_breaks.vcf"
run cyrillic_first cyrillic 0 5 "$work/cyrillic.csv"
run cyrillic_again cyrillic 1 5 "$work/cyrillic.csv"
run many_contacts many 0 30 "$work/many.csv"
MESSAGE="holds more than 100000 contacts" run too_many_contacts too_many 2 30 "$work/too_many.csv"
MESSAGE="out of memory: the address-space limit (ulimit -v) is 60000 KB" LIMIT_KB=60000 \
  run little_memory little 2 30 "$work/many.csv"
echo "pressure: $failures failed"
[[ $failures -eq 0 ]]
