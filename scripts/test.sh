#!/usr/bin/env bash
# Builds Kelpa with its tests and runs every test.
#   scripts/test.sh             the normal build, in build/
#   scripts/test.sh --sanitize  with AddressSanitizer and UBSan, in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build"
options=(-DKELPA_BUILD_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-asan"
  options+=(-DKELPA_SANITIZE=ON -DKELPA_BUILD_BENCHMARKS=OFF)
  # Qt and fontconfig keep caches for the process's life; report our leaks
  # only through the library's own diagnostics.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi

cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
