#!/usr/bin/env bash
# scripts/install-deps.sh against a package database of the test's own
# (DPKG_ADMINDIR) and stand-ins for dpkg-query and apt-get that log their
# calls: the packages are looked up once, not again while neither the list
# nor the database changes, again when either does; a missing package is
# installed without recommendations, and without root or sudo the script
# names it and fails.
#   install_deps.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tvx-install-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/tree/scripts" "$work/bin" "$work/dpkg"
cp "$source_dir/scripts/install-deps.sh" "$work/tree/scripts/"
: >"$work/dpkg/status"
# Every package is installed but those named in $work/missing.
cat >"$work/bin/dpkg-query" <<'STAND_IN'
#!/bin/sh
echo "dpkg-query $*" >>"$TVX_LOG"
for name; do :; done
grep -qx "$name" "$TVX_WORK/missing" 2>/dev/null && exit 1
printf 'install ok installed'
STAND_IN
cat >"$work/bin/apt-get" <<'STAND_IN'
#!/bin/sh
echo "apt-get $*" >>"$TVX_LOG"
case "$*" in *install*) : >"$TVX_WORK/missing" ;; esac
STAND_IN
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"
export DPKG_ADMINDIR="$work/dpkg" TVX_LOG="$work/log" TVX_WORK="$work" PATH="$work/bin:$PATH"
script="$work/tree/scripts/install-deps.sh"

# Runs the script; prints how many packages it looked up.
lookups() {
  : >"$TVX_LOG"
  "$script" "$@" >"$work/out" 2>&1 || fail "install-deps.sh $* ended with status $?: $(cat "$work/out")"
  grep -c '^dpkg-query' "$TVX_LOG"
}

first=$(lookups)
(( first > 5 )) || fail "the first run looked up $first packages"
[[ $(lookups) == 0 ]] || fail "an unchanged list and database were looked up again"
[[ $(lookups --tests) -gt $first ]] || fail "--tests did not look up its longer list"
[[ $(lookups) == 0 ]] || fail "--tests disturbed the stamp of the shorter list"
sleep 0.01 && touch "$DPKG_ADMINDIR/status"  # a package installed or removed
[[ $(lookups) == "$first" ]] || fail "a changed package database was not looked up again"
[[ $(lookups) == 0 ]] || fail "the new check left no stamp"
sed -i 's/^run_packages=(g++ /run_packages=(g++ tvx-new-package /' "$script"
[[ $(lookups) == $((first + 1)) ]] || fail "a changed package list was not looked up again"

# A missing package, as root: installed, without recommendations.
echo tvx-new-package >"$work/missing"
sleep 0.01 && touch "$DPKG_ADMINDIR/status"
if [[ $(id -u) == 0 ]]; then
  lookups >/dev/null
  grep -q -- '^apt-get install -y -qq --no-install-recommends tvx-new-package$' "$TVX_LOG" ||
    fail "apt-get was not asked for the missing package alone: $(cat "$TVX_LOG")"
  [[ $(lookups) == 0 ]] || fail "after installing, the packages were looked up again"
  # The same without root and without sudo: named, status 1, no stamp.
  echo tvx-new-package >"$work/missing"
  sleep 0.01 && touch "$DPKG_ADMINDIR/status"
  bare=$(mktemp -d "$work/bare.XXXXXX")
  for tool in bash sh cat grep env id mkdir; do ln -s "$(command -v "$tool")" "$bare/"; done
  chmod -R a+rwX "$work"
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env PATH="$work/bin:$bare" "$script" >"$work/out" 2>&1
  status=$?
  [[ $status == 1 ]] || fail "without root or sudo the script ended with status $status: $(cat "$work/out")"
  grep -q 'run this script as root, or install them: tvx-new-package' "$work/out" ||
    fail "the missing package was not named: $(cat "$work/out")"
fi
echo "ok: $first packages looked up once, again after the list or the database changed"
