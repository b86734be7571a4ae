#!/usr/bin/env bash
# Installs what is missing, builds, and starts one edition: ./run.sh [en|zh] (en by default).
set -euo pipefail
cd "$(dirname "$0")"
edition=${1:-en}
case "$edition" in en|zh) ;; *) echo "usage: $0 [en|zh]" >&2; exit 2 ;; esac
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELCALC_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target "orvelcalc_$edition"
exec "build/$edition/orvelcalc_$edition"
