#!/usr/bin/env bash
# Configures and builds.
#   scripts/build.sh              everything into build/: programs, man pages,
#                                 tests and benchmarks
#   scripts/build.sh --programs   only the programs and their man pages, into build/
#   scripts/build.sh --sanitize   programs and tests with the sanitizers, into build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
case "${1:-}" in
  "") flags=(-DTVX_BUILD_TESTS=ON -DTVX_BUILD_BENCHMARKS=ON) ;;
  --programs) flags=(-DTVX_BUILD_TESTS=OFF -DTVX_BUILD_BENCHMARKS=OFF) ;;
  --sanitize)
    dir=build-sanitize
    flags=(-DTVX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DTVX_BUILD_TESTS=ON) ;;
  *) echo "usage: $0 [--programs|--sanitize]" >&2; exit 2 ;;
esac
# TVX_WERROR=ON in the environment (CI) makes every warning an error.
cmake -S . -B "$dir" -G Ninja "${flags[@]}" -DTVX_WERROR="${TVX_WERROR:-OFF}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
