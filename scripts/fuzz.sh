#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs
# each of them, side by side, for a bounded time. Fails on any crash,
# sanitizer report, leak or input slower than the timeout, and keeps the
# input that caused it in build-fuzz/fuzz/artifacts/.
#   scripts/fuzz.sh            20 seconds a target, as CI runs them
#   scripts/fuzz.sh SECONDS    longer runs; what they find is kept in
#                              build-fuzz/fuzz/corpus/ for the next run
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
"$root/scripts/setup.sh"

build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKELPA_FUZZ=ON -DKELPA_BUILD_TESTS=OFF -DKELPA_BUILD_BENCHMARKS=OFF \
  >/dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS="abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# Target name, its seed corpus under fuzz/corpus/, then options of its own.
targets=(
  "fuzz_resource_file resource_file"
  "fuzz_resource_data resource_data"
  "fuzz_data_exchange data_exchange"
  "fuzz_command_line command_line"
  "fuzz_view_recording view"
  "fuzz_view_raster view"
  "fuzz_profile_text profile_text"
  "fuzz_export_options export_options"
  "fuzz_output_pattern output_pattern"
)

out="$build/fuzz"
mkdir -p "$out/artifacts" "$out/logs"
# Files a target writes (the profile target's, for QSettings to read and
# write, which syncs each) go to a folder of the run's own, in memory where
# the system has it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/kelpa-fuzz-XXXXXX)
else
  mkdir -p "$out/tmp"
  TMPDIR=$(mktemp -d "$out/tmp/run-XXXXXX")
fi
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
pids=()
for entry in "${targets[@]}"; do
  read -r target seeds options <<<"$entry"
  # New inputs go to the first folder, so the seeds stay as committed.
  mkdir -p "$out/corpus/$target"
  # shellcheck disable=SC2086 # the options are words of their own
  "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/artifacts/$target-" ${options:-} \
    "$out/corpus/$target" "$root/fuzz/corpus/$seeds" \
    >"$out/logs/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  read -r target _ <<<"${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "$target: $(grep -m1 -o 'Done [0-9]* runs' "$out/logs/$target.log")"
  else
    status=1
    echo "$target FAILED; its log, $out/logs/$target.log, ends:" >&2
    tail -n 40 "$out/logs/$target.log" >&2
  fi
done
exit $status
