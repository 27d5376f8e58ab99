#!/usr/bin/env bash
# Installs what is missing, builds, and starts the sample host on its embedded SQLite database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOCUNA_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ ! -x "$build/host/kvo-host" ]; then
    echo "Built. The sample host is not part of the build yet."
    exit 0
fi
cd "$build/host"
exec ./kvo-host "$@"
