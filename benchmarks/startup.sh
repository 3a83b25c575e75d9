#!/usr/bin/env bash
# Start to first picture: the program against a minimal Qt main window, each
# started on a private Xvfb and ended by KELPA_EXIT_AFTER_FIRST_PAINT right
# after its first paint has gone to the X server. hyperfine times the whole
# processes; the script prints the medians and their ratios.
#
#   benchmarks/startup.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-release, which is configured and built
# (Release) when the programs are missing. RUNS (default 40) sets the runs
# per program. Needs hyperfine and Xvfb (apt-get install hyperfine xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
runs=${RUNS:-40}

for tool in hyperfine Xvfb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "startup.sh: $tool is missing: apt-get install hyperfine xvfb" >&2
    exit 1
  fi
done
kelpa=$build/shell/kelpa
minimal=$build/benchmarks/bench_minimal_window
if [ ! -x "$kelpa" ] || [ ! -x "$minimal" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKELPA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target kelpa bench_minimal_window >/dev/null
fi

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
  3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  if grep -q . "$scratch/display"; then break; fi
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY KELPA_EXIT_AFTER_FIRST_PAINT=1
# The program keeps its settings in the user's configuration; a scratch
# home keeps the runs alike and the user's own settings untouched.
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config

hyperfine --shell=none --warmup 3 --runs "$runs" --style basic \
  --export-csv "$scratch/times.csv" \
  --command-name kelpa "$kelpa" \
  --command-name minimal "$minimal" \
  --command-name minimal-japanese "$minimal --japanese" >&2

awk -F, '
  NR > 1 { median[$1] = $4; order[++n] = $1 }
  END {
    printf "\n%-18s %12s\n", "program", "median (ms)"
    for (i = 1; i <= n; i++)
      printf "%-18s %12.1f\n", order[i], median[order[i]] * 1000
    print "\nStart to first picture, ratios of medians:"
    printf "  %-40s %6.2fx   goal <= 1.1x\n", "kelpa / minimal Qt main window",
      median["kelpa"] / median["minimal"]
    printf "  %-40s %6.2fx\n", "kelpa / minimal window in Japanese",
      median["kelpa"] / median["minimal-japanese"]
  }' "$scratch/times.csv"
