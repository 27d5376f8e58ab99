#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, when any is missing;
# packages named as arguments are installed with them (the fuzz and sanitizer scripts add theirs).
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev libqt6sql6-sqlite libqt6sql6-psql
    libsqlite3-dev libpq-dev postgresql-15
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-arphic-uming locales
    sqlite3 xvfb xauth
    "$@"
)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the test suite is run under; localedef builds only those not there yet.
for name in zh_CN zh_TW en_US de_DE ko_KR; do
    locale -a 2>/dev/null | grep -qx "$name.utf8" ||
        "${sudo_cmd[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
done
