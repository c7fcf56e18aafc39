#!/bin/bash
# Installs what is missing, builds, starts the test Firebird server, runs every
# test and stops the server again. The exit code is ctest's.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
"$ROOT/tools/build.sh"
"$ROOT/tools/test-server.sh" start
trap '"$ROOT/tools/test-server.sh" stop' EXIT
# shellcheck source=/dev/null
. "$ROOT/build/test-server.env"
cd "$ROOT/build"
ctest --output-on-failure -j 2 "$@"
