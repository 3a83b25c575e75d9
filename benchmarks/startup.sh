#!/usr/bin/env bash
# Start to first picture: the program against a minimal Qt main window in
# English and in Japanese, each started on one private Xvfb that does not
# reset between clients (so that no sample pays for the server's reset of
# the client before) and ended by KELPA_EXIT_AFTER_FIRST_PAINT right after
# its first paint has gone to the X server. The programs run in turn,
# round after round, so that the load of a shared machine falls on all of
# them alike; the script prints the median times and the median of the
# per-round ratios.
#
#   benchmarks/startup.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-release, which is configured and built
# (Release) when the programs are missing. RUNS (default 40) sets the
# rounds. Needs Xvfb (apt-get install xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=benchmarks/common.sh
. "$root/benchmarks/common.sh"
build=${1:-$root/build-release}
runs=${RUNS:-40}

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "startup.sh: Xvfb is missing: apt-get install xvfb" >&2
  exit 1
fi
kelpa=$build/shell/kelpa
minimal=$build/benchmarks/bench_minimal_window
if [ ! -x "$kelpa" ] || [ ! -x "$minimal" ]; then
  build_release "$build" kelpa bench_minimal_window
fi

use_scratch

start_private_xvfb
export KELPA_EXIT_AFTER_FIRST_PAINT=1
# The program keeps its settings in the user's configuration; a scratch
# home keeps the runs alike and the user's own settings untouched.
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config

# One line per round: the wall time of each program in seconds.
programs=("$kelpa" "$minimal" "$minimal --japanese")
run_once() {
  local start=$EPOCHREALTIME
  # shellcheck disable=SC2086 # a program and its argument
  $1 >/dev/null 2>&1 || {
    echo "startup.sh: $1 did not end after its first picture" >&2
    exit 1
  }
  echo "$start $EPOCHREALTIME" | awk '{ printf "%.6f", $2 - $1 }'
}
for _ in 1 2 3; do
  for program in "${programs[@]}"; do run_once "$program" >/dev/null; done
done
# Each round starts with another program, so that none always runs first.
for round in $(seq "$runs"); do
  times=()
  for k in 0 1 2; do
    i=$(((round + k) % 3))
    times[i]=$(run_once "${programs[i]}")
  done
  echo "${times[*]}"
done >"$scratch/rounds"

awk "$awk_median"'
  {
    n++
    kelpa[n] = $1; minimal[n] = $2; japanese[n] = $3
    plain[n] = $1 / $2; versus[n] = $1 / $3
  }
  END {
    printf "\n%-28s %12s\n", "program", "median (ms)"
    printf "%-28s %12.1f\n", "kelpa", median(kelpa, n) * 1000
    printf "%-28s %12.1f\n", "minimal window", median(minimal, n) * 1000
    printf "%-28s %12.1f\n", "minimal window in Japanese", median(japanese, n) * 1000
    printf "\nStart to first picture, median of %d paired rounds:\n", n
    printf "  %-40s %6.2fx\n", "kelpa / minimal Qt main window", median(plain, n)
    printf "  %-40s %6.2fx   goal <= 1.1x\n", "kelpa / minimal window in Japanese", median(versus, n)
  }' "$scratch/rounds"
