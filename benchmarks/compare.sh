#!/usr/bin/env bash
# Whole processes side by side: kelpa-export writing PNG, SVG and CSV at 100
# taps, against what a user could pick instead (scipy with matplotlib, and
# Octave, where installed) and the limits: a plain C program of the same
# arithmetic for the CSV, and one that draws the same picture with FreeType
# and writes it with libpng for the PNG (graph_limit.c). Prints medians of
# wall time and of peak memory, and their ratios.
#
#   benchmarks/compare.sh [KELPA_EXPORT]
#
# KELPA_EXPORT defaults to build-release/tools/kelpa-export, which is built
# (Release) when it is missing. hyperfine times every command ROUNDS times
# (default 3), each round in another order and RUNS runs (default 10) per
# command; a ratio is the median of the rounds' ratios of medians, so that a
# load on a shared machine that comes and goes between rounds cancels out.
# MEMORY_RUNS (default 5) sets the runs whose peak memory is measured.
# BATCH_ARGS overrides the arguments of the batch export (a word DIR in them
# stands for a scratch folder); without it the batch is measured when
# `kelpa-export --help` shows a %d pattern, as --taps 1-100 DIR/out-%d.png.
#
# Neither the setup script nor this one installs the tools or the peers; on
# Debian 12:
#   apt-get install hyperfine time gcc            # needed
#   apt-get install libfreetype-dev libpng-dev pkg-config fonts-ipafont-gothic
#                                                 # the PNG limit
#   apt-get install python3-scipy python3-matplotlib  # the scipy peer
#   apt-get install octave fonts-freefont-otf xvfb    # the Octave peer
# Octave prints through a graphics toolkit and so needs an X display; with
# no DISPLAY set the script starts Xvfb for the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=benchmarks/common.sh
. "$root/benchmarks/common.sh"
taps=100
runs=${RUNS:-10}
rounds=${ROUNDS:-3}
memory_runs=${MEMORY_RUNS:-5}

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "compare.sh: $1 is missing: apt-get install $2" >&2
    exit 1
  fi
}
need hyperfine hyperfine
need cc gcc
if [ ! -x /usr/bin/time ]; then
  echo "compare.sh: /usr/bin/time is missing: apt-get install time" >&2
  exit 1
fi

exporter=${1:-$root/build-release/tools/kelpa-export}
if [ ! -x "$exporter" ]; then
  echo "compare.sh: building $exporter (Release)" >&2
  build_release "$root/build-release" kelpa-export
fi
exporter=$(cd "$(dirname "$exporter")" && pwd)/$(basename "$exporter")

use_scratch

cc -O2 -ffp-contract=off -o "$scratch/sweep_plain" "$root/benchmarks/sweep_plain.c" -lm
graph_limit=
# shellcheck disable=SC2046 # pkg-config's words
if command -v pkg-config >/dev/null 2>&1 \
  && cc -O2 -ffp-contract=off -o "$scratch/graph_limit" \
    "$root/benchmarks/graph_limit.c" \
    $(pkg-config --cflags --libs freetype2 libpng 2>/dev/null) -lm 2>/dev/null; then
  graph_limit=$scratch/graph_limit
else
  echo "compare.sh: no PNG limit: apt-get install libfreetype-dev libpng-dev pkg-config" >&2
fi

# Each command: a name, then the program and its arguments, kept quoted as
# hyperfine splits them.
names=()
commands=()
add() {
  local name=$1
  shift
  names+=("$name")
  commands+=("$(printf '%q ' "$@")")
}
run() {
  eval "${commands[$1]}"
}

add kelpa-png "$exporter" --taps $taps "$scratch/k.png"
add kelpa-svg "$exporter" --taps $taps "$scratch/k.svg"
add kelpa-csv "$exporter" --taps $taps "$scratch/k.csv"
add plain-c-csv "$scratch/sweep_plain" $taps "$scratch/c.csv"
if [ -n "$graph_limit" ]; then
  add limit-c-png "$graph_limit" $taps "$scratch/l.png"
fi

batch_args=${BATCH_ARGS:-}
if [ -z "$batch_args" ] && "$exporter" --help 2>&1 | grep -q '%d'; then
  batch_args="--taps 1-100 DIR/out-%d.png"
fi
if [ -n "$batch_args" ]; then
  mkdir -p "$scratch/batch"
  # shellcheck disable=SC2086 # the arguments are words
  add kelpa-batch-png "$exporter" ${batch_args//DIR/$scratch/batch}
else
  echo "compare.sh: kelpa-export --help shows no batch form; no batch line" >&2
fi

python=
for candidate in "${PYTHON:-python3}" /usr/bin/python3; do
  if command -v "$candidate" >/dev/null 2>&1 \
    && "$candidate" -c 'import scipy.signal, matplotlib' 2>/dev/null; then
    python=$(command -v "$candidate")
    break
  fi
done
if [ -n "$python" ]; then
  for suffix in png svg csv; do
    add scipy-$suffix "$python" "$root/benchmarks/freqz_scipy.py" $taps "$scratch/s.$suffix"
  done
else
  echo "compare.sh: no scipy peer: apt-get install python3-scipy python3-matplotlib" >&2
fi

if command -v octave >/dev/null 2>&1; then
  if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    start_private_xvfb
  fi
  for suffix in png csv; do
    add octave-$suffix "$(command -v octave)" --no-gui --norc --quiet \
      "$root/benchmarks/freqz_octave.m" $taps "$scratch/o.$suffix"
  done
else
  echo "compare.sh: no Octave peer: apt-get install octave fonts-freefont-otf xvfb" >&2
fi

# Every command must work before it is timed.
for i in "${!names[@]}"; do
  if ! run "$i" >"$scratch/out.log" 2>&1; then
    echo "compare.sh: ${names[$i]} failed:" >&2
    cat "$scratch/out.log" >&2
    exit 1
  fi
done

for round in $(seq "$rounds"); do
  hyperfine_args=(--shell=none --warmup 2 --runs "$runs" --style basic
    --export-csv "$scratch/times-$round.csv")
  count=${#names[@]}
  for k in $(seq 0 $((count - 1))); do
    i=$(((round + k) % count))
    hyperfine_args+=(--command-name "${names[$i]}" "${commands[$i]}")
  done
  hyperfine "${hyperfine_args[@]}" >&2
done

# Peak resident memory in KiB, the median of memory_runs runs.
peak_memory() {
  local i=$1
  for _ in $(seq "$memory_runs"); do
    eval "/usr/bin/time -f %M -o \"\$scratch/rss\" ${commands[$i]}" >/dev/null 2>&1
    cat "$scratch/rss"
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
: >"$scratch/memory"
for i in "${!names[@]}"; do
  echo "${names[$i]} $(peak_memory "$i")" >>"$scratch/memory"
done

awk -F, -v memory="$scratch/memory" -v names="${names[*]}" "$awk_median"'
  BEGIN {
    while ((getline line < memory) > 0) {
      split(line, f, " ")
      rss[f[1]] = f[2]
    }
    n = split(names, order, " ")
  }
  FNR == 1 { round++; next }
  {
    round_median[round, $1] = $4
    seen[$1] = 1
  }
  function time_of(a,    r, v) {
    for (r = 1; r <= round; r++) v[r] = round_median[r, a]
    return median(v, round)
  }
  function ratio(label, a, b, goal,    r, v) {
    if (!(a in seen) || !(b in seen)) return
    for (r = 1; r <= round; r++) v[r] = round_median[r, a] / round_median[r, b]
    printf "  %-44s %7.1fx   %s\n", label, median(v, round), goal
  }
  function memory_ratio(label, a, b, goal) {
    if (!(a in rss) || !(b in rss) || rss[b] == 0) return
    printf "  %-44s %8.2f   %s\n", label, rss[a] / rss[b], goal
  }
  END {
    printf "\n%-18s %12s %14s\n", "command", "median (ms)", "peak RSS (MiB)"
    for (i = 1; i <= n; i++)
      printf "%-18s %12.1f %14.1f\n", order[i], time_of(order[i]) * 1000,
        rss[order[i]] / 1024
    printf "\nRatios of medians (N = 100), the median of %d rounds:\n", round
    ratio("scipy PNG / kelpa-export PNG", "scipy-png", "kelpa-png", "goal >= 35x")
    ratio("Octave PNG / kelpa-export PNG", "octave-png", "kelpa-png", "goal >= 20x")
    ratio("scipy SVG / kelpa-export SVG", "scipy-svg", "kelpa-svg", "")
    ratio("scipy CSV / kelpa-export CSV", "scipy-csv", "kelpa-csv", "")
    ratio("Octave CSV / kelpa-export CSV", "octave-csv", "kelpa-csv", "")
    ratio("kelpa-export PNG / limit C PNG", "kelpa-png", "limit-c-png", "goal <= 3x")
    ratio("kelpa-export CSV / plain C CSV", "kelpa-csv", "plain-c-csv", "goal <= 2x")
    ratio("kelpa-export batch of 100 PNG / one PNG", "kelpa-batch-png", "kelpa-png", "goal <= 5x")
    memory_ratio("peak memory, kelpa-export PNG / scipy PNG", "kelpa-png", "scipy-png", "goal <= 0.25")
    memory_ratio("peak memory, kelpa-export PNG / Octave PNG", "kelpa-png", "octave-png", "")
  }' "$scratch"/times-*.csv
