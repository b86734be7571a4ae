#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz) and runs each for SECONDS (default 600), on its seeds
# and a working corpus in build-fuzz/corpus/. Any crash, sanitizer report or broken invariant fails.
# Usage: tests/fuzz/run.sh [SECONDS [JOBS]]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
jobs=${2:-1}
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: no fuzzing" >&2
  exit 0
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORVELCALC_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_numbers fuzz_evaluator
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
root=$PWD
status=0
for t in fuzz_numbers fuzz_evaluator; do
  mkdir -p build-fuzz/corpus/$t build-fuzz/findings build-fuzz/logs/$t
  log=$root/build-fuzz/$t.log
  rm -f build-fuzz/logs/$t/fuzz-*.log
  # Run from a folder of its own: with -jobs, libFuzzer writes a log per job into the current folder.
  if ! (cd build-fuzz/logs/$t && "$root/build-fuzz/tests/fuzz/$t" -max_total_time="$seconds" -jobs="$jobs" \
    -workers="$jobs" -timeout=10 -rss_limit_mb=4096 -max_len=512 -artifact_prefix="$root/build-fuzz/findings/$t-" \
    -print_final_stats=1 "$root/build-fuzz/corpus/$t" "$root/tests/fuzz/seeds/$t" >"$log" 2>&1); then
    echo "$t: FOUND something, see $log and build-fuzz/findings/" >&2
    tail -n 30 "$log" build-fuzz/logs/$t/fuzz-*.log 2>/dev/null | grep -av '^#' | tail -n 40 >&2
    status=1
  fi
  runs=$(cat "$log" build-fuzz/logs/$t/fuzz-*.log 2>/dev/null | grep -ao 'stat::number_of_executed_units: *[0-9]*' |
    awk '{s+=$2} END {print s+0}' || true)
  echo "$t: $runs runs in ${seconds} s$([ "$jobs" -gt 1 ] && echo " in each of $jobs jobs")"
done
exit $status
