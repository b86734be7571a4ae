#!/usr/bin/env bash
# Builds the benchmarks and runs them against a private PulseAudio null sink.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-bench}
# Every temporary file of the run goes into one folder of its own, removed when the run ends.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/orvelcalc-bench-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
log=$tmp/build.log
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" -j "$(nproc)" --target sound_latency_bench; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$tmp/runtime"
  export XDG_RUNTIME_DIR=$tmp/runtime
fi
tests/qt/run_pulse.sh "$build/bench/sound_latency_bench"
# The long-instructions benchmark keeps its own script.
bench/instructions.sh
