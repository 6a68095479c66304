#!/usr/bin/env bash
# The habits CI holds the code to: every tracked C++ file laid out as
# .clang-format says, and every file the build compiles passing the checks
# of .clang-tidy (function size and complexity, unused code, branch
# clones). Uses the compile commands of the build directory (default build/,
# made by scripts/build.sh).
#   scripts/lint.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
if [ ! -f "$dir/compile_commands.json" ]; then
  echo "lint: no $dir/compile_commands.json; run scripts/build.sh first" >&2
  exit 2
fi

# The layout is that of one clang-format release: others lay some lines out
# differently.
format="${CLANG_FORMAT:-clang-format-19}"
command -v "$format" >/dev/null || { echo "lint: $format is missing; run scripts/install-deps.sh --tests" >&2; exit 2; }
# The C++ sources: git's list in a clone, every one outside the build
# directories in a tree unpacked without git.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
  else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0
  fi
}
echo "== $format"
if ! sources | xargs -0 "$format" --dry-run -Werror; then
  echo "lint: the layout differs from .clang-format; fix it with" >&2
  echo "  git ls-files -z '*.cpp' '*.h' | xargs -0 $format -i" >&2
  exit 1
fi

echo "== clang-tidy"
compiled() {
  python3 -c 'import json, sys; print("\n".join(sorted({e["file"] for e in json.load(open(sys.argv[1]))})))' \
    "$dir/compile_commands.json"
}
# clang-tidy tells on stderr how many warnings it hid in system headers.
if ! compiled | xargs -P "$(nproc)" -n 4 clang-tidy -p "$dir" --quiet 2>&1 |
    { grep -v -E 'warnings?( and [0-9]+ errors?)? generated\.$' || true; }; then
  echo "lint: clang-tidy found the faults above" >&2
  exit 1
fi
echo "lint: clean"
