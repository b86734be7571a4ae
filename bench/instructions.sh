#!/usr/bin/env bash
# A 50 MB instructions file against the shipped one: start-up, the first showing of the instructions,
# each character typed into them, and the peak memory. Targets: start-up under 2 s more than with the
# shipped file, each character under 50 ms, memory under 10 times the file's size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-bench}
log=$(mktemp)
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" -j "$(nproc)" --target instructions_bench; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:/nonexistent  # no sound needed here
bench="$build/bench/instructions_bench"
data="$build/en"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --make text "$work/text.txt" 50
"$bench" --make empty-lines "$work/empty.txt" 50

field() { sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
shipped=$("$bench" "$data" "$data/coclus.txt" 2>/dev/null)
echo "shipped coclus.txt:      $shipped"
base=$(field startup_ms "$shipped")
status=0
for kind in text empty; do
  file="$work/$kind.txt"
  out=$("$bench" "$data" "$file" 2>/dev/null)
  echo "50 MB coclus.txt ($kind): $out"
  mb=$(( $(stat -c %s "$file") / 1000000 ))
  # The slowest key includes the main window's first key after the start-up.
  awk -v s="$(field startup_ms "$out")" -v b="$base" -v k="$(field key_ms_max "$out")" \
      -v f="$(field first_key_ms "$out")" -v m="$(field peak_rss_mb "$out")" -v mb="$mb" -v kind="$kind" 'BEGIN {
    if (f > k) k = f
    printf "  start-up +%.0f ms (target < 2000), slowest key %.1f ms (target < 50), peak memory %d MB = %.1fx the file (target < 10x)\n", s - b, k, m, m / mb
    if (s - b >= 2000 || k >= 50 || m >= 10 * mb) { print "  FAIL (" kind ")"; exit 1 }
  }' || status=1
done
exit $status
