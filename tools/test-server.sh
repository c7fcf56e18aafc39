#!/bin/bash
# Starts or stops the Firebird server that the "server" tests use, on
# 127.0.0.1 only, with a copy of the sample database it may open.
#   test-server.sh start   writes build/test-server.env for the tests
#   test-server.sh stop    stops a server this script started
# Needs root (the server runs as the firebird user and its password file is root's).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ENV_FILE="$ROOT/build/test-server.env"
DATA_DIR=/var/lib/kalmira-test
STARTED_MARK="$DATA_DIR/started-by-kalmira"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

start() {
    local password_file=/etc/firebird/3.0/SYSDBA.password
    $SUDO test -f "$password_file" || { echo "no $password_file: install firebird3.0-server first" >&2; exit 1; }
    # Never listen beyond this machine.
    $SUDO grep -q '^RemoteBindAddress = localhost' /etc/firebird/3.0/firebird.conf \
        || echo 'RemoteBindAddress = localhost' | $SUDO tee -a /etc/firebird/3.0/firebird.conf >/dev/null
    $SUDO mkdir -p /var/run/firebird3.0 "$DATA_DIR"
    $SUDO chown firebird:firebird /var/run/firebird3.0
    if ! listening; then
        $SUDO service firebird3.0 start >/dev/null
        $SUDO touch "$STARTED_MARK"
        for _ in $(seq 1 60); do listening && break; sleep 0.5; done
        listening || { echo "the Firebird server did not start" >&2; exit 1; }
    fi
    $SUDO rm -f "$DATA_DIR/server.fdb"
    $SUDO cp "$ROOT/build/testdb/sample.fdb" "$DATA_DIR/server.fdb"
    $SUDO chown -R firebird:firebird "$DATA_DIR"
    $SUDO chmod 660 "$DATA_DIR/server.fdb"
    local password
    password="$($SUDO sh -c ". $password_file; printf '%s' \"\$ISC_PASSWORD\"")"
    umask 077
    {
        echo "export KALMIRA_TEST_SERVER_DB=$DATA_DIR/server.fdb"
        printf 'export KALMIRA_TEST_SERVER_PASSWORD=%q\n' "$password"
    } > "$ENV_FILE"
}

stop() {
    rm -f "$ENV_FILE"
    if $SUDO test -f "$STARTED_MARK"; then
        # fbguard restarts a killed server, so it goes first.
        $SUDO pkill -x fbguard || true
        $SUDO pkill -x firebird || true
        $SUDO rm -f "$STARTED_MARK"
    fi
}

case "${1:-}" in
    start) start ;;
    stop) stop ;;
    *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
