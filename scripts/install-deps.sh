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
# format, the Courier-like face of letter-quality previews.
run_packages=(g++ cmake ninja-build pkg-config libncurses-dev libcairo2-dev libcsv-dev libcups2-dev scdoc
              fonts-freefont-ttf)

# Testing: GoogleTest, Google Benchmark, tmux for the terminal tests, clang
# with its sanitizer and fuzzer runtimes, and what building and checking the
# .deb uses (dpkg-shlibdeps, file, lintian, groff, man), pdfinfo reading
# previews back, the CUPS scheduler and its tools that the CUPS tests start
# on their own, and the layout and code checks of scripts/lint.sh.
test_packages=(libgtest-dev googletest libbenchmark-dev tmux clang libclang-rt-dev
               dpkg-dev file lintian groff-base man-db poppler-utils cups cups-client
               clang-format-19 clang-tidy)

packages=("${run_packages[@]}")
case "${1:-}" in
  --tests) packages+=("${test_packages[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
