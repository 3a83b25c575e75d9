#!/usr/bin/env bash
# Menu and dialog latency: how long the program's first menu takes to show
# its whole picture after Alt+I, and its tap-count dialog after T in that
# menu, against a plain Qt main window with the same menus and a dialog laid
# out the same way (bench_minimal_menus). Both run on one private Xvfb that
# does not reset between clients, with the graph at 100 taps (the probe
# types the tap count into the dialog first), so that a repaint of the view
# that nothing asked for would show in the times. benchmarks/ui_latency.c is
# the probe: it presses the keys through XTEST and reads the new window's
# pixels back from the server.
#
# Then, on its own against the goal of one frame at 60 Hz (16.7 ms): the
# tap count stepped with Down and Up at 100 taps, with eight curves kept
# and the four further views open, timed from the key press to the last
# drawing of the new frame anywhere on the screen (the DAMAGE extension).
#
#   benchmarks/interaction.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-release, which is configured and built
# (Release) when the programs are missing. ROUNDS (default 10) sets the
# paired rounds, SAMPLES (default 5) the openings per program and round; a
# round's time is the median of its samples, a ratio the median of the
# rounds' ratios; STEPS (default 50) sets the steps timed. Needs Xvfb and a
# C compiler with Xlib, XTest and DAMAGE (apt-get install xvfb gcc
# libx11-dev libxtst-dev libxdamage-dev).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=benchmarks/common.sh
. "$root/benchmarks/common.sh"
build=${1:-$root/build-release}
rounds=${ROUNDS:-10}
samples=${SAMPLES:-5}
steps=${STEPS:-50}

for tool in Xvfb cc; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "interaction.sh: $tool is missing: apt-get install xvfb gcc" >&2
    exit 1
  fi
done
kelpa=$build/shell/kelpa
minimal=$build/benchmarks/bench_minimal_menus
if [ ! -x "$kelpa" ] || [ ! -x "$minimal" ]; then
  build_release "$build" kelpa bench_minimal_menus
fi

use_scratch
if ! cc -O2 -o "$scratch/ui_latency" "$root/benchmarks/ui_latency.c" \
  -lX11 -lXtst -lXdamage; then
  echo "interaction.sh: the probe needs apt-get install libx11-dev libxtst-dev libxdamage-dev" >&2
  exit 1
fi
start_private_xvfb
# The program keeps its settings in the user's configuration; a scratch
# home keeps the runs alike and the user's own settings untouched.
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config

# measure PROGRAM MODE: the median of SAMPLES openings, in ms.
measure() {
  "$1" >/dev/null 2>&1 &
  local pid=$!
  if ! "$scratch/ui_latency" "$2" "$samples" 100 >"$scratch/samples"; then
    kill "$pid" 2>/dev/null || true
    echo "interaction.sh: the probe failed on $1 ($2)" >&2
    exit 1
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sort -n "$scratch/samples" | awk '{ v[NR] = $1 }
    END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

programs=("$kelpa" "$minimal")
for round in $(seq "$rounds"); do
  for mode in menu dialog; do
    times=()
    # Each round starts with another program, so that none always runs first.
    for k in 0 1; do
      i=$(((round + k) % 2))
      times[i]=$(measure "${programs[i]}" "$mode")
    done
    echo "$mode ${times[*]}"
  done
done >"$scratch/rounds"

awk "$awk_median"'
  {
    n[$1]++
    kelpa[$1, n[$1]] = $2; minimal[$1, n[$1]] = $3; ratio[$1, n[$1]] = $2 / $3
  }
  function column(values, mode, out,    i) {
    for (i = 1; i <= n[mode]; i++) out[i] = values[mode, i]
    return median(out, n[mode])
  }
  END {
    printf "\n%-28s %12s %12s\n", "", "menu (ms)", "dialog (ms)"
    printf "%-28s %12.2f %12.2f\n", "kelpa", column(kelpa, "menu"), column(kelpa, "dialog")
    printf "%-28s %12.2f %12.2f\n", "minimal Qt window", column(minimal, "menu"), column(minimal, "dialog")
    printf "\nOpen to whole picture, median of %d paired rounds:\n", n["menu"]
    printf "  %-40s %6.2fx   goal <= 1.2x\n", "menu, kelpa / minimal Qt window", column(ratio, "menu")
    printf "  %-40s %6.2fx   goal <= 1.2x\n", "dialog, kelpa / minimal Qt window", column(ratio, "dialog")
  }' "$scratch/rounds"

# The step, in one run of the program after its set-up.
"$kelpa" >/dev/null 2>&1 &
pid=$!
if ! "$scratch/ui_latency" step "$steps" 100 >"$scratch/steps"; then
  kill "$pid" 2>/dev/null || true
  echo "interaction.sh: the probe failed on the tap-count step" >&2
  exit 1
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
awk "$awk_median"'
  { v[NR] = $1 }
  END {
    printf "\nTap count stepped by a key, 100 taps, 8 kept curves, 4 views open:\n"
    printf "  %-40s %6.2f ms  goal <= 16.7 ms (median of %d steps)\n", "key press to the whole new frame", median(v, NR), NR
  }' "$scratch/steps"
