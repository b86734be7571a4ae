#!/usr/bin/env bash
# Builds the benchmarks and runs them against a private PulseAudio null sink.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-bench}
case $build in /*) ;; *) build=$PWD/$build ;; esac
# Every temporary file of the run goes into one folder of its own, removed when the run ends.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/orvelcalc-bench-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
log=$tmp/build.log
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" -j "$(nproc)" --target sound_latency_bench floor_bench orvelcalc_en orvelcalc_zh \
         window_bench_en window_bench_zh; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$tmp/runtime"
  export XDG_RUNTIME_DIR=$tmp/runtime
fi
status=0
tests/qt/run_pulse.sh "$build/bench/sound_latency_bench" || status=1
# The long-instructions benchmark keeps its own script.
bench/instructions.sh || status=1
unset QT_QPA_PLATFORM

# Start-up and memory against the floor, then idle wake-ups beside a sound server, then the main window.
floor="$build/bench/floor_bench"
en="$build/en/orvelcalc_en"
zh="$build/zh/orvelcalc_zh"
echo
bench/startup.sh "${BENCH_RUNS:-11}" floor="$floor" en="$en" zh="$zh" || status=1
echo
echo "idle wake-ups per second (all threads), 10 s, after 5 s at rest past the map, beside a null sink:"
tests/run_xvfb.sh tests/qt/run_pulse.sh bench/idle.sh -r 2 floor="$floor" en="$en" zh="$zh" || status=1
echo "the same, counted from 5 s after a key (the digit 5) and its sound:"
tests/run_xvfb.sh tests/qt/run_pulse.sh bench/idle.sh -r 2 -k 5 en="$en" zh="$zh" || status=1
echo
echo "the floor's window:"
tests/run_xvfb.sh "$build/bench/window_bench_en" floor 2>/dev/null || status=1
for ed in en zh; do
  echo
  echo "main window ($ed):"
  home=$(mktemp -d)
  HOME=$home XDG_CONFIG_HOME=$home/config PULSE_SERVER=unix:/nonexistent \
    tests/run_xvfb.sh "$build/bench/window_bench_$ed" 2>/dev/null || status=1
  rm -rf "$home"
done
exit $status
