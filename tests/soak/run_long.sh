#!/usr/bin/env bash
# The long soak: 10^6 random user events per edition (both editions at once) on a build, by default the
# sanitizer build, where any report ends the run. Prints each edition's events per second.
# Usage: tests/soak/run_long.sh [BUILD_DIR [EVENTS [SEED]]]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-asan}
events=${2:-1000000}
seed=${3:-$(date +%s)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=0:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
pids=()
for ed in en zh; do
  bin=$build/tests/soak/orvelcalc_soak_$ed
  [ -x "$bin" ] || { echo "no $bin: build first" >&2; exit 2; }
  "$bin" --seed "$seed" --events "$events" --session-length 5000 --keep-going >"$build/soak_$ed.log" 2>&1 &
  pids+=($!)
done
status=0
for i in 0 1; do
  wait "${pids[$i]}" || status=1
done
for ed in en zh; do
  tail -n 1 "$build/soak_$ed.log"
  # Each finding once, with how often it was seen.
  { grep -a '^FAIL line' "$build/soak_$ed.log" || true; } | sed 's/^FAIL line [0-9]*: //' | sort | uniq -c |
    sort -rn | head -n 20
done
if [ $status -ne 0 ]; then
  echo "the soak found something: see $build/soak_en.log and $build/soak_zh.log" >&2
fi
exit $status
