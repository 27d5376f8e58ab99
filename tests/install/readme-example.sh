#!/usr/bin/env bash
# Checks that the README shows the example host as tests/install/consumer holds it: the first fenced
# block after the README's line naming each of its files is that file, byte for byte.
#   readme-example.sh SOURCE_DIR
set -euo pipefail
root=$1
status=0
for file in tests/install/consumer/CMakeLists.txt tests/install/consumer/main.cpp; do
    shown=$(awk -v path="$file" '
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }
        index($0, path) { found = 1 }' "$root/README.md")
    if [ -z "$shown" ]; then
        echo "README.md shows no block after a line naming $file" >&2
        status=1
    elif ! diff -u --label "README.md ($file)" --label "$file" <(printf '%s\n' "$shown") "$root/$file"; then
        status=1
    fi
done
exit "$status"
