#!/bin/bash
# Configures (once) and builds KALMIRA in build/ beside the sources.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$ROOT"
if [ ! -f "$ROOT/build/build.ninja" ]; then
    cmake -S "$ROOT" -B "$ROOT/build" -G Ninja
fi
cmake --build "$ROOT/build" -j "$(nproc)"
