#!/bin/bash
# Installs the Debian 12 packages KALMIRA needs to build, run and test.
# Runs as root, or through sudo for an ordinary user.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
    cmake ninja-build ccache g++ pkg-config
    qt6-base-dev libqt6sql6-ibase qt6-translations-l10n
    libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
    libzint-dev libxlsxwriter-dev poppler-utils openssl
    # The report templates are laid out in Arial: Liberation Sans has its metrics.
    fonts-liberation2
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

# The server asks for its SYSDBA password on first install: give it a random one.
# It ends up in /etc/firebird/3.0/SYSDBA.password (root only), where the test
# scripts read it; it is never written into the project.
if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
    password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)"
    echo "firebird3.0-server shared/firebird/sysdba_password/first_install password $password" \
        | $SUDO debconf-set-selections
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
