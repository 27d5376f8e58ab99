#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against SQLite and a throwaway PostgreSQL.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOCUNA_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

pgdir=$(mktemp -d /tmp/mocuna-pg.XXXXXX)
trap '"$root/scripts/pg-server.sh" stop "$pgdir"' EXIT
# Assigned apart from the export, so that a server that does not start stops the run here.
MOCUNA_TEST_PG=$("$root/scripts/pg-server.sh" start "$pgdir")
export MOCUNA_TEST_PG
export QT_QPA_PLATFORM=offscreen
# Tests that need PostgreSQL fail rather than skip when this is set.
export MOCUNA_REQUIRE_PG=1
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"

# On a full run, the entry's, grid's and window tests again under a real X server (a virtual one, with no
# window manager), where a window of no size or off the screen is never mapped, a huge one is painted in
# full, and no window is active that the program did not activate; the offscreen platform hides all three.
if [ $# -eq 0 ]; then
    for binary in entry/test_entry grid/test_grid workspace/test_workspace; do
        xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb "$build/tests/$binary"
    done
fi

# The data, window and fault tests again, in CI, under locales that write dates and numbers otherwise: a
# day-first date with a decimal comma, and a date with blanks and a trailing separator.
if [ "${CI:-}" = true ]; then
    for locale in de_DE.UTF-8 ko_KR.UTF-8; do
        LC_ALL=$locale ctest --output-on-failure --parallel "$(nproc)" -R '^test_(data|workspace|faults)\.'
    done
fi

# The fuzz targets, briefly, in CI or when asked: scripts/fuzz.sh runs them longer by hand.
if [ "${CI:-}" = true ] || [ -n "${MOCUNA_FUZZ_SECONDS:-}" ]; then
    MOCUNA_FUZZ_SEED=${MOCUNA_FUZZ_SEED:-1} "$root/scripts/fuzz.sh" "${MOCUNA_FUZZ_SECONDS:-10}"
fi
