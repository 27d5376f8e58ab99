#!/usr/bin/env bash
# Installs the build into a fresh prefix, moves the prefix to another folder, and checks the moved tree:
# every file in place, no file naming the prefix it was installed to, no absolute runpath, the libraries
# found beside each other, no driver internal exported by the platform library, and one audit call
# through the installed mocuna.so.
#   relocated-install.sh BUILD_DIR TEST_PROGRAM
set -euo pipefail
build=$1
program=$2

work=$(mktemp -d /tmp/mocuna-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved

fail() {
    echo "installed tree: $*" >&2
    exit 1
}

for file in bin/kvo-host lib/mocuna.so lib/libmocuna-platform.so.1 lib/libmocuna-platform.so \
    include/mocuna/showdll.h include/mocuna/platform/db/TSession.h lib/cmake/mocuna/mocuna-config.cmake \
    lib/pkgconfig/mocuna-platform.pc share/mocuna/kvo_xstgjfp.frf share/mocuna/sql/kvo-schema-sqlite.sql \
    share/mocuna/sql/kvo-schema-postgres.sql share/mocuna/sql/kvo-sample-sqlite.sql \
    share/mocuna/sql/kvo-sample-postgres.sql share/doc/mocuna/README.md; do
    [ -f "$prefix/$file" ] || fail "$file is missing"
done
named=$(grep -rlF "$work/first" "$prefix" || true)
[ -z "$named" ] || fail "these files name the prefix they were installed to:
$named"

for file in bin/kvo-host lib/mocuna.so lib/libmocuna-platform.so.1; do
    dynamic=$(readelf -d "$prefix/$file")
    if grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic" | grep -qE '\[(.*:)?/'; then
        fail "$file has an absolute runpath: $(grep -E 'RUNPATH|RPATH' <<<"$dynamic")"
    fi
done
platform=$(realpath "$prefix/lib/libmocuna-platform.so.1")
for file in bin/kvo-host lib/mocuna.so; do
    found=$(ldd "$prefix/$file" | sed -n 's/^\s*libmocuna-platform\.so\.1 => \(\S*\) .*/\1/p')
    if [ -z "$found" ] || [ "$(realpath "$found")" != "$platform" ]; then
        fail "$file does not find the platform library beside it (found: ${found:-none})"
    fi
done

exports=$(nm -D --defined-only -C "$prefix/lib/libmocuna-platform.so.1")
grep -qF 'TSession::AddAlias' <<<"$exports" || fail "the platform library exports no session API"
internals=$(grep -E 'postgres::|sqlite::|OpenDbConnection|RecordCache|UpdateRun|UpdateStatement|ParseSql|TemplateReader|ReportPreparer' <<<"$exports" || true)
[ -z "$internals" ] || fail "the platform library exports its internals:
$internals"

MOCUNA_INSTALLED_PREFIX=$prefix LD_LIBRARY_PATH=$prefix/lib "$program"
