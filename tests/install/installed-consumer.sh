#!/usr/bin/env bash
# Builds a host outside this project against the installed tree alone, and runs it. The tree is
# installed by component, the runtime files first and the development files over them, into a fresh
# prefix that is then moved. The example host in consumer/ is configured with find_package against the
# moved tree, and compiled once more with pkg-config; it runs on an SQLite database made by the
# installed schema script with one document, and on a PostgreSQL schema made the same way when
# MOCUNA_TEST_PG names a server (required when MOCUNA_REQUIRE_PG is 1).
#   installed-consumer.sh BUILD_DIR CXX COMPILE_FLAGS LINK_FLAGS
set -euo pipefail
build=$1
cxx=$2
compile_flags=$3
link_flags=$4
consumer=$(cd "$(dirname "$0")/consumer" && pwd)

work=$(mktemp -d /tmp/mocuna-consumer.XXXXXX)
schema=""
cleanup() {
    [ -z "$schema" ] || psql "$MOCUNA_TEST_PG" -q -c "DROP SCHEMA $schema CASCADE" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "installed kit: $*" >&2
    exit 1
}

# Every installed file is a runtime or a development file.
cmake --install "$build" --prefix "$work/unspecified" --component Unspecified >/dev/null
[ ! -e "$work/unspecified" ] || fail "installed in neither component: $(find "$work/unspecified" -type f)"

cmake --install "$build" --prefix "$work/first" --component Runtime >/dev/null
for file in include lib/cmake lib/pkgconfig lib/libmocuna-platform.so; do
    [ ! -e "$work/first/$file" ] || fail "$file is installed with the runtime files"
done
cmake --install "$build" --prefix "$work/first" --component Development >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
[ "$(readlink "$prefix/lib/libmocuna-platform.so")" = libmocuna-platform.so.1 ] ||
    fail "lib/libmocuna-platform.so does not link to libmocuna-platform.so.1"

# The installed headers include one another only.
while read -r header; do
    for included in $(sed -n 's/^#include "\(.*\)"$/\1/p' "$header"); do
        [ -f "$prefix/include/mocuna/$included" ] ||
            fail "${header#"$prefix/"} includes $included, which is not installed"
    done
done < <(find "$prefix/include/mocuna" -name '*.h')

echo "== the example host, built with find_package(mocuna)"
cmake -S "$consumer" -B "$work/host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$compile_flags" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" >/dev/null
cmake --build "$work/host"

echo "== the example host, built with pkg-config mocuna-platform"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
plugin=$(pkg-config --variable=plugin mocuna-platform)
# Qt is built to reduce relocations, so a host compiles position-independent code; Qt's pkg-config files
# leave that flag to the host.
# shellcheck disable=SC2046,SC2086
${CMAKE_CXX_COMPILER_LAUNCHER:-} "$cxx" -fPIC $compile_flags -o "$work/host-pkg-config" "$consumer/main.cpp" \
    -DMOCUNA_PLUGIN="\"$plugin\"" $(pkg-config --cflags --libs mocuna-platform) $link_flags

echo "== on SQLite"
sqlite3 -bail "$work/kvo.db" <"$prefix/share/mocuna/sql/kvo-schema-sqlite.sql"
sqlite3 -bail "$work/kvo.db" <"$consumer/one-document.sql"
"$work/host/example-host" sqlite "$work/kvo.db"
LD_LIBRARY_PATH=$prefix/lib "$work/host-pkg-config" sqlite "$work/kvo.db"

if [ -z "${MOCUNA_TEST_PG:-}" ]; then
    [ "${MOCUNA_REQUIRE_PG:-}" != 1 ] || fail "MOCUNA_TEST_PG names no PostgreSQL server"
    echo "== PostgreSQL skipped: MOCUNA_TEST_PG names no server"
    exit 0
fi
echo "== on PostgreSQL"
schema=mocuna_consumer_$$
psql "$MOCUNA_TEST_PG" -q -v ON_ERROR_STOP=1 -c "CREATE SCHEMA $schema"
conninfo="$MOCUNA_TEST_PG options='-c search_path=$schema'"
psql "$conninfo" -q -v ON_ERROR_STOP=1 -f "$prefix/share/mocuna/sql/kvo-schema-postgres.sql" \
    -f "$consumer/one-document.sql"
"$work/host/example-host" postgres "$conninfo"
