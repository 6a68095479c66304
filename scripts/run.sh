#!/usr/bin/env bash
# Installs what building and running needs, builds the programs (no tests)
# and runs TORVENIX. Arguments go to torvenix.
# Once the tree is configured, the build is the build tool's own check of
# what changed, so a built program starts at once.
set -euo pipefail
case "$0" in  # no process started for it: the program starts at once
  */*) here="${0%/*}" ;;
  *) here=. ;;
esac
build="$here/../build"
"$here/install-deps.sh"
if [ -f "$build/build.ninja" ]; then
  ninja -C "$build" --quiet torvenix torvenix-preview torvenix-addresses man_pages |
    { grep -v '^ninja: no work to do\.$' || true; } >&2
else
  "$here/build.sh" --programs
fi
exec "$build/app/torvenix" "$@"
