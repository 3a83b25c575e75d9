# shellcheck shell=bash
# Sourced by the benchmark scripts.

# build_release DIR TARGET...: configures DIR as a Release build without the
# tests, from the source tree around this file, and builds the targets.
build_release() {
  local dir=$1
  shift
  cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DKELPA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$dir" --target "$@" >/dev/null
}

# use_scratch: a scratch folder in $scratch, removed at exit together with
# the Xvfb that start_private_xvfb may start.
use_scratch() {
  scratch=$(mktemp -d)
  xvfb_pid=
  trap 'end_scratch' EXIT
}
end_scratch() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}

# start_private_xvfb: an Xvfb on a display it picks itself, kept as it is
# from one client to the next (-noreset); exports DISPLAY.
start_private_xvfb() {
  # Xvfb writes the number of the display it took once it is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$scratch/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if grep -q . "$scratch/display"; then break; fi
    sleep 0.1
  done
  DISPLAY=:$(head -n 1 "$scratch/display")
  export DISPLAY
}

# awk_median: the awk function median(values, count), the median of
# values[1 .. count], which it sorts in place; put it before an awk program.
# shellcheck disable=SC2034 # used by the scripts that source this file
awk_median='
  function median(values, count,    i, j, t) {
    for (i = 2; i <= count; i++)
      for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
      }
    return count % 2 ? values[(count + 1) / 2] \
                     : (values[count / 2] + values[count / 2 + 1]) / 2
  }
'
