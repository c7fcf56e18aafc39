#!/bin/bash
# Installs what is missing, builds and starts kalmanager on the local
# database ~/KALMIRA_DATA/SKLADBASE.FDB (offered as a new sample when missing).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
"$ROOT/tools/build.sh"
exec "$ROOT/build/bin/kalmanager" "$@"
