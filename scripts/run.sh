#!/usr/bin/env bash
# Installs what building and running needs, builds the programs (no tests)
# and runs TORVENIX. Arguments go to torvenix.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/install-deps.sh"
"$here/build.sh" --programs
exec "$here/../build/app/torvenix" "$@"
