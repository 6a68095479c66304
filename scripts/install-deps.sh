#!/usr/bin/env bash
# Installs the Debian packages TORVENIX needs, where missing.
#   scripts/install-deps.sh           building and running the programs
#   scripts/install-deps.sh --tests   that, and the tests, benchmarks, fuzzing
#                                     and the Debian package's checks
# Names carry no version, so that the lists hold on every Debian release;
# clang-format-19 is the one exception, since the layout CI checks is that
# of one clang-format release.
set -euo pipefail

# Building and running: compiler, build tools, the libraries the programs
# link (libcups for CUPS queues as the printer), the man pages' source
# format, the faces of the previews' text (DejaVu Sans Mono for draft, the
# Courier-like FreeMono for letter quality), and what cpack
# needs to make the Debian package (dpkg-shlibdeps, file).
run_packages=(g++ cmake ninja-build pkg-config libncurses-dev libcairo2-dev libcsv-dev libcups2-dev scdoc file dpkg-dev
              fonts-dejavu-core fonts-freefont-ttf)
# ICU: the address tool's transliteration to Latin letters and every
# country's name in every language.
run_packages+=(libicu-dev)
# libxml2: the label-sheet templates of the gLabels database.
run_packages+=(libxml2-dev)

# Testing: GoogleTest, Google Benchmark, tmux for the terminal tests, clang
# with its sanitizer and fuzzer runtimes, and what building and checking the
# .deb uses (dpkg-shlibdeps, file, lintian, groff, man), pdfinfo reading
# previews back, the CUPS scheduler and its tools that the CUPS tests start
# on their own, the layout and code checks of scripts/lint.sh, and python3
# for the docs test and the lint script.
test_packages=(libgtest-dev googletest libbenchmark-dev tmux clang libclang-rt-dev
               dpkg-dev file lintian groff-base man-db poppler-utils cups cups-client
               clang-format-19 clang-tidy python3)
# A vCard reader of its own that reads the address tool's export back.
test_packages+=(python3-vobject)
# The gLabels template database the label-sheet tests read.
test_packages+=(glabels-data)

packages=("${run_packages[@]}")
case "${1:-}" in
  --tests) packages+=("${test_packages[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

# A stamp of the last check that found nothing missing, holding the package
# list: while the list is the same and the package database has not changed
# since, nothing can have gone missing and no dpkg-query runs (run.sh starts
# the program at once). Shell builtins only, no process started.
case "$0" in
  */*) root="${0%/*}/.." ;;
  *) root=.. ;;
esac
set_name=run
[ "${1:-}" = --tests ] && set_name=tests
stamp="$root/build/.packages-$set_name"
listed="${packages[*]}"
database="${DPKG_ADMINDIR:-/var/lib/dpkg}/status"  # where dpkg keeps it
if [ -f "$stamp" ] && [ ! "$database" -nt "$stamp" ] && read -r found <"$stamp" &&
  [ "$found" = "$listed" ]; then
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "install-deps: these Debian packages are missing; run this script as root, or install them: ${missing[*]}" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "Installing ${#missing[@]} Debian packages (without their recommendations): ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
mkdir -p "$root/build" && echo "$listed" >"$stamp" 2>/dev/null || true
