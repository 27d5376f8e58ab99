#!/usr/bin/env bash
# Installs what is missing, builds, and starts the sample host on its embedded SQLite database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOCUNA_BUILD_DIR:-$root/build}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display; run it from a desktop session, or without one as: xvfb-run -a $0 (package xvfb)" >&2
    exit 1
fi
"$root/scripts/install-deps.sh"
# The sample host and the plug-in it loads, not the tests and benchmarks.
"$root/scripts/build.sh" kvo-host mocuna
# Printing reads the report template from the current folder.
cd "$root/reports"
exec "$build/bin/kvo-host" "$@"
