#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the normal build and under
# AddressSanitizer + UndefinedBehaviorSanitizer, where any report fails the run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --test
jobs=$(nproc)
# Every temporary file of the run goes into one folder of its own, removed when the run ends however
# it ends. Its name has no ".": the audio player names its copy of a song from the first "." of the
# song's whole path, and the scenarios pick songs inside this folder.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/orvelcalc-test-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$tmp/runtime"
  export XDG_RUNTIME_DIR=$tmp/runtime
fi

# The code follows .clang-format.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELCALC_WERROR=ON -DORVELCALC_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORVELCALC_SANITIZE=ON -DORVELCALC_WERROR=ON -DORVELCALC_TESTS=ON >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build-asan && ctest --output-on-failure -j "$jobs")

# The fuzz targets, a short while each (tests/fuzz/run.sh with no argument runs them long).
tests/fuzz/run.sh 20
echo "All tests passed (normal and sanitizer builds)."
